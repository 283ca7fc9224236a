#include "platform/scene/PathMover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Path.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

// A walker and a path of three waypoints 10 units apart, walked at 10 units a second.
class PathMoverTest : public ::testing::Test {
protected:
    PathMoverTest() {
        Scene& scene = engine.CreateScene("Test");
        auto& pathObject = scene.Root().CreateChild("Path");
        pathObject.transform().localPosition = {100, 0};  // waypoints are local to the path
        path = &pathObject.AddComponent<Path>();
        path->points = {{0, 0}, {10, 0}, {10, 10}};
        walker = &scene.Root().CreateChild("Walker");
        mover = &walker->AddComponent<PathMover>();
        mover->speed = 5;
        mover->unitsPerSpeed = 2;
        mover->SetPath(path);
        engine.Run(1);
    }
    // Each waypoint tells the log it was reached, and where the walker stood then.
    void Record() {
        for (size_t i = 0; i < path->Count(); ++i) {
            mover->ActionsAt(i).push_back([this, i] {
                const Vec2 at = walker->transform().Position();
                log.push_back(std::to_string(i) + "@" + std::to_string(int(at.x)) + "," +
                              std::to_string(int(at.y)));
            });
        }
    }
    Vec2 At() const { return walker->transform().Position(); }

    Engine engine;
    Path* path = nullptr;
    SceneObject* walker = nullptr;
    PathMover* mover = nullptr;
    std::vector<std::string> log;
};

TEST_F(PathMoverTest, WalksTheWaypointsInOrderAtItsSpeedAndEndsAtTheLast) {
    Record();
    mover->StartMove();  // placed on the first waypoint
    EXPECT_EQ(log, (std::vector<std::string>{"0@100,0"}));
    engine.RunFor(0.5, 0.05f);  // 5 of the 10 units to the second waypoint
    EXPECT_NEAR(At().x, 105, 0.01);
    EXPECT_EQ(mover->TargetPoint(), 1);
    engine.RunFor(2.0, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"0@100,0", "1@110,0", "2@110,10"}));
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(mover->CurrentPoint(), 2);
    engine.RunFor(1.0, 0.05f);
    EXPECT_EQ(log.size(), 3u);  // an ended walk stays at its end
}

TEST_F(PathMoverTest, WalksToThePathFirstWhenAskedAndRunsTheFirstActionsOnArrival) {
    walker->transform().SetPosition({100, -20});
    mover->moveToPath = true;
    Record();
    mover->StartMove();
    EXPECT_TRUE(log.empty());
    engine.RunFor(1.0, 0.05f);  // half the 20 units of the approach
    EXPECT_NEAR(At().y, -10, 0.01);
    EXPECT_TRUE(log.empty());
    engine.RunFor(1.05, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"0@100,0"}));
}

TEST_F(PathMoverTest, APauseHoldsTheWalkUntilResumedOrUntilItsTimeIsUp) {
    mover->ActionsAt(1).push_back([this] { mover->Pause(); });
    mover->ActionsAt(2).push_back([this] { mover->Pause(0.5f); });
    mover->StartMove();
    engine.RunFor(3.0, 0.05f);
    EXPECT_TRUE(mover->IsPaused());
    EXPECT_NEAR(At().x, 110, 0.01);
    EXPECT_NEAR(At().y, 0, 0.01);
    mover->Resume();
    path->loop = true;
    engine.RunFor(1.05, 0.05f);  // on the last waypoint, paused for half a second
    EXPECT_TRUE(mover->IsPaused());
    engine.RunFor(0.6, 0.05f);
    EXPECT_FALSE(mover->IsPaused());
    EXPECT_EQ(mover->TargetPoint(), 0);  // a looping path goes on to its start
}

TEST_F(PathMoverTest, ALoopingPathRunsTheActionsOfItsWaypointsEachRound) {
    path->loop = true;
    Record();
    mover->StartMove();
    engine.RunFor(10.0, 0.05f);  // 24.14 units a round: two rounds and a little
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(log[3], "0@100,0");
    EXPECT_EQ(log[6], "0@100,0");
    EXPECT_TRUE(mover->IsMoving());
}

TEST_F(PathMoverTest, ARestartInsideAnActionDropsTheRestOfTheOldActions) {
    int later = 0;
    mover->ActionsAt(1).push_back([this] {
        mover->ClearActions();
        mover->StartMove();
    });
    mover->ActionsAt(1).push_back([&later] { ++later; });
    mover->StartMove();
    engine.RunFor(1.05, 0.05f);
    EXPECT_EQ(later, 0);
    EXPECT_NEAR(At().x, 100, 0.6);  // back at the start
    EXPECT_TRUE(mover->ActionsAt(1).empty());
}

TEST_F(PathMoverTest, APathWithoutWaypointsOrOnOneSpotLeavesTheWalkerStanding) {
    path->points.clear();
    walker->transform().SetPosition({7, 7});
    mover->StartMove();
    engine.Run(10);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(At(), (Vec2{7, 7}));
    // Every waypoint on one spot, looping: each frame reaches each waypoint once, no more.
    path->points = {{0, 0}, {0, 0}};
    path->loop = true;
    int reached = 0;
    mover->ActionsAt(0).push_back([&reached] { ++reached; });
    mover->StartMove();
    engine.Run(3);
    EXPECT_LE(reached, 1 + 3 * 2);
    EXPECT_TRUE(mover->IsMoving());
}

}  // namespace
