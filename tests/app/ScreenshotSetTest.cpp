// The screenshot tool of the real binary: three PNG files of the store sizes, with no window
// (no display in the environment) and a picture in each, not an empty frame.
#include <png.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/TempFolder.h"
#include "tests/app/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using app_testing::ChildProcess;

struct Picture {
    int width = 0;
    int height = 0;
    size_t colours = 0;
};

Picture Read(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        colours.insert(uint32_t(pixels[i]) << 16 | uint32_t(pixels[i + 1]) << 8 | pixels[i + 2]);
    return {static_cast<int>(image.width), static_cast<int>(image.height), colours.size()};
}

}  // namespace

TEST(ScreenshotSetTest, TheSwitchWritesThreeStoreSizedPicturesWithoutAWindow) {
    platform::testing::TempFolder data;
    const fs::path shots = data.Path() / "shots";
    ChildProcess game({HANGMAN_BINARY, "--data-dir", (data.Path() / "game").string(),
                       "--screenshots", shots.string()},
                      {"DISPLAY=", "WAYLAND_DISPLAY="});
    ASSERT_EQ(game.Wait(60), 0) << game.Output();
    const struct {
        int width;
        int height;
    } sizes[] = {{1080, 1920}, {1242, 2688}, {2048, 2732}};
    for (const auto& size : sizes) {
        const std::string name =
            "screenshot-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        SCOPED_TRACE(name);
        const Picture picture = Read(shots / name);
        EXPECT_EQ(picture.width, size.width);
        EXPECT_EQ(picture.height, size.height);
        // The main view's paper, buttons, text and flags, not one flat colour.
        EXPECT_GT(picture.colours, 200u);
    }
    EXPECT_EQ(fs::exists(shots / "screenshot-1080x1920.png.part"), false);
}
