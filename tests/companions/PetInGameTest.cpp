// The pet in the whole game: the real scene, the real session and its events, on the virtual
// clock.
#include <gtest/gtest.h>

#include <cmath>

#include "companions/PetAnimator.h"
#include "companions/PetController.h"
#include "platform/core/Random.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/Path.h"
#include "platform/scene/PathMover.h"
#include "scene/PetPose.h"
#include "scene/PetScenery.h"
#include "scene/PlayerKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using companions::PetAnimator;
using platform::Vec2;

// Every draw of the game and the pet at 0.3: right letters make the pet jump.
class LowDraws : public platform::RandomSource {
public:
    int Range(int minInclusive, int /*maxExclusive*/) override { return minInclusive; }
    float Value() override { return 0.3f; }
};

class PetInGameTest : public testing_support::GameFixture {
protected:
    companions::PetController& Pet() {
        return *Engine().Find("Main/Pet")->GetComponent<companions::PetController>();
    }
    PetAnimator& Animator() { return *Engine().Find("Main/Pet/Body")->GetComponent<PetAnimator>(); }
    platform::PathMover& Mover() {
        return *Engine().Find("Main/Pet")->GetComponent<platform::PathMover>();
    }
    platform::Path* PathNamed(const char* name) {
        return Engine().Find(std::string("Main/PetPaths/") + name)->GetComponent<platform::Path>();
    }
    Vec2 At() { return Pet().gameObject().transform().Position(); }
    static bool Near(Vec2 a, Vec2 b) {
        return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1;
    }
    // Into the first round, the pet at its spot.
    void IntoRound() {
        Launch();
        PressPlay();
        Run(6);
    }
    int Jumps() { return Animator().TriggerCount(PetAnimator::kDoJump); }

    LowDraws draws;
};

TEST_F(PetInGameTest, ItStrollsHomeInTheMenuAndTakesItsSpotBesideTheGallowsInARound) {
    Launch();
    EXPECT_EQ(Mover().GetPath(), PathNamed("Home"));
    const Vec2 start = At();
    // A look at the player, then on at a walk, its paws raising a little dust.
    platform::SceneObject* front = Engine().Find("Main/Pet/Body/StepFront");
    platform::SceneObject* back = Engine().Find("Main/Pet/Body/StepBack");
    ASSERT_TRUE(front && back) << "the walking paws' puffs";
    bool walkedWithDust = false;
    for (int i = 0; i < 50; ++i) {
        Run(0.1f);
        const bool walking = Animator().GetFloat(PetAnimator::kSpeed) == 0.5f;
        const size_t dust = front->GetComponent<platform::ParticleEffect>()->Particles().size() +
                            back->GetComponent<platform::ParticleEffect>()->Particles().size();
        if (walking && dust > 0) walkedWithDust = true;
    }
    EXPECT_TRUE(walkedWithDust);
    EXPECT_NE(At().x, start.x);
    PressPlay();
    EXPECT_EQ(Mover().GetPath(), PathNamed("Game"));
    // It runs down to the round, its paws kicking up puffs.
    size_t puffs = 0;
    std::vector<platform::ParticleEffect*> effects;
    Engine().Find("Main/Pet")->GetComponentsInChildren(effects);
    for (auto* e : effects)
        puffs += e->Particles().size();
    EXPECT_GT(puffs, 0u);
    Run(6);
    EXPECT_TRUE(Near(At(), scene::kPetGameSpot));
    EXPECT_TRUE(Mover().IsPaused());
    EXPECT_EQ(Animator().GetFloat(PetAnimator::kSpeed), 0);
    EXPECT_NEAR(Pet().Yaw(), 0, 0.01);  // watching the player
}

TEST_F(PetInGameTest, ARightLetterJumpsOnceAndTheCoolDownHoldsTheNext) {
    IntoRound();
    platform::ScopedRandomSource scoped(draws);
    const int before = Jumps();
    ASSERT_TRUE(Tap("C"));
    EXPECT_EQ(Jumps(), before + 1);
    Run(0.5);
    ASSERT_TRUE(Tap("A"));
    EXPECT_EQ(Jumps(), before + 1);
    // The pose plays the hop: the trigger is taken and the cat leaves the ground.
    Run(0.2);
    EXPECT_FALSE(Animator().IsTriggerSet(PetAnimator::kDoJump));
}

TEST_F(PetInGameTest, AWrongLetterIsCuedToThePet) {
    IntoRound();
    const int before = EventCount("LETTER_WRONG");
    TapWrong();
    Run(0.1);
    EXPECT_EQ(EventCount("LETTER_WRONG"), before + 1);
}

TEST_F(PetInGameTest, AWinWithTheChestDueRunsTheVictoryLap) {
    IntoRound();
    SetChestMeter(3);
    TapAnswer();
    ASSERT_EQ(EventCount("VICTORY"), 1);
    Run(3.9);
    EXPECT_EQ(Mover().GetPath(), PathNamed("Game"));
    Run(0.2);
    EXPECT_EQ(Mover().GetPath(), PathNamed("Victory"));
    Run(2);
    EXPECT_FALSE(Mover().IsPaused());
    EXPECT_EQ(Animator().GetFloat(PetAnimator::kSpeed), 2.0f);
}

TEST_F(PetInGameTest, ALossSendsItToTheGraveToSleepAndTheMenuBringsItHome) {
    IntoRound();
    for (int i = 0; i < 6; ++i)
        TapWrong();
    ASSERT_EQ(EventCount("DEFEAT"), 1);
    Run(2.2);
    EXPECT_NE(Mover().GetPath(), PathNamed("Defeat"));
    Run(0.1);
    EXPECT_EQ(Mover().GetPath(), PathNamed("Defeat"));
    Run(10);
    EXPECT_TRUE(Near(At(), PathNamed("Defeat")->WorldPoint(1)));
    EXPECT_TRUE(Animator().GetBool(PetAnimator::kSleep));
    EXPECT_EQ(Animator().GetFloat(PetAnimator::kSpeed), 0);
    // The grave is to its right.
    EXPECT_LT(At().x, Engine().Find("Main/GameView/Stage/Defeat/Grave")->transform().Position().x);
    EXPECT_NEAR(Pet().Yaw(), 90, 0.01);

    // From the defeat screen back to the menu: awake, and home.
    auto* keys = Engine().FindObjectOfType<scene::PlayerKeys>();
    ASSERT_NE(keys, nullptr);
    keys->Back();
    Run(2);
    EXPECT_EQ(Mover().GetPath(), PathNamed("Home"));
    EXPECT_FALSE(Animator().GetBool(PetAnimator::kSleep));
}

}  // namespace
