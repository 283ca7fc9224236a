// pack_import [--force] [--assets DIR] LANG INPUT.tsv OUTPUT.json: turns a tab-separated file of
// puzzles into a checked pack; see PackImporter.h.
#include <iostream>
#include <string>
#include <vector>

#include "tools/PackImporter.h"

int main(int argc, char** argv) {
    return WordPuzzles::PackImporter::Run(std::vector<std::string>(argv + 1, argv + argc),
                                          std::cout, argc > 0 ? argv[0] : "");
}
