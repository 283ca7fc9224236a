#pragma once
// A key of the on-screen keyboard, and the base of a puzzle-grid tile: one character, its status,
// a right and a wrong overlay, and whether it was tapped this round. Each overlay may come with a
// mark drawn over the letter (a tick, a stroke), so that right and wrong read without colour.
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Button;
class Label;
class SceneObject;
}  // namespace platform

namespace WordPuzzles {

class RoundListener;

enum class LetterStatus { blank = 0, right = 1, wrong = 2 };

class LetterComponent : public platform::Component {
public:
    // Scene references, set by the tile's prefab.
    platform::Button* _button = nullptr;
    platform::Label* _letterText = nullptr;
    platform::SceneObject* _rightOverlay = nullptr;
    platform::SceneObject* _wrongOverlay = nullptr;
    platform::SceneObject* _rightMark = nullptr;
    platform::SceneObject* _wrongMark = nullptr;
    // Where a tap goes (the session); set by the keyboard that lays the key out.
    RoundListener* _tapListener = nullptr;

    LetterStatus Status = LetterStatus::blank;
    // The language whose case rules the shown letter follows; set by the grid that lays it out.
    std::string _caseLanguage;

    const std::string& Letter() const { return _letter; }
    bool Touched() const { return _touched; }

    virtual void ResetText();
    virtual void SetLetter(const std::string& letter);
    virtual void SetLetterStatus(LetterStatus status);
    virtual void SetText(const std::string& t);

    // The tap of the key's button: once per round, passed to the session.
    void OnTap();
    // The same tap, for other callers (hints).
    void TapRemote() { OnTap(); }
    void SetRight(bool isRight);

    // The text the label shows ("" without a label).
    std::string LabelText() const;

protected:
    void Start() override;
    void OnDestroy() override;

    std::string _letter;
    bool _touched = false;
};

}  // namespace WordPuzzles
