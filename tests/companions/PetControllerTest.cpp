#include "companions/PetController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "companions/PetAnimator.h"
#include "platform/core/Random.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Path.h"
#include "platform/scene/PathMover.h"
#include "tests/companions/PetTestSupport.h"

namespace {

using companions::PetAnimator;
using companions::PetController;
using platform::Path;
using platform::Vec2;

enum class Walk { Home, Game, Victory, Defeat };

// A pet on four short paths under a 540 x 960 camera at the origin, with a hit test that lists
// the rectangles the test places, and draws the test sets.
class PetControllerTest : public ::testing::Test {
protected:
    PetControllerTest() : _draws(draws) {
        platform::Scene& scene = engine.CreateScene("Test");
        auto& root = scene.Root();
        root.CreateChild("Camera").AddComponent<platform::Camera>();
        PetController::Parts parts;
        parts._path_Main_A = home = &MakePath(root, "Home", {{-100, 0}, {100, 0}}, true);
        parts._path_Game_A = game = &MakePath(root, "Game", {{0, -200}, {120, -200}}, true);
        parts._path_Victory = victory =
            &MakePath(root, "Victory", {{300, -200}, {-300, -200}}, true);
        parts._path_Defeat = defeat =
            &MakePath(root, "Defeat", {{-200, -200}, {-100, -200}}, false);
        auto& hangman = root.CreateChild("Hangman");
        hangman.transform().localPosition = {-60, -150};
        parts._hangman = &hangman;
        auto& skull = root.CreateChild("Skull");
        skull.transform().localPosition = {-40, -200};
        parts._skull = &skull;
        parts.cam = root.Find("Camera")->GetComponent<platform::Camera>();
        parts._graphicRaycaster = &hits;
        auto& pet = root.CreateChild("Pet");
        pet.transform().localPosition = {-100, 0};
        mover = &pet.AddComponent<platform::PathMover>();
        parts._pathMover = mover;
        animator =
            &pet.CreateChild("Body").AddComponent<PetAnimator>();  // found on the first frame
        controller = &pet.AddComponent<PetController>();
        controller->Attach(parts);
        engine.Run(1);
    }

    static Path& MakePath(platform::SceneObject& root, const char* name, std::vector<Vec2> points,
                          bool loop) {
        auto& path = root.CreateChild(name).AddComponent<Path>();
        path.points = std::move(points);
        path.loop = loop;
        return path;
    }
    void Send(const std::string& name) { engine.Events().Send(name); }
    void Run(double seconds) { engine.RunFor(seconds, 1.0f / 60.0f); }
    Path* PathOf(Walk w) const {
        switch (w) {
            case Walk::Home:
                return home;
            case Walk::Game:
                return game;
            case Walk::Victory:
                return victory;
            case Walk::Defeat:
                return defeat;
        }
        return nullptr;
    }
    float Speed() const { return animator->GetFloat(PetAnimator::kSpeed); }
    Vec2 At() const { return controller->gameObject().transform().Position(); }
    bool Near(Vec2 a, Vec2 b) const {
        return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f;
    }
    // Sends the pet into a round and lets it reach its spot and its first search.
    void EnterRound() {
        Send("newgame");
        Run(5);
    }

