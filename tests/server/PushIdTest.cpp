// Keys of POSTed children sort by time, and stay unique and in order within one millisecond.
#include <gtest/gtest.h>

#include <set>

#include "server/DbPath.h"
#include "server/PushId.h"

namespace {

TEST(PushIdTest, KeysSortByTimeAndStayInOrderWithinAMillisecond) {
    server::PushId ids;
    std::vector<std::string> keys;
    for (const int64_t ms :
         {1'700'000'000'000LL, 1'700'000'000'000LL, 1'700'000'000'000LL, 1'700'000'000'001LL,
          1'699'999'999'999LL /* clock stepped back */, 1'800'000'000'000LL}) {
        keys.push_back(ids.Next(ms));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].size(), 20u);
        EXPECT_TRUE(server::DbPath::IsValidKey(keys[i])) << keys[i];
        if (i > 0) {
            EXPECT_LT(keys[i - 1], keys[i]) << i;
        }
    }
    // The time part alone orders keys of different milliseconds.
    EXPECT_LT(keys[0].substr(0, 8), keys[3].substr(0, 8));
    std::set<std::string> many;
    for (int i = 0; i < 10000; ++i)
        many.insert(ids.Next(1'900'000'000'000LL));
    EXPECT_EQ(many.size(), 10000u);
}

}  // namespace
