// Kills the crash writer with SIGKILL at random moments while it saves, many times over, and
// after each kill reads back what it left: the profile file must parse and be one whole round,
// the store's batch of keys must all come from one round, nothing may have been set aside as
// broken, and nothing that was on disk before the kill may be lost.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "CrashKeys.h"
#include "framework/profile/UserController.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int EnvInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}

// Starts the writer on the folder and waits until its first round is on disk; -1 on failure.
pid_t StartWriter(const fs::path& folder) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = PROFILE_CRASH_WRITER;
    const std::string where = folder.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(where.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return -1;
    }
    pollfd ready{out[0], POLLIN, 0};
    char buffer[16] = {};
    const bool told = ::poll(&ready, 1, 20'000) == 1 && ::read(out[0], buffer, 5) == 5 &&
                      std::string(buffer, 5) == "ready";
    ::close(out[0]);  // later lines are never written; the writer tells only once
    if (!told) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

int CountFiles(const fs::path& folder, const std::string& prefix) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        n += entry.path().filename().string().rfind(prefix, 0) == 0;
    return n;
}

// The round the profile file holds, read without the game's own loader: it must be one whole
// JSON document of the shape the game writes.
int RoundInTheFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.contains("userdata") ||
        !document["userdata"].is_array() || document["userdata"].size() != 1 ||
        !document["userdata"][0].is_string())
        return -1;
    const auto record =
        nlohmann::json::parse(document["userdata"][0].get<std::string>(), nullptr, false);
    if (record.is_discarded() || !record.is_object()) return -1;
    const auto& keys = record["inventoryKeys"];
    const auto& values = record["inventoryValues"];
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys[i] == "version") return values[i].get<int>();
    }
    return -1;
}

TEST(ProfileCrashTest, AKillInTheMiddleOfSavingLeavesOneWholeRoundOfEverything) {
    const int kills = EnvInt("HANGMAN_CRASH_KILLS", 40);
    const int chosen = EnvInt("HANGMAN_CRASH_SEED", 0);
    const unsigned seed = chosen != 0 ? static_cast<unsigned>(chosen) : std::random_device{}() >> 1;
    RecordProperty("seed", static_cast<int>(seed));
    SCOPED_TRACE("HANGMAN_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30'000);

    platform::testing::TempFolder data;
    const fs::path profileFile = data.Path() / "save_users_data.json";
    int lastProfile = 0, lastStore = 0, midWrite = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int tempBefore = CountFiles(data.Path(), ".save_users_data.json.tmp-");
        const pid_t pid = StartWriter(data.Path());
        ASSERT_GT(pid, 0) << "the writer did not start or save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        midWrite += CountFiles(data.Path(), ".save_users_data.json.tmp-") > tempBefore;

        // The file as it lies on disk, then through the game's loader.
        const int inFile = RoundInTheFile(profileFile);
        ASSERT_GT(inFile, 0) << "the profile file is not one whole document";
        platform::LogCapture log;
        platform::DataFolder folder(data.Path());
        ZYR::UserController::Init(folder);
        const ZYR::User& user = *ZYR::UserController::GetUser(0);
        const int v = user.GetItemAmount("version");
        EXPECT_EQ(v, inFile);
        EXPECT_EQ(user.Name(), crash::Name(v));
        EXPECT_EQ(user.GetItemAmount("coins"), 3 * v);
        EXPECT_EQ(user.GetNotificationID("gift"), "id-" + std::to_string(v));
        EXPECT_EQ(user.GetTimerStartDate("gift"), v + 0.5);
        EXPECT_EQ(static_cast<int>(user.Inventory().Size()), 2 + crash::Padding(v));
        ZYR::UserController::Reset();

        platform::PreferenceStore store(data.Path() / crash::kStoreFile);
        const int s = store.GetInt(crash::kVersionKey);
        EXPECT_EQ(store.GetString(crash::kNameKey), crash::Name(s));
        EXPECT_EQ(store.GetFloat(crash::kFloatKey), crash::FloatOf(s));
        EXPECT_EQ(store.GetLong(crash::kLongKey), crash::LongOf(s));
        for (int k = 0; k < crash::kCounterKeys; ++k)
            EXPECT_EQ(store.GetInt(crash::CounterKey(k)), s) << crash::CounterKey(k);

        // Each round saves the profile and then the store, so the store is never ahead and at
        // most one round behind; and what was on disk before this kill is still there.
        EXPECT_TRUE(s == v || s == v - 1) << "profile " << v << ", store " << s;
        EXPECT_GE(v, lastProfile);
        EXPECT_GE(s, lastStore);
        EXPECT_GT(v, lastProfile) << "every run saves at least one new round before the kill";
        lastProfile = v;
        lastStore = s;

        EXPECT_EQ(CountFiles(data.Path(), "save_users_data.json.broken-"), 0);
        EXPECT_EQ(CountFiles(data.Path(), "preferences.sqlite.broken-"), 0);
        EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 0);
        if (HasFailure()) break;
    }
    std::cout << "[ crash    ] " << kills << " kills, rounds reached: profile " << lastProfile
              << ", store " << lastStore << "; kills inside a profile write: " << midWrite
              << (HasFailure() ? "" : "; every state whole") << "\n";
    RecordProperty("kills_inside_profile_write", midWrite);
}

}  // namespace
