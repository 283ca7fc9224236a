/*
 * Drives the audio controller, its two-source music player, the AudioPlayer component and the
 * sound bank without sound hardware, by reading back what reaches a NullAudioDevice. Most tests
 * make a controller, advance the engine in frames of 1/60 s and then inspect the mixer writes, the
 * list of played clips or the volumes of the two music sources. Random draws are scripted, so
 * pitch and choice of clip are exact. The last two tests look at the bank itself: its samples, and
 * whether it fills the controller's lists.
 */
#include "framework/audio/AudioController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "framework/audio/AudioPlayer.h"
#include "framework/audio/DoubleMusicSource.h"
#include "framework/audio/SoundBank.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::NullAudioDevice;
using ZYR::AudioController;
using ZYR::AudioPlayer;
using ZYR::SoundBank;
using Action = AudioController::SoundAction;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each call makes a new clip, so two clips of one name are still different pointers. Tests that
// play the same track again keep one list and pass it twice.
AudioClipPtr Clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, std::vector<float>(4410, 0.2f));
}

// Value() gives `value`; Range(min, max) gives min + pick.
class ScriptedRandom : public platform::RandomSource {
public:
    float value = 0.5f;
    int pick = 0;
    int Range(int minInclusive, int maxExclusive) override {
        // The result stays inside the range whatever pick is: Range(0, 1) with a pick of 2 gives
        // 0. The inner max keeps the upper bound from falling below the lower one for an empty
        // range, which std::clamp does not allow.
        return std::clamp(minInclusive + pick, minInclusive,
                          std::max(minInclusive, maxExclusive - 1));
    }
    float Value() override { return value; }
};

class AudioControllerTest : public ::testing::Test {
protected:
    AudioControllerTest() : _random(_draws) {}

    // A controller on the test's null device, set up as a scene builder would.
    AudioController& MakeController(std::function<void(AudioController&)> setup = {}) {
        // The scene is made on the first call; if one is already active, the controller goes into
        // that.
        auto& scene = engine.ActiveScene() ? *engine.ActiveScene() : engine.CreateScene("Main");
        AudioController* made = nullptr;
        scene.Root().Instantiate(
            [&](platform::SceneObject& o) {
                made = &o.AddComponent<AudioController>();
                // The device is set while the object is still being built, because a controller
                // left without one makes a null device of its own, and the test would then read an
                // empty history.
                made->Device = &device;
                if (setup) setup(*made);
            },
            "Audio");
        return *made;
    }

    // Gives the whole history of one mixer parameter in the order written, so a test can follow a
    // fade step by step; Current() gives just the value it has now.
    std::vector<float> Writes(const std::string& name) const {
        std::vector<float> out;
        for (const auto& w : device.MixerWrites()) {
            if (w.name == name) out.push_back(w.decibels);
        }
        return out;
    }
    float Current(const std::string& name) {
        // Starts as not-a-number, which fails every equality and ordering check, so a parameter
        // that GetFloat does not fill in cannot pass for a level.
        float value = std::numeric_limits<float>::quiet_NaN();
        device.Mixer().GetFloat(name, value);
        return value;
    }
    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> out;
        for (const auto& p : device.Played())
            out.push_back(p.clip->Name());
        return out;
    }

    // Declared before _random, which is constructed from it and is destroyed first.
    ScriptedRandom _draws;
    platform::ScopedRandomSource _random;
    // Declared before the engine, so it outlives the controllers that hold a pointer to it.
    NullAudioDevice device;
    platform::Engine engine;
};

}  // namespace

TEST_F(AudioControllerTest, FirstFrameSilencesTheMasterAndWritesBothVolumes) {
    MakeController([](AudioController& a) {
        a.VolumeMusic = 0.5f;
        a.VolumeSFX = 1.5f;
    });
    engine.Run(1, kFrame);
    EXPECT_EQ(Current("VolumeMaster"), -80);
    EXPECT_FLOAT_EQ(Current("VolumeMusic"), -20);
    EXPECT_FLOAT_EQ(Current("VolumeSFX"), 0);
    EXPECT_EQ(AudioController::Instance()->VolumeSFX, 1);
}

