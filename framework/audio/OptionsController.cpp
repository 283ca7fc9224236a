/*
 * Keeps the options in static fields and copies them between the preference store and the audio
 * controller. A live controller has the final say on volumes: they are read back from it before
 * loading, saving or answering a query. Without one, the static copies stand in, and ApplyTo hands
 * them to the next controller once a load has been done.
 */
#include "framework/audio/OptionsController.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/AudioController.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace ZYR {
namespace {

AudioController* Audio() {
    // Before the main scene there is no audio controller yet, and that is no cause for a warning.
    return AudioController::Exists() ? AudioController::Instance() : nullptr;
}

// A stored value that is not a usable volume (written by hand, or NaN) counts as absent.
float StoredVolume(const platform::PreferenceStore& store, std::string_view key, float fallback) {
    const float stored = store.GetFloat(key, fallback);
    return std::isfinite(stored) ? stored : fallback;
}

}  // namespace

void OptionsController::Init(platform::PreferenceStore& store) {
    _store = &store;
    Load();
}

void OptionsController::Reset() {
    _store = nullptr;
    _loaded = false;
    _language.clear();
    _volumeMusic = 1;
    _volumeSFX = 1;
}

AudioController* OptionsController::Remember() {
    AudioController* audio = Audio();
    if (audio) {
        _volumeMusic = audio->VolumeMusic;
        _volumeSFX = audio->VolumeSFX;
    }
    return audio;
}

void OptionsController::Load() {
    if (!_store) {
        platform::Log::Warning(
            "[OptionsController] Load before Init; keeping the current options.");
        return;
    }
    // Taking the current volumes first makes them the fallback for keys the store lacks.
    AudioController* audio = Remember();
    // A stored 1.5 becomes 1, while a stored NaN or infinity leaves the current volume in place.
    _volumeMusic = std::clamp(StoredVolume(*_store, kVolumeMusicKey, _volumeMusic), 0.0f, 1.0f);
    _volumeSFX = std::clamp(StoredVolume(*_store, kVolumeSFXKey, _volumeSFX), 0.0f, 1.0f);
    _language = _store->GetString(kLanguageKey, "");
    // Must be set before ApplyTo, which does nothing until a load has finished.
    _loaded = true;
    if (audio) ApplyTo(*audio);
}

void OptionsController::ApplyTo(AudioController& audio) {
    if (!_loaded) return;
    audio.SetMusicVolume(_volumeMusic);
    audio.SetSFXVolume(_volumeSFX);
}

void OptionsController::Save() {
    if (!_store) {
        platform::Log::Warning("[OptionsController] Save before Init; nothing written.");
        return;
    }
    Remember();
    // The batch object lives to the end of the function and so spans all three writes.
    auto batch = _store->BeginBatch();
    _store->SetFloat(kVolumeMusicKey, _volumeMusic);
    _store->SetFloat(kVolumeSFXKey, _volumeSFX);
    _store->SetString(kLanguageKey, _language);
}

void OptionsController::SetLanguage(std::string language) {
    _language = std::move(language);
    Save();
}

void OptionsController::SetMusicVolume(float volume) {
    if (AudioController* audio = Audio()) {
        audio->SetMusicVolume(volume);
        // Reads back what the controller kept, so the copy has the same clamping and an ignored
        // NaN changes nothing.
        _volumeMusic = audio->VolumeMusic;
    } else if (!std::isnan(volume)) {
        _volumeMusic = std::clamp(volume, 0.0f, 1.0f);
    }
}

void OptionsController::SetSFXVolume(float volume) {
    if (AudioController* audio = Audio()) {
        audio->SetSFXVolume(volume);
        _volumeSFX = audio->VolumeSFX;
    } else if (!std::isnan(volume)) {
        _volumeSFX = std::clamp(volume, 0.0f, 1.0f);
    }
}

float OptionsController::MusicVolume() {
    Remember();
    return _volumeMusic;
}

float OptionsController::SFXVolume() {
    Remember();
    return _volumeSFX;
}

void OptionsController::OnPauseChanged(bool pause) {
    (void)pause;  // both ways: a resumed app may be killed without another pause
    Save();
}

void OptionsController::OnQuit() {
    Save();
}

void OptionsController::OnServicesDisabled() {
    Save();
}

}  // namespace ZYR
