#pragma once
// The statistics card over the main view: rounds played, win rate and streaks at the top, the
// rounds of each mode, perfect rounds, hints and letters per round, the solved puzzles by
// language and category, and a bar chart of the last 30 days (rounds played in pencil, won in
// the accent colour), drawn from the session's statistics each time the card shows. The main
// view's chart button opens it; Done or the back key closes it.
#include <vector>

#include "platform/scene/Component.h"

class GameController;

namespace platform {
class Image;
class Label;
class SceneObject;
}  // namespace platform

namespace ZYR {
class UIScreen;
}

namespace scene {

constexpr const char* kStatisticsScreenId = "statistics";

class StatisticsScreen : public platform::Component {
public:
    // Builds the card (hidden) under `root` and its button on `mainView`.
    static StatisticsScreen& Build(platform::SceneObject& root, platform::SceneObject& mainView,
                                   GameController& game);

    ZYR::UIScreen& Screen() const { return *_screen; }
    // Writes the session's figures into the card, in the interface language.
    void Refresh();

    // The labels, for the tests.
    struct Figures {
        platform::Label* played = nullptr;
        platform::Label* winRate = nullptr;
        platform::Label* streak = nullptr;
        platform::Label* bestStreak = nullptr;
        std::vector<platform::Label*> modes;  // in the order of PlayerStatistics::Mode
        platform::Label* perfect = nullptr;
        platform::Label* hints = nullptr;
        platform::Label* letters = nullptr;
        platform::Label* byLanguage = nullptr;
        platform::Label* byCategory = nullptr;
        platform::Label* chartTop = nullptr;
    };
    const Figures& Labels() const { return _labels; }
    // The chart's 30 bars, oldest day first: rounds played and rounds won.
    const std::vector<platform::Image*>& PlayedBars() const { return _playedBars; }
    const std::vector<platform::Image*>& WonBars() const { return _wonBars; }

private:
    GameController* _game = nullptr;
    ZYR::UIScreen* _screen = nullptr;
    Figures _labels;
    std::vector<platform::Image*> _playedBars;
    std::vector<platform::Image*> _wonBars;
};

}  // namespace scene