TEST_F(AudioControllerTest, VolumesAreHeldToZeroToOneAndWrittenAsLevels) {
    AudioController& audio = MakeController();
    struct Case {
        float volume;
        float stored;
        float decibels;
    };
    // Above zero the expected level is 40 * (volume - 1): 0.5 gives -20 and 0.001 gives -39.96.
    // Zero is a case of its own at -80, not the -40 that line would reach. Volumes outside 0 to 1
    // are stored as the nearer end and give that end's level.
    const Case cases[] = {
        {0, 0, -80},  {0.001f, 0.001f, -39.96f}, {0.5f, 0.5f, -20}, {1, 1, 0}, {1.5f, 1, 0},
        {-2, 0, -80}, {0.999f, 0.999f, -0.04f}};
    for (const Case& c : cases) {
        audio.SetMusicVolume(c.volume);
        audio.SetSFXVolume(c.volume);
        EXPECT_FLOAT_EQ(audio.VolumeMusic, c.stored) << c.volume;
        EXPECT_FLOAT_EQ(audio.VolumeSFX, c.stored) << c.volume;
        EXPECT_NEAR(Current("VolumeMusic"), c.decibels, 1e-4f) << c.volume;
        EXPECT_NEAR(Current("VolumeSFX"), c.decibels, 1e-4f) << c.volume;
    }
    // A value that is not a number keeps the last volume.
    audio.SetMusicVolume(std::numeric_limits<float>::quiet_NaN());
    // 0.999 is what the last row of the table left behind.
    EXPECT_FLOAT_EQ(audio.VolumeMusic, 0.999f);
}

TEST_F(AudioControllerTest, FadeInRisesFromSilenceToJustUnderFullLevelAndStops) {
    AudioController& audio = MakeController();
    engine.Run(1, kFrame);
    // Drops the writes of the first frame, so that the front of the history below belongs to the
    // fade.
    device.ClearHistory();
    audio.StartFadeIn();
    engine.RunFor(3.5, kFrame);
    EXPECT_FALSE(audio.IsFadingIn());

    const auto writes = Writes("VolumeMaster");
    ASSERT_GT(writes.size(), 100u);
    EXPECT_EQ(writes.front(), -80);
    // The comparison begins with the third write, so the first two may both be silence; from there
    // each must be louder than the one before.
    for (size_t i = 2; i < writes.size(); ++i)
        ASSERT_GT(writes[i], writes[i - 1]) << i;
    // The fade gains 0.35 per second, about 0.0058 a frame, so it takes some 171 frames or 2.9 s
    // and is over within the 3.5 s run. The last write must lie within two steps of full level,
    // which is about -0.47 dB, yet stay below 0.
    const float step = kFrame * 0.35f;
    EXPECT_LT(writes.back(), 0);
    EXPECT_GT(writes.back(), AudioController::Level(1 - 2 * step));
    // About 1 / 0.35 s of frames, one write each.
    EXPECT_NEAR(static_cast<float>(writes.size()), 1 / step, 2);

    engine.RunFor(1.0, kFrame);
    // A finished fade must stop writing, or it would overrule later changes to the master level.
    EXPECT_EQ(Writes("VolumeMaster").size(), writes.size());
}

TEST_F(AudioControllerTest, MuteSilencesAndUnmuteWritesPlusOneEvenDuringTheFade) {
    AudioController& audio = MakeController();
    engine.Run(1, kFrame);
    audio.Mute(false);
    EXPECT_EQ(Current("VolumeMaster"), 1);

    audio.StartFadeIn();
    engine.RunFor(0.5, kFrame);
    audio.Mute(true);
    EXPECT_TRUE(audio.Muted);
    engine.RunFor(1.0, kFrame);
    EXPECT_EQ(Current("VolumeMaster"), -80);  // the fade does not undo the player's mute
    audio.Mute(false);
    EXPECT_EQ(Current("VolumeMaster"), 1);
    // One frame is enough for the running fade to replace the +1 with its own level. It has had
    // 0.5 s before the mute and 1 s during it, so it stands near 0.525, or -19 dB, just above
    // Level(0.5) = -20. Had it paused while muted, it would be near 0.175.
    engine.Run(1, kFrame);
    // The fade goes on from where it got to: past 1.5 s of 2.9.
    EXPECT_GT(Current("VolumeMaster"), AudioController::Level(0.5f));
    EXPECT_LT(Current("VolumeMaster"), 0);
}

