#pragma once
// An analytics sink that appends one JSON line per event to its own file. Lines are kept in
// memory and appended on Flush, or as soon as the buffer passes its size, so a frame pays for a
// string append and not for a write. Before a write would take the file past its size limit the
// file is rotated: it becomes "<name>.1" (replacing an older one) and a new file is begun.
//
// A folder that cannot be made, a file that cannot be opened, a short write (a full disk): one
// warning line, the lines of that flush are dropped, and the next flush tries again; the warning
// comes back only after a write has worked in between.
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/services/AnalyticsSink.h"

namespace platform {

struct JsonLinesSinkSettings {
    std::size_t maxFileBytes = 1024 * 1024;  // the file is rotated before it grows past this
    std::size_t bufferBytes = 16 * 1024;     // a flush happens on its own once this is held
};

class JsonLinesSink : public AnalyticsSink {
public:
    using Settings = JsonLinesSinkSettings;

    // Writes to `folder`/`fileName`; the folder is made on the first write.
    JsonLinesSink(std::filesystem::path folder, std::string fileName, Settings settings = {});
    ~JsonLinesSink() override;
    JsonLinesSink(const JsonLinesSink&) = delete;
    JsonLinesSink& operator=(const JsonLinesSink&) = delete;

    void Record(const AnalyticsEvent& event) override;
    void Flush() override;

    const std::filesystem::path& File() const { return _file; }
    std::filesystem::path RotatedFile() const;
    // Lines recorded and not yet written.
    std::size_t PendingBytes() const { return _buffer.size(); }
    // Lines dropped because they could not be written.
    std::size_t DroppedLines() const { return _droppedLines; }

private:
    bool Write();
    void Fail(const std::string& why);

    std::filesystem::path _folder;
    std::filesystem::path _file;
    Settings _settings;
    std::string _buffer;
    std::size_t _bufferedLines = 0;
    std::size_t _droppedLines = 0;
    bool _warned = false;
};

}  // namespace platform
