/*
 * Sends named events to a listener keyed by its address and reads back the bounded history.
 * Delivery and history are separate: an event sent after the listener has left is still recorded.
 */
#include "platform/events/GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(GameEventsTest, NamesMatchExactlyAndAbsentListenersMissEvents) {
    GameEvents events;
    int listener = 0;
    std::vector<std::string> heard;
    events.Listen(&listener, [&](const GameEvent& e) { heard.push_back(e.name); });
    // The same address is given again, so each event is heard once, with the new prefix.
    events.Listen(&listener,
                  [&](const GameEvent& e) { heard.push_back("again " + e.name); });  // replaces
    events.Send("VICTORY");
    events.Send("victory");
    events.StopListening(&listener);
    events.Send("DEFEAT");
    EXPECT_EQ(heard, (std::vector<std::string>{"again VICTORY", "again victory"}));
    EXPECT_EQ(events.History().back(), "DEFEAT");
}

TEST(GameEventsTest, HistoryKeepsTheRecentEventsOnly) {
    GameEvents events;
    for (int i = 0; i < 1000; ++i)
        events.Send("E" + std::to_string(i));
    const auto& history = events.History();
    ASSERT_FALSE(history.empty());
    // Of 1000 events at most 256 stay. With exactly 256 kept, the front would be E744 and index
    // 255 would be E999.
    EXPECT_LE(history.size(), 256u);
    EXPECT_EQ(history.back(), "E999");
    // Oldest first, with nothing skipped between the oldest kept and the newest.
    const int first = std::stoi(history.front().substr(1));
    for (size_t i = 0; i < history.size(); ++i)
        EXPECT_EQ(history[i], "E" + std::to_string(first + static_cast<int>(i)));
}