TEST_F(AudioControllerTest, EffectPitchIsDrawnThenHeldToAtMostOne) {
    AudioController& audio = MakeController();
    struct Case {
        float draw;
        float min;
        float max;
        float pitch;
    };
    // The pitch is min + draw * (max - min), then held to 0 to 1. A draw of 0.25 between 0.9 and
    // 1.1 gives 0.95; a draw of 1 gives 1.1, held to 1; the last row gives -0.75, held to 0.
    const Case cases[] = {{0, 0.9f, 1.1f, 0.9f}, {0.25f, 0.9f, 1.1f, 0.95f}, {0.5f, 0.9f, 1.1f, 1},
                          {1, 0.9f, 1.1f, 1},    {1, 0.85f, 1.15f, 1},       {0.5f, -1, -0.5f, 0}};
    for (const Case& c : cases) {
        _draws.value = c.draw;
        audio.PlaySFX(Clip("Tap"), c.min, c.max);
        ASSERT_FALSE(device.Played().empty());
        EXPECT_FLOAT_EQ(device.Played().back().pitch, c.pitch) << c.draw << " " << c.min;
        EXPECT_TRUE(device.Played().back().oneShot);
        EXPECT_EQ(device.Played().back().bus, platform::AudioBus::Effects);
    }
}

TEST_F(AudioControllerTest, EveryActionPlaysItsOwnList) {
    using List = AudioController::ClipList AudioController::*;
    // The expected pairing is written out in full, with pointers to members so that one loop can
    // fill the lists and another can check them. A new action needs a row here.
    const std::pair<Action, List> table[] = {
        {Action::Button, &AudioController::Sound_Button},
        {Action::Button_Play, &AudioController::Sound_PlayButton},
        {Action::WordFound, &AudioController::Sound_WordFound},
        {Action::Victory, &AudioController::Sound_Victory},
        {Action::VictoryChallenge, &AudioController::Sound_VictoryChallenge},
        {Action::Defeat, &AudioController::Sound_Defeat},
        {Action::RewardChest, &AudioController::Sound_RewardChest},
        {Action::TimeLow, &AudioController::Sound_HeartBeat},
        {Action::TimeExtra, &AudioController::Sound_TimeExtra},
        {Action::Reward_Coins, &AudioController::Sound_Reward_Coins},
        {Action::Reward_Key, &AudioController::Sound_Reward_Key},
        {Action::Reward_Hints, &AudioController::Sound_Reward_Hints},
        {Action::Use_Coins, &AudioController::Sound_Use_Coins},
        {Action::Use_Key, &AudioController::Sound_Use_Key},
        {Action::Use_Hint, &AudioController::Sound_Use_Hint},
        {Action::Use_NOHints, &AudioController::Sound_Use_NOHints},
        {Action::Start_Classic, &AudioController::Sound_Start_Classic},
        {Action::Start_Progression, &AudioController::Sound_Start_Progression},
        {Action::Start_Event, &AudioController::Sound_Start_Event},
        {Action::LetterSelected, &AudioController::Sound_LetterSelected},
        {Action::WordSelectWrong, &AudioController::Sound_WordSelectWrong},
    };
    AudioController& audio = MakeController();
    // Every list is filled before anything is played, each with a clip named after its action's
    // number, so an action wired to the wrong list plays a wrong clip and not just silence.
    for (const auto& [action, list] : table)
        audio.*list = {Clip("list" + std::to_string(static_cast<int>(action)))};
    for (const auto& [action, list] : table) {
        audio.PlaySoundAction(action, 1, 1);
        ASSERT_FALSE(device.Played().empty());
        EXPECT_EQ(device.Played().back().clip, (audio.*list)[0]) << static_cast<int>(action);
    }
    // Index 7 is the eighth row, TimeLow. The name also pins that action's numeric value to 7.
    EXPECT_EQ(device.Played()[7].clip->Name(), "list7");  // the heartbeat list

    device.ClearHistory();
    // The values just outside the range 0 to 20 have no list, and playing them must do nothing.
    audio.PlaySoundAction(static_cast<Action>(21), 1, 1);
    audio.PlaySoundAction(static_cast<Action>(-1), 1, 1);
    EXPECT_TRUE(device.Played().empty());
}

