#pragma once
// The keeper of the player's options: the music and effects volumes (held by the audio
// controller) and a language code. Init loads them from the preference store and applies the
// volumes; they are written back on every pause or resume, at quit, when the services component
// is disabled and whenever the language is set.
//
// It also remembers the volumes itself: an audio controller that comes alive after Init (in a
// scene loaded later) takes them at its Awake, and a save made while no audio controller exists
// writes the player's values, not the defaults.
#include <string>
#include <string_view>

namespace platform {
class PreferenceStore;
}

namespace ZYR {

class AudioController;

class OptionsController {
public:
    static constexpr std::string_view kVolumeMusicKey = "VolumeMusic";
    static constexpr std::string_view kVolumeSFXKey = "VolumeSFX";
    static constexpr std::string_view kLanguageKey = "_language";

    // Keeps the store (it must outlive every later call, or be dropped with Reset) and loads.
    static void Init(platform::PreferenceStore& store);
    // Forgets the store and the options, as before Init (tests, and an app that closes its store).
    static void Reset();

    static const std::string& Language() { return _language; }
    // Saves all options at once.
    static void SetLanguage(std::string language);

    static void SetMusicVolume(float volume);
    static void SetSFXVolume(float volume);
    static float MusicVolume();
    static float SFXVolume();

    static void OnPauseChanged(bool pause);
    static void OnQuit();
    static void OnServicesDisabled();

    static void Load();
    static void Save();
    // Gives a newly made audio controller the loaded volumes; nothing before Init.
    static void ApplyTo(AudioController& audio);

private:
    // Takes the volumes from the audio controller, when there is one, and returns it.
    static AudioController* Remember();

    static inline platform::PreferenceStore* _store = nullptr;
    static inline std::string _language;
    static inline float _volumeMusic = 1;
    static inline float _volumeSFX = 1;
    static inline bool _loaded = false;
};

}  // namespace ZYR
