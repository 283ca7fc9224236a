/*
 * Checks when a button accepts a click and how a popup is found, shown and hidden. Button state is
 * combined with that of the panel above it, and popups run their transitions on engine time, so
 * the test has to advance the engine before looking at the result.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"

using namespace platform;

TEST(ButtonTest, ClicksAreRefusedWhereAPlayerCouldNotTap) {
    Engine engine;
    auto& root = engine.CreateScene("Main").Root();
    auto& panel = root.CreateChild("Panel");
    auto& group = panel.AddComponent<OpacityGroup>();
    auto& button = panel.CreateChild("Button").AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(&clicks, [&] { ++clicks; });
    EXPECT_TRUE(button.Click());
    group.interactable = false;
    EXPECT_FALSE(button.Click());
    group.interactable = true;
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    panel.SetActive(false);
    EXPECT_FALSE(button.Click());
    // Of the four clicks tried, just the first reached the listener.
    EXPECT_EQ(clicks, 1);
    group.alpha = 0.5f;
    panel.SetActive(true);
    // The button has no group of its own here; the 0.5 comes down from the panel.
    EXPECT_FLOAT_EQ(EffectiveAlpha(button.gameObject()), 0.5f);
}

TEST(PopupTest, ShownAndHiddenByNameWithTheirTransition) {
    Engine engine;
    auto& root = engine.CreateScene("Main").Root();
    auto& o = root.CreateChild("NoCash");
    auto& popup = o.AddComponent<Popup>("HintNoCash");
    o.SetActive(false);
    ASSERT_EQ(Popup::Find(engine, "HintNoCash"), &popup);  // found while hidden
    // Names are matched with case.
    EXPECT_EQ(Popup::Find(engine, "hintnocash"), nullptr);
    popup.Show();
    engine.RunFor(0.5);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_FLOAT_EQ(o.GetComponent<OpacityGroup>()->alpha, 1);
    popup.Hide();
    engine.RunFor(0.5);
    EXPECT_FALSE(o.ActiveSelf());
}
