/*
 * Keeps leaderboard bests and unlocked achievements as values in the preference store, under keys
 * built from the board name or the achievement id. Reads go back to the store through the same key
 * helpers as the writes, so the object itself holds no scores. Start raises signedIn; reporting
 * and reading scores do not depend on it.
 */
#include "services/LocalGameService.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace ZYR {
namespace {

std::string BestKey(std::string_view board) {
    return "GameService_Best_" + std::string(board);
}

std::string AchievementKey(const Achievement& achievement) {
    return "GameService_Achievement_" + achievement.id;
}

}  // namespace

LocalGameService::LocalGameService(platform::PreferenceStore& store, std::function<void()> show)
    : _store(store), _show(std::move(show)) {}

const std::vector<Achievement>& LocalGameService::Achievements() {
    static const std::vector<Achievement> list = {
        {"score_100", "GameServices.Achievement.Score100", "Reach 100 points", 100},
        {"score_1000", "GameServices.Achievement.Score1000", "Reach 1,000 points", 1000},
        {"score_5000", "GameServices.Achievement.Score5000", "Reach 5,000 points", 5000},
        {"score_25000", "GameServices.Achievement.Score25000", "Reach 25,000 points", 25000},
    };
    return list;
}

void LocalGameService::Start() {
    if (_started) return;
    // Set before the callbacks run, so a listener that asks IsStarted sees true and one that calls
    // Start again returns at once.
    _started = true;
    signedIn.Invoke();
}

void LocalGameService::ReportScore(int64_t score, std::string_view board) {
    // A board without a stored best reads as 0, so a first score of 0 or less is not stored.
    if (score > BestScore(board)) _store.SetLong(BestKey(board), score);
    // A report of 1200 unlocks score_100 and score_1000 in one pass and skips the two higher ones.
    for (const Achievement& achievement : Achievements()) {
        if (score < achievement.score || Unlocked(achievement)) continue;
        _store.SetInt(AchievementKey(achievement), 1);
        platform::Log::Info("Achievement unlocked: " + achievement.id + ".");
    }
}

int64_t LocalGameService::BestScore(std::string_view board) const {
    return _store.GetLong(BestKey(board), 0);
}

bool LocalGameService::Unlocked(const Achievement& achievement) const {
    return _store.GetInt(AchievementKey(achievement), 0) == 1;
}

void LocalGameService::ShowBoards() {
    // One screen shows the boards and the achievements together.
    ShowAchievements();
}

void LocalGameService::ShowAchievements() {
    if (_show)
        _show();
    else
        platform::Log::Info("The game-service screen has no scene to show it in.");
}

}  // namespace ZYR
