#pragma once
// The SDL video system: initialises SDL's video once for the process (with the screen saver held
// off while the game runs) and shuts it down after.
namespace platform {

class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool Ok() const { return _ok; }

private:
    bool _ok = false;
};

}  // namespace platform
