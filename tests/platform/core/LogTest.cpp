/*
 * Checks that LogCapture collects log lines by level while it lives and hands logging back to the
 * capture before it when destroyed.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

TEST(LogTest, CaptureRecordsLevelsAndRestoresPreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("MORE PIECES REQUIRED");
        Log::Error("broken file");
        EXPECT_EQ(inner.Count(LogLevel::Warning, "PIECES"), 1);
        EXPECT_EQ(inner.Count(LogLevel::Error, "PIECES"), 0);
        EXPECT_TRUE(inner.Contains("broken"));
    }
    Log::Info("after");
    // The inner capture's two lines never reached this one.
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
}
