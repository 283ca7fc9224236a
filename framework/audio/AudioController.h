#pragma once
// The one component that plays every sound of the game: effects through one source with a
// slightly random pitch, music through the cross-fading music player, and the popup sounds.
// Levels go to the mixer's decibel parameters "VolumeMaster", "VolumeMusic" and "VolumeSFX".
// The master starts silent on the controller's first frame and rises once the game has started
// (StartFadeIn).
//
// The scene builder sets `Device` (and the clip lists) before the scene comes alive; without a
// device the controller plays into a null device of its own, so headless runs work. At Awake it
// makes from the device whatever the builder left unset: the mixer, the effects source, the two
// music sources and the music player. `MusicSource` is the music player's first source. The
// device must outlive the scene.
#include <memory>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioDevice;
class AudioMixer;
class AudioSource;
class NullAudioDevice;
}  // namespace platform

namespace ZYR {

class DoubleMusicSource;

class AudioController : public SingletonComponent<AudioController> {
public:
    enum class SoundAction {
        Button = 0,
        Button_Play = 1,
        WordFound = 2,
        Victory = 3,
        VictoryChallenge = 4,
        Defeat = 5,
        RewardChest = 6,
        TimeLow = 7,
        TimeExtra = 8,
        Reward_Coins = 9,
        Reward_Key = 10,
        Reward_Hints = 11,
        Use_Coins = 12,
        Use_Key = 13,
        Use_Hint = 14,
        Use_NOHints = 15,
        Start_Classic = 16,
        Start_Progression = 17,
        Start_Event = 18,
        LetterSelected = 19,
        WordSelectWrong = 20
    };
    using ClipList = std::vector<platform::AudioClipPtr>;

    // The decibels of a volume: (1 - v) x -40 dB, written as -80 dB (silence) at -40 dB or less.
    static float Level(float volume);

    AudioController();
    ~AudioController() override;

    // Scene references.
    platform::AudioDevice* Device = nullptr;
    ZYR::DoubleMusicSource* DoubleMusicSource = nullptr;
    platform::AudioMixer* MasterMixer = nullptr;
    platform::AudioSource* SFXSource = nullptr;
    platform::AudioSource* MusicSource = nullptr;
    ClipList PopupOpen;
    ClipList PopupClose;
    float VolumeMusic = 1;
    float VolumeSFX = 1;
    bool Muted = false;

    // One list per sound action.
    ClipList Sound_Button;
    ClipList Sound_PlayButton;
    ClipList Sound_WordFound;
    ClipList Sound_Victory;
    ClipList Sound_VictoryChallenge;
    ClipList Sound_Defeat;
    ClipList Sound_RewardChest;
    ClipList Sound_HeartBeat;
    ClipList Sound_TimeExtra;
    ClipList Sound_Reward_Hints;
    ClipList Sound_Reward_Coins;
    ClipList Sound_Reward_Key;
    ClipList Sound_Use_Coins;
    ClipList Sound_Use_Key;
    ClipList Sound_Use_Hint;
    ClipList Sound_Use_NOHints;
    ClipList Sound_Start_Classic;
    ClipList Sound_Start_Progression;
    ClipList Sound_Start_Event;
    ClipList Sound_LetterSelected;
    ClipList Sound_WordSelectWrong;

    // The list an action plays; nullptr for a value outside the table.
    ClipList* ClipsFor(SoundAction action);

    // Effects. The pitch is drawn in [min, max] and then held to 0..1, so it varies only
    // downwards from the clip as made.
    void PlaySoundAction(SoundAction action, float pitchmin, float pitchmax);
    void PlaySFX(const ClipList& clips, float MinPitch, float MaxPitch);
    void PlaySFX(const platform::AudioClipPtr& clip, float MinPitch, float MaxPitch);
    void OnOpenPopup();
    void OnClosePopup();

    // Cross-fades to a random track of the list over 1 s.
    void PlayMusic(const ClipList& clips);

    // Volumes 0..1 (a value that is not a number is ignored), written to the mixer as Level.
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    // Master to -80 dB, or to +1 dB when unmuting.
    void Mute(bool bMute);
    // Raises the master from silence over about 2.9 s. While muted the fade goes on unheard.
    void StartFadeIn();
    bool IsFadingIn() const { return _fadeIn.IsRunning(); }

    // The device in use: the scene's, or the controller's own null device.
    platform::AudioDevice& ActiveDevice();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Sequence FadeIn();

    std::unique_ptr<platform::NullAudioDevice> _ownDevice;
    std::vector<std::unique_ptr<platform::AudioSource>> _ownSources;
    std::unique_ptr<ZYR::DoubleMusicSource> _ownMusicPlayer;
    platform::RoutineHandle _fadeIn;
};

}  // namespace ZYR
