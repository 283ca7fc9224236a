#pragma once
// A tile of the puzzle grid: hidden as "_" until its letter is found, then shown in the found
// colour with a pulse. Hidden tiles blink now and then so the grid feels alive. A found tile and
// a missed one (shown at the end of a lost round) also carry their own mark, so the two read
// apart without their colours.
#include <string>

#include "platform/scene/Math.h"
#include "puzzles/LetterComponent.h"

namespace platform {
class Image;
}

namespace WordPuzzles {

class LetterWordComponent : public LetterComponent {
public:
    // Scene references and looks.
    platform::SceneObject* _scaler = nullptr;  // the object the pulse scales
    platform::Image* _background = nullptr;
    platform::Color _foundColor = platform::Color::Hex(0x4caf50);
    platform::Color _foundFinalColor = platform::Color::Hex(0x4caf50);
    platform::Color _hiddenColor{1, 1, 1, 1};
    platform::Color _missedColor = platform::Color::Hex(0xe53935);
    platform::SceneObject* _foundMark = nullptr;
    platform::SceneObject* _missedMark = nullptr;

    void SetLetter(const std::string& letter) override;
    void ResetText() override;
    void SetLetterStatus(LetterStatus status) override;

    void SetHidden(bool hidden);
    void StartFoundActions(bool bFinal);
    bool IsSpace() const;
    bool Hidden() const { return _hidden; }
    // The letter was shown at a lost round's end, not found by the player.
    bool Missed() const { return _missed; }

    float BlinkCountdown() const { return _blinkCountdown; }

protected:
    void Start() override;
    void Update() override;

private:
    void DrawBlinkCountdown();
    platform::SceneObject* FirstChildImageObject() const;
    void ShowMarks(bool found, bool missed);

    bool _hidden = true;
    bool _missed = false;
    float _blinkCountdown = 0;
    float _blinkPhase = -1;  // seconds into a blink, or negative when not blinking
};

}  // namespace WordPuzzles
