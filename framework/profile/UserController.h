#pragma once
// The owner of the player profiles and of their file, "/save_users_data.json" in the data
// folder. The game uses profile 0, which always exists once Init has run.
//
// The file is one JSON object, {"userdata":[...]}, with one JSON string per profile holding
// that profile's record text (User::Save). It is always written whole through an atomic
// replace, so a crash leaves the old file or the new one. A file that cannot be read is moved
// aside, never overwritten, before a fresh "Guest" profile takes its place.
//
// Saves happen when a timer starts, when items are added through this class, when the app is
// paused and at shutdown; every other change waits for the next of these.
#include <memory>
#include <string_view>
#include <vector>

#include "framework/profile/User.h"

namespace platform {
class DataFolder;
}

namespace ZYR {

class UserController {
public:
    static constexpr std::string_view kFileName = "/save_users_data.json";

    // Keeps the folder (it must outlive every later call, or be dropped with Reset) and the clock
    // every profile reads "now" from (the device's local clock when empty), and loads the
    // profiles afresh from the folder; afterwards profile 0 exists.
    static void Init(platform::DataFolder& folder, User::Clock now = {});
    // Forgets the folder, the clock and the profiles, as before Init. Used after it, the profile
    // lives in memory only and saving it is refused with a warning.
    static void Reset();
    static bool Initialised() { return _loaded; }

    // A new "Guest" profile appended to the list (loaded first when there is none yet).
    static User& CreateUser();
    // The profile at index id, or nullptr when there is none. Loads the profiles on first use.
    static User* GetUser(int id);
    static int UserCount();

    // Items and scores of a profile. Reads give 0 when there is no such profile; only
    // AddItemAmount (and TryPurchase through it) saves.
    static int GetItemAmount(int userId, std::string_view type);
    static int AddItemAmount(int value, int userId, std::string_view type);
    static void SetItemAmount(int value, int userId, std::string_view type);
    // Spends cost when the profile holds at least that much; a negative cost buys nothing.
    static bool TryPurchase(int cost, int userId, std::string_view type);
    static int GetScoreAmount(int userId, std::string_view type);
    static int AddScoreAmount(int value, int userId, std::string_view type);
    static void SetScoreAmount(int value, int userId, std::string_view type);
    static void AddXP(int amount, int userId);

    // Writes every profile; false (with a warning that gives the folder's reason, "Device out
    // of space" for a full one) when the file could not be written, and the profiles in memory
    // stay for the next try.
    static bool Save();
    // Reads the profiles afresh from the file (profile 0 exists afterwards); a damaged file is
    // set aside, and what could be read of it saved again at once. Profiles handed out before
    // are gone: ask GetUser again rather than keep a User across a reload.
    static void LoadSave();
    // Deletes the file; the profiles in memory stay and the next save writes them again.
    static bool ClearSaves();

    static void OnPauseChanged(bool paused);
    static void OnShutdown();

private:
    static User& AppendGuest();
    // Gives every profile in the list the clock of Init.
    static void HandOutClock();
    // Fills the list from the file; false when the file was damaged and set aside.
    static bool ReadFile();
    // Sets a damaged file aside and says where it went; false, for ReadFile to pass on.
    static bool SetAside(std::string_view why);

    static inline platform::DataFolder* _folder = nullptr;
    static inline User::Clock _now;
    static inline std::vector<std::unique_ptr<User>> _users;
    static inline bool _loaded = false;
};

}  // namespace ZYR
