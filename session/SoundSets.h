#pragma once
// The session's sound sets: one clip of a set plays per event. The scene synthesises the clips
// a frame after it starts and hands them over then (GameController::SetSounds); until then, and
// for any set left empty, the event plays nothing.
#include "framework/audio/AudioController.h"

namespace session {

struct SoundSets {
    using ClipList = ZYR::AudioController::ClipList;
    ClipList _laMusica, _gameFindLetter, _gameWrongLetter, _gameUseHint;
    ClipList _addCoins, _gameAddCoins, _gameHangmanPopup, _gamePerfectCoins;
    ClipList _victoryStart, _victoryAddChestCheck, _victoryShowOpenButton,
        _victoryChestOpenExplosion, _victoryChestPopup;
    ClipList _defeatStart, _defeatGravePopup;
};

}  // namespace session
