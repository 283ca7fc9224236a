/*
 * Turns analytics events into JSON lines in a memory buffer and appends that buffer to a file in
 * one go. Record fills the buffer, Flush empties it whatever the outcome, and Write does the disk
 * work in a fixed order: folder, rotation, open, append. Flush and Fail share _warned, which
 * limits a run of failures to one log line.
 */
#include "platform/services/JsonLinesSink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {

std::string AnalyticsEventJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = event.unixMillis;
    line["name"] = event.name;
    line["params"] = {{"value", event.value}};
    // Texts that are not UTF-8 are written with replacement characters rather than lost.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

JsonLinesSink::JsonLinesSink(std::filesystem::path folder, std::string fileName, Settings settings)
    : _folder(std::move(folder)), _file(_folder / fileName), _settings(settings) {
    if (_settings.maxFileBytes < 1024) _settings.maxFileBytes = 1024;
    // Record appends a line before it checks the size, so the buffer can pass bufferBytes by one
    // line; the spare 512 bytes take a short one without reallocating.
    _buffer.reserve(_settings.bufferBytes + 512);
}

JsonLinesSink::~JsonLinesSink() {
    Flush();
}

std::filesystem::path JsonLinesSink::RotatedFile() const {
    std::filesystem::path rotated = _file;
    rotated += ".1";
    return rotated;
}

void JsonLinesSink::Record(const AnalyticsEvent& event) {
    _buffer += AnalyticsEventJson(event);
    _buffer += '\n';
    ++_bufferedLines;
    if (_buffer.size() >= _settings.bufferBytes) Flush();
}

void JsonLinesSink::Flush() {
    if (_buffer.empty()) return;
    if (Write()) {
        _warned = false;
    } else {
        _droppedLines += _bufferedLines;
    }
    // Cleared after a failure too, so a disk that stays full cannot make the buffer grow without
    // end.
    _buffer.clear();
    _bufferedLines = 0;
}

bool JsonLinesSink::Write() {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        Fail("the folder cannot be made (" + error.message() + ")");
        return false;
    }
    const auto size = std::filesystem::file_size(_file, error);
    // With a limit of 1048576, a file of 1040000 bytes and a buffer of 16400 would make 1056400,
    // so the file is rotated first. A missing file sets the error and skips this; an empty one is
    // not rotated, so a buffer above the limit is still written whole.
    if (!error && size > 0 && size + _buffer.size() > _settings.maxFileBytes) {
        std::filesystem::rename(_file, RotatedFile(), error);
        if (error) {
            Fail("it cannot be rotated (" + error.message() + ")");
            return false;
        }
    }
    std::FILE* out = std::fopen(_file.c_str(), "ab");
    if (!out) {
        Fail(std::strerror(errno));
        return false;
    }
    const std::size_t written = std::fwrite(_buffer.data(), 1, _buffer.size(), out);
    const bool flushed = std::fflush(out) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(out) == 0;
    if (written != _buffer.size() || !flushed || !closed) {
        Fail(std::strerror(writeError));
        return false;
    }
    return true;
}

void JsonLinesSink::Fail(const std::string& why) {
    if (_warned) return;
    _warned = true;
    Log::Warning("analytics: cannot write " + _file.string() + ": " + why +
                 "; these events are dropped and the game plays on");
}

}  // namespace platform
