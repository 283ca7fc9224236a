#pragma once
// The player's keys in the main scene: typed letters and the back key (Escape, and the game
// view's "<"). Letters reach the round only while the game view is on top and the round takes
// them; letters typed behind a card, a popup or a screen are dropped (the player cannot see the
// round), while those typed in the short wait before the next round takes letters (the round-clear
// card fading out, the walk back from the chest screen) are kept and typed the moment it does.
//
// Back closes the top popup first, then walks back the screens through the screen controller:
// a popup screen (shop, options, the quit card) closes, the chest and defeat screens move on as
// their own buttons do and leave for the main view, the game view leaves for the main view, and
// the main view asks whether to quit.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class GameController;

namespace platform {
class OpacityGroup;
}

namespace WordPuzzles {
class KeyboardComponent;
}

namespace scene {

class PlayerKeys : public platform::Component {
public:
    static constexpr size_t kMaxQueued = 8;
    static constexpr const char* kQuitScreen = "quit";

    struct Parts {
        GameController* game = nullptr;
        WordPuzzles::KeyboardComponent* keyboard = nullptr;
        platform::OpacityGroup* roundClear = nullptr;
        // The interface framework's popups the back key may close, the topmost first.
        std::vector<std::string> popups;
        // What the game view's "<" did on its own: leave the round for the main view.
        std::function<void()> leaveRound;
    };
    void Attach(Parts parts) { _parts = std::move(parts); }

    void Type(const std::string& text);
    void Back();
    // Whether something covers the round: a popup, a screen over the game view, the round-clear
    // card, or the main view itself.
    bool RoundCovered() const;
    // Whether a letter typed now plays in the round.
    bool AcceptsPlay() const;
    size_t QueuedLetters() const { return _queued.size(); }

protected:
    void Start() override;
    void Update() override;

private:
    bool GameViewOnTop() const;
    void BackOnMainScreen();
    void LeaveChestScreen();
    void LeaveDefeatScreen();
    void Drain();

    Parts _parts;
    std::deque<std::string> _queued;
};

}  // namespace scene
