#pragma once
// The development tool's screenshots: the scenes as they are now, drawn off-screen at the store
// sizes and written into a folder as "screenshot-WIDTHxHEIGHT.png". Each picture adds one to the
// "screenshot" counter of the preference store.
#include <filesystem>

namespace platform {
class Engine;
class PreferenceStore;
}  // namespace platform

namespace app {

class ScreenshotSet {
public:
    // Makes the folder if needed; returns the process exit code (1 when a picture failed).
    static int Take(const platform::Engine& engine, platform::PreferenceStore& store,
                    const std::filesystem::path& folder);
};

}  // namespace app
