#pragma once
// The game's icon, drawn by our own code: a paper tile with the pencil gallows and the stick
// figure, and the orange of the PLAY button as the ground. Drawn once large with SDL2_gfx on a
// software surface (no window, no display) and averaged down to each size, so that the small
// sizes are smooth.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class IconArt {
public:
    // The side of the large drawing: every icon size divides it.
    static constexpr int kMasterSize = 1536;

    // Draws the large picture; false, with the reason, when SDL cannot make the surface.
    bool Draw(std::string& error);
    // The picture at `size` x `size` (a divisor of kMasterSize), RGBA rows from the top.
    std::vector<std::uint8_t> Scaled(int size) const;

private:
    std::vector<std::uint8_t> _master;
};

}  // namespace tools
