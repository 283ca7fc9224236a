// Every button of the main view's top row can be tapped: nothing covers it, so a tap at its centre
// reaches it through the real hit test (a new corner button once sat under another one).
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "tests/support/GameFixture.h"

namespace {

class MainViewButtonsTest : public testing_support::GameFixture {};

TEST_F(MainViewButtonsTest, EachTopRowButtonIsTheOneATapAtItsCentreReaches) {
    Launch();
    Run(6);  // the menu has come in
    platform::SceneObject* view = Engine().Find("Main/Menu/MainView");
    ASSERT_NE(view, nullptr);
    int checked = 0;
    for (const auto& child : view->Children()) {
        platform::Button* button = child->GetComponent<platform::Button>();
        const platform::SceneObject& object = *child;
        if (!button || !object.ActiveInHierarchy()) continue;
        const platform::Vec2 at = object.transform().Position();
        const platform::Button* hit = platform::HitTestUi(Engine(), at).button;
        EXPECT_EQ(hit, button) << object.Name() << " is covered at its centre by "
                               << (hit ? hit->gameObject().Name() : std::string("nothing"))
                               << " at " << at.x << "," << at.y;
        ++checked;
    }
    // The score, achievements, cross-promotion, leaderboard and options buttons.
    EXPECT_GE(checked, 4);
}

}  // namespace
