/*
 * Runs OptionsController, whose calls are all static, against a PreferenceStore in a temporary
 * folder and an AudioController in a scene. A test opens a launch, may seed the store or the
 * controller, calls Init and then one of the saving calls, and reads the result from the other
 * side. Since the static state outlives each test, it has to be reset before the store and the
 * engine it works with are destroyed.
 */
#include "framework/audio/OptionsController.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "framework/audio/AudioController.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

using ZYR::AudioController;
using ZYR::OptionsController;

namespace {

// One launch of the app: a store over the test's folder and a scene with the audio controller.
class OptionsControllerTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the static controller has let go of the store and
    // the scene by then.
    ~OptionsControllerTest() override {
        OptionsController::Reset();
        Close();
    }

    // Closing first makes a second call a restart: the store and scene are new, but prefs.sqlite
    // stays in the folder and keeps its values. With withAudio false, audio stays null until
    // AddAudio is called.
    void Open(bool withAudio = true) {
        Close();
        store = std::make_unique<platform::PreferenceStore>(folder.Path() / "prefs.sqlite");
        engine = std::make_unique<platform::Engine>();
        auto& scene = engine->CreateScene("Main");
        if (withAudio) AddAudio(scene.Root());
    }
    void AddAudio(platform::SceneObject& parent) {
        audio = &parent.CreateChild("Audio").AddComponent<AudioController>();
    }
    // Reset comes first because Init handed the controller a reference to the store; audio is
    // cleared before the engine that owns the component goes.
    void Close() {
        OptionsController::Reset();
        audio = nullptr;
        engine.reset();
        store.reset();
    }

    // Declared first and so destroyed last, after the store whose file lies in it.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::PreferenceStore> store;
    std::unique_ptr<platform::Engine> engine;
    AudioController* audio = nullptr;
};

}  // namespace

TEST_F(OptionsControllerTest, AFirstStartKeepsTheControllerVolumesAndStoresThemAtThePause) {
    Open();
    audio->VolumeMusic = 0.6f;
    audio->VolumeSFX = 0.3f;
    OptionsController::Init(*store);
    EXPECT_FLOAT_EQ(audio->VolumeMusic, 0.6f);
    EXPECT_FLOAT_EQ(audio->VolumeSFX, 0.3f);
    // Init by itself writes no defaults; the first saving call does.
    EXPECT_FALSE(store->HasKey("VolumeMusic"));

    OptionsController::OnPauseChanged(true);
    EXPECT_FLOAT_EQ(store->GetFloat("VolumeMusic"), 0.6f);
    EXPECT_FLOAT_EQ(store->GetFloat("VolumeSFX"), 0.3f);
    EXPECT_TRUE(store->HasKey("_language"));
    // A missing key would give the fallback "none", so this passes on a stored value alone.
    EXPECT_EQ(store->GetString("_language", "none"), "");
}

TEST_F(OptionsControllerTest, StoredVolumesReachTheControllerAndItsMixer) {
    Open();
    store->SetFloat("VolumeMusic", 0.25f);
    // Zero is a valid stored volume and must not be taken for a missing one.
    store->SetFloat("VolumeSFX", 0);
    store->SetString("_language", "es");
    OptionsController::Init(*store);
    EXPECT_FLOAT_EQ(audio->VolumeMusic, 0.25f);
    EXPECT_FLOAT_EQ(audio->VolumeSFX, 0);
    EXPECT_EQ(OptionsController::Language(), "es");
    float decibels = 0;
    ASSERT_TRUE(audio->ActiveDevice().Mixer().GetFloat("VolumeMusic", decibels));
    // The usual 20*log10(0.25) would be about -12 dB, so -30 pins the mapping the audio code uses
    // itself.
    EXPECT_FLOAT_EQ(decibels, -30);
}

