/*
 * Tests the stick figure that is drawn piece by piece through ShowPieces, and the animator
 * controller that picks its dances and sets its pain and death flags. The figure tests build it in
 * a fresh scene, ask for a number of pieces, run the engine until the pop-ins are over and then
 * read the scale and place of named parts, with two marker objects giving the torso's shown and
 * hidden places. The dance tests put a scripted random source in place of the real one, so both
 * the chosen dance and the number of draws are known beforehand.
 */
#include "session/StickmanController.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Engine.h"
#include "scene/StickFigure.h"
#include "session/StickManAnimatorController.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {

class StickmanTest : public ::testing::Test {
protected:
    StickmanTest() : figure(scene::BuildStickFigure(engine.CreateScene("Main").Root())) {
        engine.Run(1);
    }
    void Settle() { engine.RunFor(1.0); }
    platform::Transform& Part(const char* name) {
        return engine.Find(std::string("Main/Figure/") + name)->transform();
    }

    // Must stay above figure: members are initialised in the order they are declared, and the
    // figure is built in a scene of this engine.
    platform::Engine engine;
    ZYR::StickmanController& figure;
};

// A scripted draw sequence.
class Draws : public platform::RandomSource {
public:
    // The list must not be empty, as Range takes a remainder by its size. Range ignores the bounds
    // it is given and starts over at the end of the list, so {0} answers 0 for ever.
    explicit Draws(std::vector<int> values) : _values(std::move(values)) {}
    int Range(int, int) override { return _values[_next++ % _values.size()]; }
    float Value() override { return 0; }
    size_t Made() const { return _next; }

private:
    std::vector<int> _values;
    // Counts all draws and is not wrapped itself, so Made is right even after the script has
    // started over.
    size_t _next = 0;
};

}  // namespace

TEST_F(StickmanTest, PartsAppearInDrawingOrderAndOnlyGrow) {
    figure.ShowPieces(3);
    Settle();
    EXPECT_EQ(figure.ShownCount(), 3);
    EXPECT_GT(Part("Hat").localScale.x, 0.99f);
    // Three pieces reach the hat but not the torso; six, further down, reach the right arm but not
    // the left leg.
    EXPECT_EQ(Part("Torso").localScale.x, 0);
    figure.ShowPieces(3);  // again: nothing changes
    Settle();
    EXPECT_EQ(figure.ShownCount(), 3);
    figure.ShowPieces(6);
    Settle();
    EXPECT_GT(Part("ArmRight").localScale.x, 0.99f);
    EXPECT_EQ(Part("LegLeft").localScale.x, 0);
    // The torso stands at its shown place once it is drawn.
    EXPECT_NEAR(Part("Torso").Position().y, Part("TorsoShown").Position().y, 1e-3);
}

TEST_F(StickmanTest, ZeroHidesEverythingEvenWhileAPopInIsRunning) {
    figure.ShowPieces(4);
    engine.Run(3);  // mid pop-in
    // The pop-ins started above are still unfinished here. The wait that follows would show a part
    // that one of them brought back.
    figure.ShowPieces(0);
    Settle();
    EXPECT_EQ(figure.ShownCount(), 0);
    EXPECT_FALSE(engine.Find("Main/Figure/Rope")->ActiveSelf());
    EXPECT_NEAR(Part("Torso").Position().y, Part("TorsoHidden").Position().y, 1e-3);
}

TEST_F(StickmanTest, OutOfRangeCountsAreLoggedAndHandled) {
    LogCapture log;
    figure.ShowPieces(-1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "CANNOT SHOW NEGATIVE PIECES"), 1);
    // One more than the eight parts there are: it is logged, and the figure is shown whole.
    figure.ShowPieces(9);
    EXPECT_EQ(log.Count(LogLevel::Warning, "MORE PIECES REQUIRED"), 1);
    Settle();
    EXPECT_EQ(figure.ShownCount(), 8);
}

TEST_F(StickmanTest, TheHeadWithoutTheTorsoKeepsTheTorsoAtItsHiddenPlace) {
    // Moved far away first, so that the torso can only be at its hidden place if ShowPieces put it
    // there.
    Part("Torso").SetPosition({500, 500});
    figure.ShowPieces(2);
    Settle();
    EXPECT_NEAR(Part("Torso").Position().y, Part("TorsoHidden").Position().y, 1e-3);
}

TEST(StickManAnimatorTest, DanceDiffersFromTheLastWhenItCanAndPainStopsIt) {
    platform::Engine engine;
    auto& o = engine.CreateScene("Main").Root().CreateChild("Dancer");
    auto& animator = o.AddComponent<platform::Animator>();
    auto& dancer = o.AddComponent<ZYR::StickManAnimatorController>();
    dancer._animator = &animator;

    // The first three draws are turned down and the fourth stands, which makes the dance 4.
    Draws draws({2, 2, 2, 4});
    platform::ScopedRandomSource scoped(draws);
    dancer.r = 2;
    dancer.SetRandomDance();
    EXPECT_EQ(animator.GetInteger("Dance"), 4);
    EXPECT_EQ(animator.TriggerCount("stopDance"), 1);

    // With a single dance each draw can only be 0, so the second call has to accept a repeat and
    // still come to an end.
    dancer._danceCount = 1;
    Draws zeros({0});
    platform::ScopedRandomSource onlyZero(zeros);
    dancer.SetRandomDance();
    dancer.SetRandomDance();
    EXPECT_EQ(animator.GetInteger("Dance"), 0);

    // Sets up what SetPain has to undo: the death flag is on and the object is switched off.
    dancer.SetDeath(true);
    o.SetActive(false);
    dancer.SetPain(true);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_TRUE(animator.GetBool("inPain"));
    EXPECT_FALSE(animator.GetBool("isDead"));
}

// The dance is drawn at most five times to differ from the last one; the fifth draw stands.
TEST(StickManAnimatorTest, TheDanceIsDrawnAtMostFiveTimes) {
    struct Case {
        std::vector<int> draws;
        int dance;
        size_t made;
    };
    const Case cases[] = {
        {{3}, 3, 1},                 // different at once
        {{2, 2, 2, 2, 3}, 3, 5},     // different at the fifth draw
        {{2, 2, 2, 2, 2, 3}, 2, 5},  // the fifth is the last: the sixth is never drawn
    };
    for (const Case& c : cases) {
        platform::Engine engine;
        auto& o = engine.CreateScene("Main").Root().CreateChild("Dancer");
        auto& animator = o.AddComponent<platform::Animator>();
        auto& dancer = o.AddComponent<ZYR::StickManAnimatorController>();
        dancer._animator = &animator;
        dancer.r = 2;
        Draws draws(c.draws);
        platform::ScopedRandomSource scoped(draws);
        dancer.SetRandomDance();
        EXPECT_EQ(animator.GetInteger("Dance"), c.dance) << c.draws.size() << " draws";
        // The dance alone would not tell: with {3} the script repeats, so further draws would
        // still give 3, and only the count shows that one was made.
        EXPECT_EQ(draws.Made(), c.made) << c.draws.size() << " draws";
    }
}
