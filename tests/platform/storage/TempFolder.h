/*
 * Joins the process id and a running counter into a folder name, so that parallel test processes
 * and several objects in one process get different paths, and ties the folder's life to the
 * object's.
 */
#pragma once
// A fresh, empty folder under the system's temporary folder for one test; removed afterwards.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        _path = std::filesystem::temp_directory_path() /
                ("hangman-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A crashed run with the same process id may have left files here.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // The error code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Names of everything directly inside folder, sorted.
    static std::vector<std::string> Names(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path _path;
};

}  // namespace platform::testing
