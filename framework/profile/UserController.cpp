/*
 * Holds the profiles in static state shared by all callers and converts them to and from one JSON
 * file. Init stores the folder and clock, then loads; the item, score and experience calls go
 * through GetUser, which loads first if nothing has been loaded yet. LoadSave rebuilds the list
 * from ReadFile, hands out the clock and guarantees a profile 0 before setting _loaded, which Save
 * insists on.
 */
#include "framework/profile/UserController.h"

#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/profile/ProfileJson.h"
#include "framework/screens/FirstRun.h"
#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace ZYR {
namespace {

using Json = nlohmann::ordered_json;

// Begins with a slash, so the messages join substr(1) to the root; joining an absolute path would
// discard the root on POSIX.
const std::string kFile(UserController::kFileName);

// One profile of the "userdata" array: a string holding the record's JSON text as written, or
// the record object itself as a hand edit might leave it. Nothing when it is neither, or when
// the record's text breaks the limits for outside JSON (a record nested a hundred thousand
// levels deep would overflow the stack while it is parsed, copied or destroyed); `why` then
// says so.
bool ParseRecord(const Json& element, Json& record, std::string& why) {
    if (element.is_object()) {
        record = element;
        return true;
    }
    if (!element.is_string()) return false;
    const auto& text = element.get_ref<const std::string&>();
    // Must run before the parse, since parsing is itself what a too deeply nested text would
    // break.
    why = platform::json::CheckLimits(text);
    if (!why.empty()) return false;
    // With exceptions turned off, bad text comes back as a discarded value, tested on the next
    // line.
    record = Json::parse(text, nullptr, false);
    return !record.is_discarded() && record.is_object();
}

}  // namespace

void UserController::Init(platform::DataFolder& folder, User::Clock now) {
    _folder = &folder;
    _now = std::move(now);
    LoadSave();
    // Looks at _users on each call, so the answer follows later reloads and new profiles.
    FirstRun::LastUnlockedMapOfUser0 = []() -> std::optional<int> {
        if (_users.empty()) return std::nullopt;
        return _users.front()->GetLastUnlockedMap();
    };
}

void UserController::Reset() {
    _folder = nullptr;
    _now = nullptr;
    _users.clear();
    _loaded = false;
    FirstRun::LastUnlockedMapOfUser0 = {};
}

// The list holds pointers, so the returned reference survives later growth of the vector, but not
// LoadSave or Reset, which destroy the profiles.
User& UserController::AppendGuest() {
    User& user = *_users.emplace_back(std::make_unique<User>("Guest", 0));
    user.SetClock(_now);
    return user;
}

void UserController::HandOutClock() {
    for (const auto& user : _users)
        user->SetClock(_now);
}

User& UserController::CreateUser() {
    // Called only for its loading: a load after the append would empty the list and lose the new
    // profile.
    if (!_loaded) GetUser(0);
    return AppendGuest();
}

User* UserController::GetUser(int id) {
    if (!_loaded) {
        if (_folder) {
            LoadSave();
        } else {
            platform::Log::Warning(
                "ZYR. UserController has no data folder; the profile lives in "
                "memory only and will not be saved.");
            _users.clear();
            AppendGuest();
            // Without this the next GetUser would replace the guest and lose its progress.
            _loaded = true;
        }
    }
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (id < 0 || static_cast<size_t>(id) >= _users.size()) return nullptr;
    return _users[static_cast<size_t>(id)].get();
}

int UserController::UserCount() {
    return static_cast<int>(_users.size());
}

int UserController::GetItemAmount(int userId, std::string_view type) {
    const User* user = GetUser(userId);
    return user ? user->GetItemAmount(type) : 0;
}

int UserController::AddItemAmount(int value, int userId, std::string_view type) {
    User* user = GetUser(userId);
    if (!user) {
        platform::Log::Warning("ZYR. No profile " + std::to_string(userId) + " to add " +
                               std::string(type) + " to.");
        return 0;
    }
    const int amount = user->AddItemAmount(value, type);
    // The result is ignored: the new amount stands in memory and is returned even if the write
    // failed.
    Save();
    return amount;
}

void UserController::SetItemAmount(int value, int userId, std::string_view type) {
    if (User* user = GetUser(userId)) user->SetItemAmount(value, type);
}

// Holding 50 with a cost of 30 adds -30, leaves 20 and saves through AddItemAmount. A cost of 60
// changes nothing. An absent item reads -1, so even a cost of 0 is refused for it.
bool UserController::TryPurchase(int cost, int userId, std::string_view type) {
    if (cost < 0) {
        platform::Log::Warning("ZYR. Refused a purchase of " + std::string(type) +
                               " with a negative cost " + std::to_string(cost) + ".");
        return false;
    }
    const User* user = GetUser(userId);
    if (!user || user->GetItemAmount(type) < cost) return false;
    AddItemAmount(-cost, userId, type);
    return true;
}

int UserController::GetScoreAmount(int userId, std::string_view type) {
    const User* user = GetUser(userId);
    return user ? user->GetScoreAmount(type) : 0;
}

