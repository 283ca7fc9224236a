/*
 * Gives a benchmark its own temporary folder, named from the process id and a counter so that
 * neither parallel runs nor fixtures within one run collide, and deletes it with the object.
 */
#include "bench/BenchFolder.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace bench {

BenchFolder::BenchFolder() {
    static int counter = 0;
    _path = std::filesystem::temp_directory_path() /
            ("hangman-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

BenchFolder::~BenchFolder() {
    // The error_code overload reports a failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

void BenchFolder::Write(const std::string& relative, const std::string& text) const {
    const auto file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace bench
