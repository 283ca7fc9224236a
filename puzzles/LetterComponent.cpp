/*
 * Carries a letter key through a round: ResetText makes it blank and tappable, OnTap passes one
 * tap to the listener until the next reset, and SetRight records the verdict and switches the
 * overlays and marks. Scene references may be null and are checked before use.
 */
#include "puzzles/LetterComponent.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "puzzles/RoundListener.h"

namespace WordPuzzles {

void LetterComponent::Start() {
    if (_button) _button->onClick.Add(this, [this] { OnTap(); });
}

void LetterComponent::OnDestroy() {
    // Removes by the key Start registered under; the handler captures this and must not outlive
    // it.
    if (_button) _button->onClick.Remove(this);
}

void LetterComponent::ResetText() {
    Status = LetterStatus::blank;
    SetText(_letter);
    if (_rightOverlay) _rightOverlay->SetActive(false);
    if (_wrongOverlay) _wrongOverlay->SetActive(false);
    if (_rightMark) _rightMark->SetActive(false);
    if (_wrongMark) _wrongMark->SetActive(false);
    _touched = false;
}

void LetterComponent::SetLetter(const std::string& letter) {
    // Only stores the letter; the label keeps its old text until ResetText copies it over.
    _letter = letter;
}

void LetterComponent::SetLetterStatus(LetterStatus status) {
    // A blank status matches neither test and leaves the key as it is; ResetText is what clears a
    // verdict.
    if (status == LetterStatus::right) SetRight(true);
    if (status == LetterStatus::wrong) SetRight(false);
}

void LetterComponent::SetText(const std::string& t) {
    if (_letterText) _letterText->SetText(t);
}

std::string LetterComponent::LabelText() const {
    return _letterText ? _letterText->Text() : std::string();
}

void LetterComponent::OnTap() {
    // A refused tap leaves _touched false, which is how the keyboard tells it from one that went
    // through.
    if (_touched || _letter.empty() || _letter == " " || !gameObject().ActiveInHierarchy()) return;
    // Marked first: the tap may end the round, and nothing that follows may tap this key again.
    _touched = true;
    if (_tapListener) _tapListener->OnTap(*this);
}

void LetterComponent::SetRight(bool isRight) {
    Status = isRight ? LetterStatus::right : LetterStatus::wrong;
    if (_rightOverlay) _rightOverlay->SetActive(isRight);
    if (_wrongOverlay) _wrongOverlay->SetActive(!isRight);
    if (_rightMark) _rightMark->SetActive(isRight);
    if (_wrongMark) _wrongMark->SetActive(!isRight);
}

}  // namespace WordPuzzles