    platform::Engine engine;
    pet_testing::ScriptedDraws draws;
    pet_testing::RectHitTest hits;
    Path* home = nullptr;
    Path* game = nullptr;
    Path* victory = nullptr;
    Path* defeat = nullptr;
    platform::PathMover* mover = nullptr;
    PetAnimator* animator = nullptr;
    PetController* controller = nullptr;

private:
    platform::ScopedRandomSource _draws;
};

struct Reaction {
    const char* event;
    double delay;  // seconds until the walk changes
    Walk to;
};

// From the home walk: which walk every game event leads to, and when.
TEST_F(PetControllerTest, EveryGameEventLeadsToItsWalkAfterItsDelay) {
    const Reaction table[] = {
        {"VICTORY", 4, Walk::Victory},       {"DEFEAT", 2.25, Walk::Defeat},
        {"newgame", 0, Walk::Game},          {"GameLevelUp", 0, Walk::Game},
        {"revive", 0, Walk::Game},           {"revivenewgame", 0, Walk::Game},
        {"LETTER_RIGHT", 0, Walk::Home},     {"LETTER_WRONG", 0, Walk::Home},
        {"VICTORY_BEG", 0, Walk::Home},      {"consentGranted", 0, Walk::Home},
        {"consentRevoked", 0, Walk::Home},   {"HintAd_Start", 0, Walk::Home},
        {"sharePuzzleEvent", 0, Walk::Home}, {"victory", 0, Walk::Home},
    };
    for (const Reaction& r : table) {
        SCOPED_TRACE(r.event);
        Send("GameLevelDown");
        Run(0.1);
        ASSERT_EQ(mover->GetPath(), home);
        Send(r.event);
        if (r.delay > 0) {
            Run(r.delay - 0.1);
            EXPECT_EQ(mover->GetPath(), home);
        }
        Run(0.2);
        EXPECT_EQ(mover->GetPath(), PathOf(r.to));
        Run(6);  // whatever was due has run
    }
}

TEST_F(PetControllerTest, TheHomeWalkLooksAtThePlayerThenGreetsWithAHop) {
    // The first frame: standing on the first waypoint already, it looks at the player.
    Run(0.6);
    EXPECT_EQ(Speed(), 0);
    EXPECT_TRUE(mover->IsPaused());
    EXPECT_NEAR(controller->Yaw(), 0, 0.01);
    Run(3.5);  // 4 s into the look it turns back to walk on, and half a second later it goes
    EXPECT_EQ(Speed(), 0.5f);
    EXPECT_TRUE(mover->IsPaused());
    Run(0.45);
    EXPECT_FALSE(mover->IsPaused());
    EXPECT_EQ(animator->TriggerCount(PetAnimator::kDoJump), 0);
    Run(200.0 / 60 + 1.1);  // at the second waypoint: a look, then the hop
    EXPECT_TRUE(mover->IsPaused());
    EXPECT_EQ(animator->TriggerCount(PetAnimator::kDoJump), 1);
    Run(4);
    EXPECT_FALSE(mover->IsPaused());
    EXPECT_EQ(Speed(), 2.0f);  // it runs back
}

TEST_F(PetControllerTest, ALongApproachRunsAndTheSpeedParameterFollowsTheSpeed) {
    controller->gameObject().transform().SetPosition({0, 1000});
    Send("newgame");
    const float d = 1200.0f / 60;
    EXPECT_FLOAT_EQ(mover->speed, d / 1.5f);
    EXPECT_EQ(Speed(), 2.0f);
    const std::pair<float, float> speeds[] = {{0, 0},    {-1, 0},    {0.3f, 0.5f},
                                              {1, 0.5f}, {1.01f, 2}, {7, 2}};
    for (auto [v, shown] : speeds) {
        controller->SetSpeed(v);
        EXPECT_EQ(Speed(), shown) << v;
    }
}

TEST_F(PetControllerTest, ARightLetterJumpsAtMostOnceEveryTwoSeconds) {
    EnterRound();
    struct Case {
        float draw;
        double after;  // seconds since the last case
        int jumps;     // in all, so far
    };
    const Case cases[] = {{0.0f, 0, 0},   {0.76f, 0, 0},  {0.75f, 0, 1}, {0.1f, 0, 1},
                          {0.1f, 1.9, 1}, {0.1f, 0.2, 2}, {1.0f, 3, 2}};
    for (const Case& c : cases) {
        Run(c.after);
        draws.values = {c.draw};
        Send("LETTER_RIGHT");
        EXPECT_EQ(animator->TriggerCount(PetAnimator::kDoJump), c.jumps)
            << c.draw << " " << c.after;
    }
}

TEST_F(PetControllerTest, AWrongLetterLooksAtTheGallowsAndIsIgnoredWhileALookPlays) {
    EnterRound();
    draws.values = {0.6f};  // half the time nothing
    Send("LETTER_WRONG");
    EXPECT_FALSE(controller->LookIsPlaying());
    draws.values = {0.5f, 0.75f, 0.0f};  // look at the gallows for 1 s
    Send("LETTER_WRONG");
    Run(0.6);
    EXPECT_NEAR(controller->Yaw(), -90, 0.01);  // the gallows is to its left
    draws.values = {0.1f, 0.9f};
    Send("LETTER_WRONG");  // still looking: nothing, nothing drawn
    EXPECT_EQ(draws.values.size(), 2u);
    Run(1.1);  // back to the player
    Run(0.6);
    EXPECT_NEAR(controller->Yaw(), 0, 0.01);
    EXPECT_TRUE(Near(At(), game->WorldPoint(0)));
}

TEST_F(PetControllerTest, AWrongLetterSometimesWalksItOnToTheNextPlace) {
    EnterRound();
    draws.values = {0.5f, 0.76f};
    Send("LETTER_WRONG");
    Run(0.6);
    EXPECT_NEAR(controller->Yaw(), 90, 0.01);  // towards the next waypoint
    Run(0.2 + 120.0 / 60 + 0.6);
    EXPECT_TRUE(Near(At(), game->WorldPoint(1)));
    EXPECT_TRUE(mover->IsPaused());  // it stops there to watch
    EXPECT_EQ(Speed(), 0);
}

TEST_F(PetControllerTest, VictoryThenANewGameHeadsForTheSpotAndStillRunsTheLapAtFourSeconds) {
    EnterRound();
    Send("VICTORY");
    Run(1);
    Send("newgame");
    Run(2.9);
    EXPECT_EQ(mover->GetPath(), game);
    Run(0.2);
    EXPECT_EQ(mover->GetPath(), victory);
    EXPECT_EQ(Speed(), 2.0f);
}

TEST_F(PetControllerTest, TheSearchRunsFourSecondsAfterLeavingHomeAndSixAfterLaterEntries) {
    Send("newgame");
    Run(3.9);
    EXPECT_EQ(hits.asked, 0);
    Run(0.2);
    EXPECT_GT(hits.asked, 0);
    const std::pair<const char*, double> entries[] = {{"revive", 6}, {"newgame", 6}};
    for (auto [event, delay] : entries) {
        hits.asked = 0;
        Send(event);
        Run(delay - 0.1);
        EXPECT_EQ(hits.asked, 0) << event;
        Run(0.2);
        EXPECT_GT(hits.asked, 0) << event;
    }
    // Home again: the next entry searches after 4 s.
    Send("GameLevelDown");
    EXPECT_FLOAT_EQ(controller->petFindPlaceTime, 4);
    Send("GameLevelUp");
    hits.asked = 0;
    Run(4.1);
    EXPECT_GT(hits.asked, 0);
}

TEST_F(PetControllerTest, TheSearchStepsTheSpotOutFromBehindTheInterfaceBoxAndAll) {
    // A button over the spot (the spot's pixel is 270, 680).
    hits.rects = {{200, 600, 340, 700}};
    EnterRound();
    // The pet's right edge (40 units) must clear the button's left edge: 19 steps of 6.
    EXPECT_TRUE(Near(game->WorldPoint(0), {-114, -200}));
    Run(3);
    EXPECT_TRUE(Near(At(), {-114, -200}));
    EXPECT_TRUE(mover->IsPaused());
    // The next entry starts again from the spot as placed, and finds the same place again.
    Send("newgame");
    Run(7 + 3);
    EXPECT_TRUE(Near(At(), {-114, -200}));
}

TEST_F(PetControllerTest, TheSearchLeavesAClearSpotAloneAndGivesUpSixtyStepsAway) {
    EnterRound();
    EXPECT_TRUE(Near(game->WorldPoint(0), {0, -200}));
    EXPECT_TRUE(Near(At(), {0, -200}));
    hits.rects = {{-1000, -1000, 2000, 2000}};  // nothing is clear
    Send("newgame");
    Run(7 + 7);
    EXPECT_TRUE(Near(game->WorldPoint(0), {-360, -200}));
    EXPECT_TRUE(Near(At(), {-360, -200}));
}

TEST_F(PetControllerTest, ADefeatEndsAsleepFacingTheSkullAndTheNextWalkWakesIt) {
    EnterRound();
    Send("DEFEAT");
    Run(2.25 + 10);
    EXPECT_EQ(mover->GetPath(), defeat);
    EXPECT_TRUE(Near(At(), defeat->WorldPoint(1)));
    EXPECT_TRUE(animator->GetBool(PetAnimator::kSleep));
    EXPECT_NEAR(controller->Yaw(), 90, 0.01);  // the skull is to its right
    EXPECT_EQ(Speed(), 0);
    animator->SetBool(PetAnimator::kSurprise, true);
    Send("revivenewgame");
    EXPECT_FALSE(animator->GetBool(PetAnimator::kSleep));
    EXPECT_FALSE(animator->GetBool(PetAnimator::kSurprise));
}

TEST_F(PetControllerTest, APathChangeKillsTheLookThatPlays) {
    Run(1);  // the look at the first home waypoint plays
    ASSERT_TRUE(controller->LookIsPlaying());
    Send("newgame");
    EXPECT_FALSE(controller->LookIsPlaying());
    EXPECT_FALSE(mover->IsPaused());
    Run(4);  // the old look does not come back to resume the home walk
    EXPECT_EQ(mover->GetPath(), game);
}

TEST_F(PetControllerTest, PathsWithoutWaypointsLeaveThePetStanding) {
    for (Path* path : {home, game, victory, defeat})
        path->points.clear();
    const Vec2 before = At();
    for (const char* event : {"GameLevelDown", "newgame", "VICTORY", "DEFEAT"}) {
        Send(event);
        Run(5);
    }
    EXPECT_TRUE(Near(At(), before));
    EXPECT_FALSE(mover->IsMoving());
}

}  // namespace
