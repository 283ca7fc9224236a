/*
 * Turns requests for effects, music and volume into calls on an audio device, its mixer and its
 * sources. Awake fills in the parts the scene left unset, Start then silences the master and
 * writes both volumes, and Update drives the device each frame. Effects share one source, while
 * music goes to the cross-fading player. Volumes are kept here as 0..1 and reach the mixer in
 * decibels through Level. Mute and the fade-in both write the master parameter, so the fade checks
 * the Muted flag before each write.
 */
#include "framework/audio/AudioController.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/DoubleMusicSource.h"
#include "framework/audio/OptionsController.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Random.h"

namespace ZYR {
namespace {

constexpr float kSilence = platform::AudioMixer::kSilentDecibels;
constexpr float kUnmuted = 1.0f;      // the master after unmuting: a touch above full level
constexpr float kFadeInRate = 0.35f;  // master volume gained per second of the fade-in

}  // namespace

AudioController::AudioController() = default;
// The header only forward-declares the types held by unique_ptr, so the destructor has to be
// defined here, where they are complete. Members go in reverse order of declaration: the music
// player before the sources it points to, and those before the controller's own device.
AudioController::~AudioController() = default;

float AudioController::Level(float volume) {
    // Volume 1 gives 0 dB and 0.5 gives -20 dB; 0 gives -40 dB, which the next line turns into
    // full silence.
    const float decibels = (1.0f - volume) * -40.0f;
    return decibels <= -40.0f ? kSilence : decibels;
}

platform::AudioDevice& AudioController::ActiveDevice() {
    // Device has to be set before Awake: sources already made from the null device would not move
    // to one set later.
    if (Device) return *Device;
    if (!_ownDevice) _ownDevice = std::make_unique<platform::NullAudioDevice>();
    return *_ownDevice;
}

void AudioController::Awake() {
    SingletonComponent::Awake();
    platform::AudioDevice& device = ActiveDevice();
    auto make = [&](platform::AudioBus bus) {
        // The vector may move its unique_ptrs as it grows, but the sources stay where they are, so
        // the raw pointers handed out remain valid.
        _ownSources.push_back(device.CreateSource(bus));
        return _ownSources.back().get();
    };
    if (!MasterMixer) MasterMixer = &device.Mixer();
    if (!SFXSource) SFXSource = make(platform::AudioBus::Effects);
    if (!DoubleMusicSource) {
        // A source set by the scene becomes the player's first one; the second is made here in
        // either case.
        platform::AudioSource* first = MusicSource ? MusicSource : make(platform::AudioBus::Music);
        platform::AudioSource* second = make(platform::AudioBus::Music);
        _ownMusicPlayer = std::make_unique<ZYR::DoubleMusicSource>(*this, *first, *second);
        DoubleMusicSource = _ownMusicPlayer.get();
    }
    if (!MusicSource) MusicSource = &DoubleMusicSource->Source(0);
    // A controller made after the options were loaded (a later scene) plays at the player's
    // volumes from the start.
    OptionsController::ApplyTo(*this);
}

void AudioController::Start() {
    // The master stays silent until StartFadeIn or an unmute raises it.
    if (MasterMixer) MasterMixer->SetFloat(platform::AudioMixer::kVolumeMaster, kSilence);
    SetMusicVolume(VolumeMusic);
    SetSFXVolume(VolumeSFX);
}

void AudioController::Update() {
    // Unscaled time keeps the device running at normal speed when game time is slowed or stopped.
    ActiveDevice().Update(Time().UnscaledDeltaTime());
}

AudioController::ClipList* AudioController::ClipsFor(SoundAction action) {
    // There is no default case, so a compiler that checks enum switches can point out a new action
    // without a list.
    switch (action) {
        case SoundAction::Button:
            return &Sound_Button;
        case SoundAction::Button_Play:
            return &Sound_PlayButton;
        case SoundAction::WordFound:
            return &Sound_WordFound;
        case SoundAction::Victory:
            return &Sound_Victory;
        case SoundAction::VictoryChallenge:
            return &Sound_VictoryChallenge;
        case SoundAction::Defeat:
            return &Sound_Defeat;
        case SoundAction::RewardChest:
            return &Sound_RewardChest;
        case SoundAction::TimeLow:
            return &Sound_HeartBeat;
        case SoundAction::TimeExtra:
            return &Sound_TimeExtra;
        case SoundAction::Reward_Coins:
            return &Sound_Reward_Coins;
        case SoundAction::Reward_Key:
            return &Sound_Reward_Key;
        case SoundAction::Reward_Hints:
            return &Sound_Reward_Hints;
        case SoundAction::Use_Coins:
            return &Sound_Use_Coins;
        case SoundAction::Use_Key:
            return &Sound_Use_Key;
        case SoundAction::Use_Hint:
            return &Sound_Use_Hint;
        case SoundAction::Use_NOHints:
            return &Sound_Use_NOHints;
        case SoundAction::Start_Classic:
            return &Sound_Start_Classic;
        case SoundAction::Start_Progression:
            return &Sound_Start_Progression;
        case SoundAction::Start_Event:
            return &Sound_Start_Event;
        case SoundAction::LetterSelected:
            return &Sound_LetterSelected;
        case SoundAction::WordSelectWrong:
            return &Sound_WordSelectWrong;
    }
    return nullptr;
}

void AudioController::PlaySoundAction(SoundAction action, float pitchmin, float pitchmax) {
    if (ClipList* clips = ClipsFor(action)) PlaySFX(*clips, pitchmin, pitchmax);
}

void AudioController::PlaySFX(const ClipList& clips, float MinPitch, float MaxPitch) {
    // An empty list would leave nothing to draw from or index.
    if (clips.empty()) return;
    const int pick = platform::Random::Range(0, static_cast<int>(clips.size()));
    PlaySFX(clips[static_cast<size_t>(pick)], MinPitch, MaxPitch);
}

void AudioController::PlaySFX(const platform::AudioClipPtr& clip, float MinPitch, float MaxPitch) {
    if (!SFXSource || !clip) return;
    // With 0.9 to 1.1, a draw of 0.95 is kept and a draw of 1.07 plays at 1.
    const float pitch = std::clamp(platform::Random::Range(MinPitch, MaxPitch), 0.0f, 1.0f);
    SFXSource->SetPitch(pitch);
    SFXSource->PlayOneShot(clip);
}

void AudioController::OnOpenPopup() {
    PlaySFX(PopupOpen, 0.9f, 1.1f);
}

void AudioController::OnClosePopup() {
    PlaySFX(PopupClose, 0.9f, 1.1f);
}

void AudioController::PlayMusic(const ClipList& clips) {
    if (clips.empty() || !DoubleMusicSource) return;
    const int pick = platform::Random::Range(0, static_cast<int>(clips.size()));
    DoubleMusicSource->CrossFade(clips[static_cast<size_t>(pick)], 1.0f, 1.0f, 0.0f);
}

void AudioController::SetMusicVolume(float volume) {
    // A NaN would pass through clamp unchanged, because its comparisons are false, and end up in
    // the stored volume.
    if (std::isnan(volume)) return;
    VolumeMusic = std::clamp(volume, 0.0f, 1.0f);
    if (MasterMixer) MasterMixer->SetFloat(platform::AudioMixer::kVolumeMusic, Level(VolumeMusic));
}

void AudioController::SetSFXVolume(float volume) {
    if (std::isnan(volume)) return;
    VolumeSFX = std::clamp(volume, 0.0f, 1.0f);
    if (MasterMixer) MasterMixer->SetFloat(platform::AudioMixer::kVolumeSFX, Level(VolumeSFX));
}

void AudioController::Mute(bool bMute) {
    // A running fade reads this flag at its next step. After unmuting, that step replaces the
    // level written below with the fade's own.
    Muted = bMute;
    if (MasterMixer)
        MasterMixer->SetFloat(platform::AudioMixer::kVolumeMaster, bMute ? kSilence : kUnmuted);
}

void AudioController::StartFadeIn() {
    // Stopping the earlier fade keeps two routines from writing the master in turn; the new one
    // begins again from silence.
    _fadeIn.Stop();
    _fadeIn = StartCoroutine(FadeIn());
}

platform::Sequence AudioController::FadeIn() {
    float v = 0;
    while (v < 1) {
        // A player who muted keeps silence; the fade carries on unheard and is heard again
        // from where it stands once unmuted.
        if (MasterMixer && !Muted)
            MasterMixer->SetFloat(platform::AudioMixer::kVolumeMaster, Level(v));
        v += Time().DeltaTime() * kFadeInRate;
        co_await platform::NextFrame();
    }
}

}  // namespace ZYR
