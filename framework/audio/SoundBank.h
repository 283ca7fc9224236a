#pragma once
// Every sound of the game, synthesised once at start-up by our own tone generator: short, soft
// effects (sine and triangle tones with quick envelopes) and two gentle music loops. The scene
// builder hands the clips to the audio controller (AssignTo) and to the components that keep
// their own lists (the key taps and the letter sounds of a round, the music of the session).
#include <vector>

#include <optional>

#include "framework/audio/AudioController.h"
#include "platform/audio/AudioClip.h"

namespace ZYR {

class SoundBank {
public:
    // Makes every clip (a few tenths of a second of work); most callers want Shared().
    SoundBank();
    // The bank of this process, made on first use.
    static const SoundBank& Shared();

    // Effects.
    platform::AudioClipPtr KeyTap;
    platform::AudioClipPtr LetterRight;
    platform::AudioClipPtr LetterWrong;
    platform::AudioClipPtr WordFound;
    platform::AudioClipPtr Victory;
    platform::AudioClipPtr VictoryChallenge;
    platform::AudioClipPtr Defeat;
    platform::AudioClipPtr PopupOpen;
    platform::AudioClipPtr PopupClose;
    platform::AudioClipPtr Button;
    platform::AudioClipPtr PlayButton;
    platform::AudioClipPtr RoundStart;
    platform::AudioClipPtr Coins;
    platform::AudioClipPtr CoinsSpent;
    platform::AudioClipPtr RewardChest;
    platform::AudioClipPtr HeartBeat;
    platform::AudioClipPtr TimeExtra;
    platform::AudioClipPtr KeyJingle;
    platform::AudioClipPtr Hint;
    platform::AudioClipPtr NoHints;
    // The two seamless music loops. They are most of the bank's work, so they are made on first
    // use, after the game is on screen, not with the effects.
    AudioController::ClipList Music() const;
    std::vector<platform::AudioClipPtr> All() const;
    // Fills the popup sounds and the list of every sound action.
    void AssignTo(AudioController& audio) const;

private:
    mutable std::optional<AudioController::ClipList> _music;
};

}  // namespace ZYR
