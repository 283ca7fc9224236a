/*
 * Renders one frame through a short-lived SdlRenderer into a memory surface, makes the pixels
 * opaque and hands that same buffer to libpng. The PNG goes to a sibling ".part" file and is
 * renamed over the target only after a complete write, so a failed write leaves an earlier picture
 * untouched. Each failure sets the error text and returns false.
 */
#include "platform/render/OffscreenPicture.h"

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <memory>
#include <system_error>

#include "platform/render/SdlRenderer.h"

namespace platform {

bool OffscreenPicture::Write(const Engine& engine, int width, int height,
                             const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) {
        error = std::string("no picture of that size: ") + SDL_GetError();
        return false;
    }
    {
        // The inner block destroys the renderer before the pixels are edited, while its surface is
        // still alive.
        SdlRenderer renderer(surface.get());
        if (!renderer.Ok() || !renderer.Render(engine)) {
            error = "the scene could not be drawn";
            return false;
        }
    }
    // The picture is opaque, whatever the drawing left in the alpha channel.
    SDL_LockSurface(surface.get());
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        // Rows lie pitch bytes apart, which may exceed width * 4, so the row start cannot come
        // from the width.
        uint8_t* row = pixels + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x)
            row[x * 4 + 3] = 255;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::filesystem::path partial = file;
    partial += ".part";
    // The stride counts components, one byte each here, so the byte pitch serves unchanged.
    const bool written =
        png_image_write_to_file(&image, partial.c_str(), 0, pixels, surface->pitch, nullptr) != 0;
    SDL_UnlockSurface(surface.get());
    if (!written) {
        error = std::string("the PNG file could not be written: ") + image.message;
        png_image_free(&image);
        // A failed removal is dropped so that the caller still gets the PNG error.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code renamed;
    std::filesystem::rename(partial, file, renamed);
    if (renamed) {
        error = "the PNG file could not be put in place: " + renamed.message();
        return false;
    }
    return true;
}

}  // namespace platform