TEST_F(OptionsControllerTest, VolumesSetThroughTheOptionsSurviveARestartAfterEverySavingMoment) {
    // Each entry pairs a label for failure messages with one call that must save by itself;
    // leaving a pause counts as much as entering it.
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"pause", [] { OptionsController::OnPauseChanged(true); }},
        {"resume", [] { OptionsController::OnPauseChanged(false); }},
        {"quit", [] { OptionsController::OnQuit(); }},
        {"services disabled", [] { OptionsController::OnServicesDisabled(); }},
    };
    for (const auto& [name, save] : moments) {
        Open();
        // The folder is shared by all rounds. Without this, values saved in an earlier round would
        // let a later one pass even if its call saved nothing.
        store->DeleteAll();
        OptionsController::Init(*store);
        OptionsController::SetMusicVolume(0.2f);
        // Above the range, so it is held to 1 before it is saved.
        OptionsController::SetSFXVolume(1.7f);
        save();

        // Brings a new store object and a new AudioController, so 0.2 can reach the controller
        // only through the file.
        Open();
        OptionsController::Init(*store);
        EXPECT_FLOAT_EQ(audio->VolumeMusic, 0.2f) << name;
        EXPECT_FLOAT_EQ(audio->VolumeSFX, 1) << name;
    }
}

TEST_F(OptionsControllerTest, SettingTheLanguageSavesEveryOption) {
    Open();
    OptionsController::Init(*store);
    audio->SetMusicVolume(0.4f);  // changed in the controller, not yet saved
    OptionsController::SetLanguage("fr");
    EXPECT_EQ(store->GetString("_language"), "fr");
    // Neither volume went through OptionsController: 0.4 is read from the audio controller at the
    // moment of saving, and 1 is what SFX holds after Init on an empty store.
    EXPECT_FLOAT_EQ(store->GetFloat("VolumeMusic"), 0.4f);
    EXPECT_FLOAT_EQ(store->GetFloat("VolumeSFX"), 1);
}

TEST_F(OptionsControllerTest, WithoutAnAudioControllerTheStoredVolumesAreNotOverwritten) {
    Open(false);
    store->SetFloat("VolumeMusic", 0.1f);
    store->SetFloat("VolumeSFX", 0.9f);
    OptionsController::Init(*store);
    // A save with no controller has no current volumes to write and must leave the stored ones
    // alone.
    OptionsController::OnPauseChanged(true);
    EXPECT_FLOAT_EQ(store->GetFloat("VolumeMusic"), 0.1f);
    EXPECT_FLOAT_EQ(store->GetFloat("VolumeSFX"), 0.9f);

    // A controller that comes with a later scene plays at the player's volumes.
    AddAudio(engine->CreateScene("Later").Root());
    // No second Init and no frame lies between, so the volumes are applied as the component is
    // added.
    EXPECT_FLOAT_EQ(audio->VolumeMusic, 0.1f);
    EXPECT_FLOAT_EQ(audio->VolumeSFX, 0.9f);
    OptionsController::OnQuit();
    EXPECT_FLOAT_EQ(store->GetFloat("VolumeMusic"), 0.1f);
}

TEST_F(OptionsControllerTest, UnusableStoredVolumesFallBackOrAreHeld) {
    Open();
    audio->VolumeMusic = 0.7f;
    // The two bad values are treated differently: NaN has no nearest valid volume, so the
    // controller keeps its 0.7, while 5 is held to 1.
    store->SetFloat("VolumeMusic", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("VolumeSFX", 5);
    OptionsController::Init(*store);
    EXPECT_FLOAT_EQ(audio->VolumeMusic, 0.7f);
    EXPECT_FLOAT_EQ(audio->VolumeSFX, 1);
}

TEST_F(OptionsControllerTest, BeforeInitNothingIsWritten) {
    Open();
    // The store is open but was not passed to Init, so the call has nowhere to write and must
    // simply return.
    OptionsController::OnQuit();
    EXPECT_FALSE(store->HasKey("VolumeMusic"));
}
