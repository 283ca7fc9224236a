// icon_render OUT_DIR: draws the game's icon and writes hangman-SIZE.png for every desktop icon
// size into OUT_DIR. The build runs it; the install puts the files in the XDG icon theme.
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/IconArt.h"
#include "tools/PngWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icon_render OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    tools::IconArt art;
    std::string error;
    if (!art.Draw(error)) {
        std::cerr << "icon_render: " << error << "\n";
        return 1;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const auto file = out / ("hangman-" + std::to_string(size) + ".png");
        if (!tools::WritePng(file, size, size, art.Scaled(size), error)) {
            std::cerr << "icon_render: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