int UserController::AddScoreAmount(int value, int userId, std::string_view type) {
    User* user = GetUser(userId);
    return user ? user->AddScoreAmount(value, type) : 0;
}

void UserController::SetScoreAmount(int value, int userId, std::string_view type) {
    if (User* user = GetUser(userId)) user->SetScoreAmount(value, type);
}

void UserController::AddXP(int amount, int userId) {
    if (User* user = GetUser(userId)) user->AddXP(amount);
}

bool UserController::Save() {
    // Until loading has finished the list may be empty or partial, and writing it would replace
    // good data on disk.
    if (!_folder || !_loaded) {
        platform::Log::Warning(
            "ZYR. UserController was not given a data folder; the profiles "
            "were not saved.");
        return false;
    }
    try {
        Json userdata = Json::array();
        // User::Save returns text, so each record is stored as a JSON string inside the array, the
        // form ParseRecord parses a second time.
        for (const auto& user : _users)
            userdata.push_back(user->Save());
        Json document;
        document["userdata"] = std::move(userdata);
        if (_folder->WriteTextAtomic(kFileName, ProfileJson::Dump(document))) return true;
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("ZYR. Saving the profiles failed: ") + e.what());
    }
    // The reason is the folder's own: a read-only folder is not a full disk.
    const std::string& reason = _folder->SaveProblem();
    platform::Log::Warning(
        std::string("ZYR. ") + (_folder->OutOfSpace() ? "Device out of space" : "Cannot save") +
        ": the profiles could not be written to " + (_folder->Root() / kFile.substr(1)).string() +
        (reason.empty() ? "" : " (" + reason + ")") + "; they stay in memory for the next save.");
    return false;
}

// Returns false in both branches, so ReadFile can return the call directly and LoadSave learns
// that the file was damaged.
bool UserController::SetAside(std::string_view why) {
    const std::string path = (_folder->Root() / kFile.substr(1)).string();
    const std::string problem = "ZYR. The profile file " + path + " " + std::string(why);
    if (auto moved = _folder->MoveAside(kFileName)) {
        platform::Log::Error(problem + "; moved it aside to " + moved->string() +
                             " and started from what could be read.");
    } else {
        platform::Log::Error(problem + " and could not be moved aside; the next save replaces it.");
    }
    return false;
}

void UserController::LoadSave() {
    if (!_folder) {
        platform::Log::Warning("ZYR. UserController has no data folder to load profiles from.");
        return;
    }
    _users.clear();
    _loaded = false;
    const bool setAside = !ReadFile();
    // Profiles built by ReadFile have no clock yet; AppendGuest sets its own, so the guest can
    // follow this step.
    HandOutClock();
    if (_users.empty()) AppendGuest();
    // Has to precede the Save below, which refuses to write while _loaded is false.
    _loaded = true;
    // What could be read of a damaged file goes back on disk at once, under the usual name.
    if (setAside) Save();
}

bool UserController::ReadFile() {
    // A missing file is a normal first start, not damage: LoadSave adds a guest and writes nothing
    // yet.
    if (!_folder->Exists(kFileName)) return true;
    std::string problem;
    const auto text = _folder->ReadText(kFileName, &problem);
    if (!text) return SetAside("cannot be read (" + problem + ")");
    // Checked before anything is built: a document too deep or too large is damage too.
    if (problem = platform::json::CheckLimits(*text); !problem.empty())
        return SetAside("is " + problem);
    const Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded()) return SetAside("is not valid JSON (damaged or cut short)");
    const Json* userdata = ProfileJson::Field(document, "userdata");
    if (!userdata || !userdata->is_array()) return SetAside("holds no \"userdata\" array");

    size_t unreadable = 0;
    std::string firstReason;
    for (const Json& element : *userdata) {
        // Null entries are dropped without counting as damage. Skipped entries close up the
        // indices: in [null, A], A becomes profile 0.
        if (element.is_null()) continue;
        Json record;
        std::string why;
        if (!ParseRecord(element, record, why)) {
            if (firstReason.empty() && !why.empty()) firstReason = " (one is " + why + ")";
            ++unreadable;
            continue;
        }
        // The guest values are placeholders for LoadSave to replace with the record's contents.
        _users.emplace_back(std::make_unique<User>("Guest", 0))->LoadSave(record);
    }
    // The readable profiles stay in _users although this returns false; with one bad record in
    // three, the other two are kept and written back by LoadSave.
    if (unreadable > 0) {
        return SetAside("holds " + std::to_string(unreadable) + " of " +
                        std::to_string(userdata->size()) + " profiles that cannot be read" +
                        firstReason);
    }
    return true;
}

bool UserController::ClearSaves() {
    if (!_folder || !_folder->Exists(kFileName)) return false;
    return _folder->Delete(kFileName);
}

void UserController::OnPauseChanged(bool paused) {
    // Resuming writes nothing; only entering the pause does.
    if (paused) Save();
}

void UserController::OnShutdown() {
    Save();
}

}  // namespace ZYR
