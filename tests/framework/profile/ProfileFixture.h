#pragma once
// The profile over a fresh data folder, on a wall clock the test sets by hand. Launch() starts
// the app again on the same folder, as a new launch does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/profile/TimeController.h"
#include "framework/profile/UserController.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"
#include "services/ControllerSession.h"

namespace testing_support {

class ProfileFixture : public ::testing::Test {
protected:
    // An ordinary afternoon in clock seconds (2024), with a fraction to see it kept.
    static constexpr double kStart = 63'850'000'000.25;

    ProfileFixture() { session = std::make_unique<ZYR::ControllerSession>(Parts(nullptr)); }
    ~ProfileFixture() override { session.reset(); }

    void Launch() {
        session.reset();
        folder = std::make_unique<platform::DataFolder>(data.Path());
        session = std::make_unique<ZYR::ControllerSession>(Parts(folder.get()));
    }
    ZYR::User& Player() { return *ZYR::UserController::GetUser(0); }

    std::filesystem::path FilePath() const { return data.Path() / "save_users_data.json"; }
    std::string FileText() const {
        std::ifstream in(FilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::string& text) const {
        std::ofstream(FilePath(), std::ios::binary) << text;
    }
    // Files set aside beside the profile file.
    std::vector<std::filesystem::path> SetAsideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            if (entry.path().filename().string().rfind("save_users_data.json.broken-", 0) == 0)
                found.push_back(entry.path());
        }
        return found;
    }
    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ZYR::ControllerSession::Parts Parts(platform::DataFolder* profile) {
        ZYR::ControllerSession::Parts parts;
        parts.nowTicks = [this] {
            const double whole = std::floor(now);
            return static_cast<int64_t>(whole) * ZYR::TimeController::kTicksPerSecond +
                   std::llround((now - whole) * ZYR::TimeController::kTicksPerSecond);
        };
        parts.profile = profile;
        return parts;
    }

    double now = kStart;
    platform::testing::TempFolder data;
    std::unique_ptr<platform::DataFolder> folder;
    std::unique_ptr<ZYR::ControllerSession> session;
};

}  // namespace testing_support
