/*
 * Keeps one JSON document on disk and serves it over HTTP. The constructor makes sure a file
 * exists, Register ties the route to Read, and Read loads and checks the file anew for each
 * request. Nothing is cached between requests, so the file itself is the only state that changes.
 */
#include "server/RemoteSettingsFile.h"

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/JsonLimits.h"
#include "session/RemoteValues.h"

namespace server {

namespace {

// Dumping through the JSON library quotes and escapes the message, so the body stays valid JSON
// whatever the text holds.
std::string ErrorBody(const std::string& message) {
    return nlohmann::json{{"error", message}}.dump();
}

// A temporary file beside the target, flushed, then renamed over it.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    // The temporary file sits in the same folder because a rename replaces its target in one step
    // only within one file system.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure. The flush comes before the rename, so the final name is
    // not given to data that may not have reached the disk.
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    std::error_code error;
    if (written) std::filesystem::rename(temporary, file, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

RemoteSettingsFile::RemoteSettingsFile(std::filesystem::path dataDir,
                                       std::function<void(const std::string&)> log)
    : _file(std::move(dataDir) / kFileName), _log(std::move(log)) {
    std::error_code error;
    // When it cannot be told whether the file exists, it is left alone rather than overwritten
    // with the defaults.
    if (std::filesystem::exists(_file, error) || error) return;
    // Quietly on success: the server's first line is where it listens.
    if (!WriteAtomically(_file, session::DefaultRemoteDocument()))
        _log("remote settings: cannot write the defaults to " + _file.string());
}

RemoteSettingsFile::Answer RemoteSettingsFile::Read() const {
    std::error_code error;
    // Asking for the size first keeps a huge file out of memory, and also catches a missing one
    // before the stream is opened.
    const auto size = std::filesystem::file_size(_file, error);
    if (error) {
        _log("remote settings: cannot read " + _file.string() + " (" + error.message() + ")");
        return {500, ErrorBody("The settings document cannot be read")};
    }
    if (size > kMaxBytes) {
        _log("remote settings: " + _file.string() + " is larger than " + std::to_string(kMaxBytes) +
             " bytes");
        return {500, ErrorBody("The settings document is too large")};
    }
    std::ifstream in(_file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The limits are checked on the raw text before the parser sees it. An empty reason means they
    // are kept; the parser then reports bad syntax as a discarded value instead of throwing.
    const std::string why = platform::json::CheckLimits(text);
    const auto document =
        why.empty() ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    if (!why.empty() || document.is_discarded() || !document.is_object()) {
        _log("remote settings: " + _file.string() + " is not a JSON object" +
             (why.empty() ? "" : " (" + why + ")") + "; answering 500 until it is mended");
        return {500, ErrorBody("The settings document is damaged")};
    }
    // The file's own text is sent, not a new dump of the parsed value, so the operator's layout
    // and key order are kept.
    return {200, text};
}

// The handler holds a pointer to this object, which must therefore outlive the server's use of the
// route and must not be moved.
void RemoteSettingsFile::Register(httplib::Server& http) const {
    http.Get(kPath, [this](const httplib::Request&, httplib::Response& response) {
        const Answer answer = Read();
        response.status = answer.status;
        // Without this a cache could answer with the document as it was before an edit.
        response.set_header("Cache-Control", "no-store");
        response.set_content(answer.body, "application/json");
    });
}

}  // namespace server
