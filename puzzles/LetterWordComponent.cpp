/*
 * Drives what one grid tile shows: its text, background colour, marks, pulse and blink. SetLetter
 * stores a letter and hides it through SetHidden; a reveal goes through SetHidden too, which then
 * ends in StartFoundActions, and SetLetterStatus repaints the tile afterwards where the letter was
 * missed. Update blinks the tile only while _hidden is set.
 */
#include "puzzles/LetterWordComponent.h"

#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/Image.h"

namespace WordPuzzles {
namespace {
constexpr const char* kHiddenMark = "_";
constexpr float kBlinkHalf = 0.5f;
}  // namespace

bool LetterWordComponent::IsSpace() const {
    return _letter == " " || _letter == "space";
}

platform::SceneObject* LetterWordComponent::FirstChildImageObject() const {
    for (const auto& child : gameObject().Children()) {
        if (child->GetComponent<platform::Image>()) return child.get();
    }
    return nullptr;
}

void LetterWordComponent::SetLetter(const std::string& letter) {
    Status = LetterStatus::blank;
    if (letter.empty()) gameObject().SetActive(false);
    // Stored before SetHidden, which asks IsSpace about the new letter.
    _letter = letter;
    SetHidden(true);
}

void LetterWordComponent::SetHidden(bool hidden) {
    // A space is a gap between words: no card and no pencil line. A pooled tile may have been a
    // space in an earlier round, so a letter switches both back on.
    if (_background) _background->SetEnabled(!IsSpace());
    if (auto* image = FirstChildImageObject()) image->SetActive(!IsSpace());
    if (hidden) {
        if (IsSpace()) {
            SetText("");
            _hidden = false;  // a space is never waiting to be found
        } else {
            SetText(kHiddenMark);
            _hidden = true;
        }
        if (_background) _background->color = _hiddenColor;
        ShowMarks(false, false);
        return;
    }
    // Only the shown text is upper-cased; _letter keeps the form it was given, and letters are
    // compared by that.
    SetText(IsSpace() ? "" : platform::text::ToUpperSimple(_letter, _caseLanguage));
    _hidden = false;
    _blinkPhase = -1;
    StartFoundActions(false);
}

void LetterWordComponent::StartFoundActions(bool bFinal) {
    Status = LetterStatus::right;
    if (_scaler) {
        // A short pulse: up and back, on the tile's own scaler object.
        auto& t = _scaler->transform();
        // A reveal can come while the last pulse still runs: that one is stopped and the scale put
        // back to 1, so the new pulse does not start half grown. A pulse takes 0.12 + 0.18 = 0.3
        // seconds, twice the victory step, so neighbouring pulses overlap during the walk.
        Tweens().Kill(&t);
        t.localScale = {1, 1};
        auto up = platform::ScaleTo(Tweens(), t, {1.2f, 1.2f}, 0.12f);
        auto down = platform::ScaleTo(Tweens(), t, {1, 1}, 0.18f);
        up->SetEase(platform::Ease::OutQuad);
        down->SetEase(platform::Ease::InOutQuad);
        Tweens().NewSequence(&t)->Append(up).Append(down);
    }
    if (_background) _background->color = bFinal ? _foundFinalColor : _foundColor;
    ShowMarks(true, false);
}

void LetterWordComponent::ShowMarks(bool found, bool missed) {
    _missed = missed;
    if (_foundMark) _foundMark->SetActive(found && !IsSpace());
    if (_missedMark) _missedMark->SetActive(missed && !IsSpace());
}

void LetterWordComponent::SetLetterStatus(LetterStatus status) {
    switch (status) {
        case LetterStatus::right:
            SetHidden(false);
            if (_background) _background->color = _foundColor;
            Status = LetterStatus::right;
            break;
        case LetterStatus::blank:
            if (!IsSpace()) {
                // SetHidden(false) paints the tile as found and shows the found mark, so the
                // missed colour and mark must come after it.
                SetHidden(false);
                // A letter the player missed.
                if (_background) _background->color = _missedColor;
                ShowMarks(false, true);
            }
            break;
        case LetterStatus::wrong:
            break;
    }
}

void LetterWordComponent::ResetText() {
    Status = LetterStatus::blank;
    // The hidden mark becomes the letter itself, so the real one is gone until SetLetter is called
    // again. A tile holding "space" is left alone.
    if (_letter != "space") SetLetter(kHiddenMark);
}

void LetterWordComponent::Start() {
    LetterComponent::Start();
    DrawBlinkCountdown();
}

void LetterWordComponent::DrawBlinkCountdown() {
    _blinkCountdown = static_cast<float>(platform::Random::Range(5, 25));
}

void LetterWordComponent::Update() {
    if (!_hidden) return;
    const float dt = Time().DeltaTime();
    // The text is empty from phase 0 to 0.5, then the mark is back; at 1.0 the blink ends and a
    // new countdown is drawn.
    if (_blinkPhase >= 0) {
        _blinkPhase += dt;
        if (_blinkPhase >= 2 * kBlinkHalf) {
            _blinkPhase = -1;
            SetText(kHiddenMark);
            DrawBlinkCountdown();
        } else if (_blinkPhase >= kBlinkHalf) {
            SetText(kHiddenMark);
        }
        return;
    }
    _blinkCountdown -= dt;
    if (_blinkCountdown <= 0) {
        _blinkPhase = 0;
        SetText("");
    }
}

}  // namespace WordPuzzles
