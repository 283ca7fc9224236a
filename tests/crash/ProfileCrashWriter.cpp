// Saves the profile and a batch of preference-store keys over and over, each round with new
// values, until it is killed. The crash test kills it at random moments and reads back what it
// left. Each round v writes, in this order:
//   the profile: name Name(v), items "version" = v, "coins" = 3v and Padding(v) filler items (so
//     the file grows and shrinks), notification "gift" = "id-v", timer "gift" started at v + 0.5;
//   one store batch: every key of CrashKeys.h from round v.
// It prints "ready" once the first round is on disk, so that a kill lands among saves, not in
// the start-up.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "CrashKeys.h"
#include "framework/profile/UserController.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 64;
    }
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    const std::filesystem::path root = argv[1];
    platform::DataFolder folder(root);
    platform::PreferenceStore store(root / crash::kStoreFile);
    ZYR::UserController::Init(folder);
    ZYR::User& user = *ZYR::UserController::GetUser(0);

    // Carry on from what the last run left, so versions only ever grow.
    int version = std::max(user.GetItemAmount("version"), store.GetInt(crash::kVersionKey, 0));
    for (bool told = false;; told = true) {
        const int v = ++version;
        user.SetName(crash::Name(v));
        user.SetItemAmount(v, "version");
        user.SetItemAmount(3 * v, "coins");
        for (int i = 0; i < crash::kMaxPadding; ++i) {
            const std::string item = "pad-" + std::to_string(i);
            if (i < crash::Padding(v)) {
                user.SetItemAmount(v, item);
            } else {
                user.RemoveItem(item);
            }
        }
        user.SetNotificationID("gift", "id-" + std::to_string(v));
        user.timers.Set("gift", v + 0.5);
        if (!ZYR::UserController::Save()) return 2;
        {
            auto batch = store.BeginBatch();
            store.SetInt(crash::kVersionKey, v);
            store.SetString(crash::kNameKey, crash::Name(v));
            store.SetFloat(crash::kFloatKey, crash::FloatOf(v));
            store.SetLong(crash::kLongKey, crash::LongOf(v));
            for (int k = 0; k < crash::kCounterKeys; ++k)
                store.SetInt(crash::CounterKey(k), v);
        }
        if (store.GetInt(crash::kVersionKey) != v) return 3;  // the batch was rolled back
        if (!told) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