TEST_F(AudioControllerTest, AListPlaysOneClipOfItsDrawAndNothingWhenEmptyOrWithoutASource) {
    AudioController& audio = MakeController();
    const AudioController::ClipList clips = {Clip("a"), Clip("b"), Clip("c")};
    // With three clips a pick of 2 takes the last one, c, and a pick of 0 takes a.
    _draws.pick = 2;
    audio.PlaySFX(clips, 1, 1);
    _draws.pick = 0;
    audio.PlaySFX(clips, 1, 1);
    EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"c", "a"}));

    device.ClearHistory();
    audio.PlaySFX(AudioController::ClipList{}, 1, 1);
    // A list that holds just a null clip counts as having nothing to play.
    audio.PlaySFX(AudioController::ClipList{nullptr}, 1, 1);
    // From here the clips are good and the source alone is missing, so the calls must return
    // without using it.
    audio.SFXSource = nullptr;
    audio.PlaySFX(clips, 1, 1);
    audio.OnOpenPopup();
    EXPECT_TRUE(device.Played().empty());
}

TEST_F(AudioControllerTest, PopupsPlayTheirOwnSoundsWithAGentlePitch) {
    AudioController& audio = MakeController([](AudioController& a) {
        a.PopupOpen = {Clip("open")};
        a.PopupClose = {Clip("close")};
    });
    // A draw of 0 gives the low end of the pitch range, so the 0.9 below is the minimum the popups
    // use.
    _draws.value = 0;
    audio.OnOpenPopup();
    audio.OnClosePopup();
    EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"open", "close"}));
    EXPECT_FLOAT_EQ(device.Played()[0].pitch, 0.9f);
}

TEST_F(AudioControllerTest, OneTrackCrossFadesOntoTheOtherSourceOnceThenStays) {
    AudioController& audio = MakeController();
    auto& music = *audio.DoubleMusicSource;
    auto& a = music.Source(0);
    auto& b = music.Source(1);
    const AudioController::ClipList track = {Clip("Tune")};

    audio.PlayMusic(track);
    EXPECT_EQ(a.Clip(), track[0]);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(a.Loop());
    EXPECT_EQ(a.Volume(), 0);
    // The fade lasts about a second: half way the volume is near 0.5, and by 1.1 s it has reached
    // its target and stopped.
    engine.RunFor(0.5, kFrame);
    EXPECT_NEAR(a.Volume(), 0.5f, 0.02f);
    engine.RunFor(0.6, kFrame);
    EXPECT_EQ(a.Volume(), 1);
    EXPECT_FALSE(music.IsFading(0));

    // The second call for the same track is still carried out: the clip starts on b and rises
    // while a falls.
    audio.PlayMusic(track);
    EXPECT_EQ(b.Clip(), track[0]);
    engine.RunFor(0.5, kFrame);
    EXPECT_NEAR(a.Volume() + b.Volume(), 1, 0.03f);  // a linear cross-fade
    engine.RunFor(0.6, kFrame);
    EXPECT_EQ(a.Volume(), 0);
    EXPECT_EQ(b.Volume(), 1);
    EXPECT_TRUE(a.IsPlaying());  // the faded source plays on, unheard

    // Both sources now hold the track, so a third call must add nothing to the list of played
    // clips and move neither volume.
    const size_t played = device.Played().size();
    audio.PlayMusic(track);
    engine.RunFor(1.1, kFrame);
    EXPECT_EQ(device.Played().size(), played);
    EXPECT_EQ(a.Volume(), 0);
    EXPECT_EQ(b.Volume(), 1);
    // The next source is a, the silent one, although b is being heard. MusicSource names that same
    // source, so it is not a guide to what is audible.
    EXPECT_EQ(&music.Next(), &a);
    EXPECT_EQ(audio.MusicSource, &a);
}

TEST_F(AudioControllerTest, ReturningToThePreviousTrackBringsItBack) {
    AudioController& audio = MakeController();
    auto& music = *audio.DoubleMusicSource;
    const AudioController::ClipList first = {Clip("First")};
    const AudioController::ClipList second = {Clip("Second")};
    audio.PlayMusic(first);
    engine.RunFor(1.1, kFrame);
    audio.PlayMusic(second);
    engine.RunFor(1.1, kFrame);
    // Source 0 still holds the first track here, faded out to 0. Having the clip is therefore not
    // enough to treat the track as current; the call must raise it again and fade the second one
    // out.
    audio.PlayMusic(first);
    engine.RunFor(1.1, kFrame);
    EXPECT_EQ(music.Source(0).Clip(), first[0]);
    EXPECT_EQ(music.Source(0).Volume(), 1);
    EXPECT_EQ(music.Source(1).Volume(), 0);
}

