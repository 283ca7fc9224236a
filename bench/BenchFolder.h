#pragma once
// A fresh folder under the system's temporary folder for one benchmark fixture; removed afterwards.
#include <filesystem>
#include <string>

namespace bench {

class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Writes a whole file below the folder, making its folders.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path _path;
};

}  // namespace bench
