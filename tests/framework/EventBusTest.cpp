/*
 * Exercises the event bus through shared listeners that append a letter or bump a counter, so
 * order and number of calls can be read from plain locals. The first field of a listener makes it
 * single-shot: after one call it leaves the list.
 */
#include "framework/EventBus.h"

#include <gtest/gtest.h>

#include <string>

TEST(EventBusTest, SingleShotListenersRunOnceInOrder) {
    ZYR::EventBus bus;
    std::string calls;
    auto a = std::make_shared<ZYR::EventBus::EventListener>(
        ZYR::EventBus::EventListener{true, [&] { calls += "A"; }});
    auto b = std::make_shared<ZYR::EventBus::EventListener>(
        ZYR::EventBus::EventListener{true, [&] { calls += "B"; }});
    auto keep = std::make_shared<ZYR::EventBus::EventListener>(
        ZYR::EventBus::EventListener{false, [&] { calls += "K"; }});
    bus.AddListener("ready", a);
    bus.AddListener("ready", a);  // the same listener is listed once
    bus.AddListener("ready", b);
    bus.AddListener("ready", keep);
    bus.RaiseEvent("ready");
    EXPECT_EQ(calls, "ABK");
    // The first raise removed A and B, so this one adds a single K.
    bus.RaiseEvent("ready");
    EXPECT_EQ(calls, "ABKK");
    EXPECT_EQ(bus.ListenerCount("ready"), 1u);
    bus.RaiseEvent("nobody");  // no listeners: nothing happens
}

TEST(EventBusTest, AListenerAddedDuringAnEventWaitsForTheNextOne) {
    ZYR::EventBus bus;
    int late = 0;
    auto lateListener = std::make_shared<ZYR::EventBus::EventListener>(
        ZYR::EventBus::EventListener{false, [&] { ++late; }});
    // This changes the event's listener list while that event is being raised; late stays 0
    // because the raise does not pick up the newcomer.
    auto adder = std::make_shared<ZYR::EventBus::EventListener>(
        ZYR::EventBus::EventListener{true, [&] { bus.AddListener("go", lateListener); }});
    bus.AddListener("go", adder);
    bus.RaiseEvent("go");
    EXPECT_EQ(late, 0);
    bus.RaiseEvent("go");
    EXPECT_EQ(late, 1);
}
