#pragma once
// The desktop's game service: the player is signed in as soon as it starts (there is no account
// to sign in to), score reports keep the best score of each leaderboard in the preference
// store, and reaching a score unlocks the matching achievement. Its screen is our own: showing
// it sends the game event kShowEvent, which the main scene's game-services screen hears.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CallbackList.h"

namespace platform {
class PreferenceStore;
}

namespace ZYR {

struct Achievement {
    std::string id;        // stored under "GameService_Achievement_" + id
    std::string titleKey;  // localization key of its name
    std::string title;     // its name in English, until the table is read
    int64_t score = 0;     // the total score that unlocks it
};

class LocalGameService {
public:
    static constexpr std::string_view kShowEvent = "gameservices_show";
    static constexpr std::string_view kTopScores = "TopScores";

    // `store` must outlive the service; `show` sends the screen's game event (none: nothing is
    // shown, only logged).
    LocalGameService(platform::PreferenceStore& store, std::function<void()> show);

    static const std::vector<Achievement>& Achievements();

    void Start();
    bool IsStarted() const { return _started; }
    // Told each time the player is signed in.
    platform::CallbackList<> signedIn;

    // Keeps `score` on `board` when it beats the best so far; unlocks what it reaches.
    void ReportScore(int64_t score, std::string_view board);
    int64_t BestScore(std::string_view board) const;
    bool Unlocked(const Achievement& achievement) const;

    void ShowBoards();
    void ShowAchievements();

private:
    platform::PreferenceStore& _store;
    std::function<void()> _show;
    bool _started = false;
};

}  // namespace ZYR