TEST_F(AudioControllerTest, ADelayedCrossFadeWaitsItsGameTime) {
    AudioController& audio = MakeController();
    auto& music = *audio.DoubleMusicSource;
    // The numbers are the target volume, the fade time and the delay in seconds. The checks fall
    // at 1.9 s and 2.05 s of engine time, on either side of the 2 s delay.
    music.CrossFade(Clip("Later"), 0.8f, 0, 2);
    engine.RunFor(1.9, kFrame);
    EXPECT_FALSE(music.Source(0).IsPlaying());
    engine.RunFor(0.15, kFrame);
    EXPECT_TRUE(music.Source(0).IsPlaying());
    EXPECT_FLOAT_EQ(music.Source(0).Volume(), 0.8f);  // no fade time: at once
}

TEST_F(AudioControllerTest, WithoutAMixerVolumesAreStillStoredAndNothingBreaks) {
    AudioController& audio = MakeController();
    // Awake fills in the device's mixer when the builder set none; take it away.
    audio.MasterMixer = nullptr;
    // The mixer has to be gone before this first frame, since the frame writes the master and both
    // volumes and the history could not be empty afterwards.
    engine.Run(1, kFrame);
    audio.SetMusicVolume(0.3f);
    audio.Mute(true);
    audio.StartFadeIn();
    // Long enough for the whole fade of about 2.9 s, so each of its steps runs without a mixer.
    engine.RunFor(3.0, kFrame);
    EXPECT_FLOAT_EQ(audio.VolumeMusic, 0.3f);
    EXPECT_TRUE(device.MixerWrites().empty());
}

TEST_F(AudioControllerTest, WithoutADeviceItPlaysIntoItsOwnNullDevice) {
    // Built by hand, because MakeController would set the test's device.
    auto& scene = engine.CreateScene("Main");
    auto& audio = scene.Root().CreateChild("Audio").AddComponent<AudioController>();
    audio.PlaySFX(Clip("Tap"), 1, 1);
    // The cast gives null if the fallback is another kind of device, and the assertion stops the
    // test before it is used.
    auto* own = dynamic_cast<NullAudioDevice*>(&audio.ActiveDevice());
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->Played().size(), 1u);
    EXPECT_EQ(own->SourceCount(), 3u);  // effects and two music sources
    EXPECT_TRUE(device.Played().empty());
}

TEST_F(AudioControllerTest, AudioPlayerPlaysAfterItsDelayAndNotAtAllWhenNotOnAwake) {
    struct Case {
        bool playOnAwake;
        float delay;
    };
    for (const Case c : {Case{true, 2}, Case{true, 0}, Case{false, 0}}) {
        // Each case has its own device and engine, so nothing played in one is counted in the
        // next. The device comes first so that it outlives the engine.
        NullAudioDevice sound;
        platform::Engine scoped;
        auto& scene = scoped.CreateScene("Main");
        scene.Root().Instantiate(
            [&](platform::SceneObject& o) { o.AddComponent<AudioController>().Device = &sound; },
            "Audio");
        scene.Root().Instantiate(
            [&](platform::SceneObject& o) {
                auto& player = o.AddComponent<AudioPlayer>();
                player.audioClipsSFX = {Clip("Whoosh")};
                player.audioClipsMusic = {Clip("Theme")};
                player.PlayOnAwake = c.playOnAwake;
                player.Delay = c.delay;
            },
            "Player");
        if (c.delay > 0) {
            // Stops 0.1 s short of the delay. The 0.2 s run that follows ends 0.1 s past it, so
            // the sounds must start within that window; a case without delay gets just the second
            // run.
            scoped.RunFor(c.delay - 0.1, kFrame);
            EXPECT_TRUE(sound.Played().empty());
        }
        scoped.RunFor(0.2, kFrame);
        std::vector<std::string> names;
        for (const auto& p : sound.Played())
            names.push_back(p.clip->Name());
        // The order matters: the effect is played before the music.
        const std::vector<std::string> expected = c.playOnAwake
                                                      ? std::vector<std::string>{"Whoosh", "Theme"}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(names, expected) << c.playOnAwake << " " << c.delay;
    }
}

