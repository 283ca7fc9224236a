// pack_check ASSETS_DIR [LANG ...]: checks the puzzle packs before they ship; see PackChecker.h.
#include <iostream>
#include <string>
#include <vector>

#include "tools/PackChecker.h"

int main(int argc, char** argv) {
    return WordPuzzles::PackChecker::Run(std::vector<std::string>(argv + 1, argv + argc),
                                         std::cout);
}
