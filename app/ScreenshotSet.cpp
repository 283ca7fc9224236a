/*
 * Draws the engine's current scenes once for each size in kSizes and saves every picture as its
 * own PNG. The pictures are independent of each other, and the result tells whether all of them
 * were saved.
 */
#include "app/ScreenshotSet.h"

#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/render/OffscreenPicture.h"
#include "platform/storage/PreferenceStore.h"

namespace app {
namespace {

struct Size {
    int width;
    int height;
};

// A phone, a tall phone and a large tablet, the sizes the stores ask for.
constexpr Size kSizes[] = {{1080, 1920}, {1242, 2688}, {2048, 2732}};

}  // namespace

int ScreenshotSet::Take(const platform::Engine& engine, platform::PreferenceStore& store,
                        const std::filesystem::path& folder) {
    // With an error_code the call does not throw. The code is not looked at: a folder that could
    // not be made shows up as pictures that fail to save.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    int code = 0;
    for (const Size& size : kSizes) {
        const auto file = folder / ("screenshot-" + std::to_string(size.width) + "x" +
                                    std::to_string(size.height) + ".png");
        std::string error;
        if (!platform::OffscreenPicture::Write(engine, size.width, size.height, file, error)) {
            platform::Log::Error("The screenshot " + file.string() + " was not saved: " + error);
            // The code stays 1 even when later sizes succeed, and the counter below is skipped for
            // this picture.
            code = 1;
            continue;
        }
        store.SetInt("screenshot", store.GetInt("screenshot", 0) + 1);
        platform::Log::Info("Saved " + file.string());
    }
    return code;
}

}  // namespace app