TEST_F(AudioControllerTest, ForcePlayRestartsATrackTheMusicPlayerWouldKeep) {
    AudioController& audio = MakeController();
    const AudioController::ClipList track = {Clip("Theme")};
    audio.PlayMusic(track);
    // Two calls put the track on both music sources, the state in which a further plain request is
    // ignored and which ForcePlay has to override.
    audio.PlayMusic(track);
    engine.RunFor(1.1, kFrame);
    const size_t before = device.Played().size();

    AudioPlayer* made = nullptr;
    engine.ActiveScene()->Root().Instantiate(
        [&](platform::SceneObject& o) {
            made = &o.AddComponent<AudioPlayer>();
            // With this off, nothing starts by itself, so each change in the count below comes
            // from a StartSounds call.
            made->PlayOnAwake = false;
            made->audioClipsMusic = track;
        },
        "Player");
    AudioPlayer& player = *made;
    player.StartSounds();  // without ForcePlay: the track is already heard
    EXPECT_EQ(device.Played().size(), before);

    player.ForcePlay = true;
    player.StartSounds();
    ASSERT_EQ(device.Played().size(), before + 1);
    // The restart goes to the source that MusicSource names, and that source must then fade up to
    // full volume.
    EXPECT_EQ(device.Played().back().source, audio.MusicSource);
    engine.RunFor(1.1, kFrame);
    EXPECT_EQ(audio.MusicSource->Volume(), 1);
}

TEST(SoundBankTest, EveryClipIsShortCleanAndAtAGentleLevel) {
    const SoundBank& bank = SoundBank::Shared();
    std::set<std::string> names;
    for (const AudioClipPtr& clip : bank.All()) {
        ASSERT_NE(clip, nullptr);
        const auto& s = clip->Samples();
        ASSERT_FALSE(s.empty()) << clip->Name();
        // insert reports false for a name already in the set, so this fails when two clips share a
        // name.
        EXPECT_TRUE(names.insert(clip->Name()).second) << clip->Name();
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3f) << clip->Name();
        EXPECT_LE(peak, 0.8f) << clip->Name();
        // Music is recognised by being one of the bank's two music clips. It is held to the loop
        // rules, and every other clip to those for short effects.
        const bool music = clip == bank.Music()[0] || clip == bank.Music()[1];
        if (music) {
            EXPECT_GE(clip->Length(), 8.0) << clip->Name();
            // Seamless: across the loop point the wave bends no more sharply than anywhere
            // inside it (a seam would show as a kink far beyond any in the music).
            auto bend = [&](size_t a, size_t b, size_t c) {
                // The second difference: 0 when three samples lie on a straight line, as 0.1, 0.2,
                // 0.3 do, and larger the sharper the turn; 0.1, 0.2, 0.1 gives 0.2.
                return std::abs(s[a] - 2 * s[b] + s[c]);
            };
            float sharpest = 0;
            for (size_t i = 2; i < s.size(); ++i)
                sharpest = std::max(sharpest, bend(i - 2, i - 1, i));
            // Two triples span the loop point: the last two samples with the first, and the last
            // with the first two. Each is compared with the sharpest bend within the clip, so the
            // limit follows the music and needs no fixed threshold.
            const size_t n = s.size();
            EXPECT_LE(bend(n - 2, n - 1, 0), sharpest) << clip->Name();
            EXPECT_LE(bend(n - 1, 0, 1), sharpest) << clip->Name();
        } else {
            EXPECT_LE(clip->Length(), 2.0) << clip->Name();
            EXPECT_LT(std::abs(s.front()), 0.02f) << clip->Name();  // no click at the start
            EXPECT_LT(std::abs(s.back()), 0.02f) << clip->Name();   // nor at the end
        }
    }
}

TEST(SoundBankTest, AssignToGivesEveryActionAndPopupASound) {
    platform::Engine engine;
    auto& audio =
        engine.CreateScene("Main").Root().CreateChild("Audio").AddComponent<AudioController>();
    SoundBank::Shared().AssignTo(audio);
    // The actions are numbered 0 to 20. One added beyond that is not covered until this bound is
    // raised.
    for (int a = 0; a <= 20; ++a) {
        const auto* clips = audio.ClipsFor(static_cast<Action>(a));
        ASSERT_NE(clips, nullptr);
        EXPECT_FALSE(clips->empty()) << a;
    }
    // The lists are compared by clip pointer, so they must hold the shared bank's own clips, not
    // copies of them.
    EXPECT_EQ(audio.PopupOpen, AudioController::ClipList{SoundBank::Shared().PopupOpen});
    EXPECT_EQ(audio.Sound_HeartBeat, AudioController::ClipList{SoundBank::Shared().HeartBeat});
}
