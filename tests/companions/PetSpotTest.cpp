// The pet never stands behind the interface: at every stop of its walks in the real scene, at a
// phone-shaped window and at a wide, short one, no key, letter tile or button lies under its box.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "companions/PetAnimator.h"
#include "companions/PetController.h"
#include "platform/core/Random.h"
#include "platform/scene/PathMover.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextInput.h"
#include "tests/companions/PetTestSupport.h"
#include "tests/support/GameFixture.h"

namespace {

using platform::Vec2;

struct Window {
    const char* name;
    Vec2 size;
};
void PrintTo(const Window& w, std::ostream* os) {
    *os << w.name;
}

class PetSpotTest : public testing_support::GameFixture,
                    public ::testing::WithParamInterface<Window> {
protected:
    void LaunchAt() {
        Launch();
        Pet().SetScreenSize([] { return GetParam().size; });
    }
    companions::PetController& Pet() {
        return *Engine().Find("Main/Pet")->GetComponent<companions::PetController>();
    }
    platform::PathMover& Mover() {
        return *Engine().Find("Main/Pet")->GetComponent<platform::PathMover>();
    }
    // What lies under the pet's box, by the interface hit test on a grid of 4 units, and by the
    // letter tiles' own boxes; empty when nothing does.
    std::string Covered() {
        const Vec2 feet = Pet().gameObject().transform().Position();
        const Vec2 box = Pet().bodySize;
        std::vector<const platform::SceneObject*> tiles;
        CollectTiles(*Engine().Find("Main/GameView/PuzzleGrid"), tiles);
        for (float x = feet.x - box.x / 2; x <= feet.x + box.x / 2; x += 4) {
            for (float y = feet.y; y <= feet.y + box.y; y += 4) {
                const platform::UiHit hit = platform::HitTestUi(Engine(), {x, y});
                if (hit.button) return "button " + hit.button->gameObject().Path();
                if (hit.input) return "input " + hit.input->gameObject().Path();
                for (const auto* tile : tiles) {
                    if (platform::Contains(*tile, {x, y})) return "tile " + tile->Path();
                }
            }
        }
        return "";
    }
    static void CollectTiles(const platform::SceneObject& o,
                             std::vector<const platform::SceneObject*>& out) {
        if (!o.ActiveInHierarchy()) return;
        if (o.GetComponent<platform::Image>()) out.push_back(&o);
        for (const auto& c : o.Children())
            CollectTiles(*c, out);
    }
    // Runs until the pet stands still (paused on a waypoint), at most `seconds`.
    bool RunToStop(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            Run(kFrame);
            if (Mover().IsPaused()) return true;
        }
        return false;
    }

    pet_testing::ScriptedDraws draws;
};

TEST_P(PetSpotTest, NoStopOfARoundOrOfTheMenusIsBehindAKeyATileOrAButton) {
    LaunchAt();
    // The menus: the look at the player, and the greeting at the other end.
    for (int stop = 0; stop < 2; ++stop) {
        ASSERT_TRUE(RunToStop(12)) << "home stop " << stop;
        EXPECT_EQ(Covered(), "") << "home stop " << stop;
        Run(5);
    }
    PressPlay();
    Run(6);  // the spot search has run
    ASSERT_TRUE(Mover().IsPaused());
    EXPECT_EQ(Covered(), "") << "the spot";
    // Wrong letters that walk it on: its second place, then the spot again.
    platform::ScopedRandomSource scoped(draws);
    for (int stop = 0; stop < 2; ++stop) {
        draws.values = {0.1f, 0.9f};
        TapWrong();
        Run(1.5);
        ASSERT_TRUE(RunToStop(12)) << "round stop " << stop;
        EXPECT_EQ(Covered(), "") << "round stop " << stop;
    }
    // Lost: asleep by the grave, clear of the defeat screen's buttons.
    draws.values.clear();
    for (int i = 0; i < 6; ++i)
        TapWrong();
    Run(12);
    ASSERT_TRUE(Engine()
                    .Find("Main/Pet/Body")
                    ->GetComponent<companions::PetAnimator>()
                    ->GetBool(companions::PetAnimator::kSleep));
    EXPECT_EQ(Covered(), "") << "asleep";
}

TEST_P(PetSpotTest, TheRealHitTestSeesKeysAndTilesThroughTheCamera) {
    LaunchAt();
    PressPlay();
    Run(2);
    auto& pet = Pet();
    const Vec2 key = Engine().Find("Main/GameView/Keyboard")->transform().Position();
    const Vec2 grid = Engine().Find("Main/GameView/PuzzleGrid")->transform().Position();
    // Feet half a box below the row's centre put the box on the keys and the tiles.
    EXPECT_TRUE(pet.IsBehindUI({key.x, key.y - 30}));
    EXPECT_TRUE(pet.IsBehindUI({grid.x, grid.y - 30}));
    EXPECT_FALSE(pet.IsBehindUI(pet.PathGameA_W0()));
}

INSTANTIATE_TEST_SUITE_P(Windows, PetSpotTest,
                         ::testing::Values(Window{"Phone", {540, 960}},
                                           Window{"Wide", {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
