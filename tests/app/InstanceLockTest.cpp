/*
 * Checks that app::InstanceLock lets one object at a time hold a data folder, and that GetState
 * tells the outcomes apart.
 */
#include "app/InstanceLock.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/storage/TempFolder.h"

namespace {

using State = app::InstanceLock::State;

TEST(InstanceLockTest, OneHolderAtATimeAndTheLockFileNeverBlocksAlone) {
    platform::testing::TempFolder data;
    auto first = std::make_unique<app::InstanceLock>(data.Path());
    EXPECT_EQ(first->GetState(), State::Held);
    // Refused even within one process; this temporary is gone by the next line, leaving first as
    // holder.
    EXPECT_EQ(app::InstanceLock(data.Path()).GetState(), State::TakenByAnother);
    first.reset();
    // The file stays behind; only a live holder counts.
    ASSERT_TRUE(std::filesystem::exists(app::InstanceLock::PathIn(data.Path())));
    EXPECT_EQ(app::InstanceLock(data.Path()).GetState(), State::Held);
}

TEST(InstanceLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
    platform::testing::TempFolder data;
    // This subfolder was never created, so the lock file has nowhere to go.
    app::InstanceLock lock(data.Path() / "missing");
    EXPECT_EQ(lock.GetState(), State::Unavailable);
    EXPECT_FALSE(lock.Error().empty());
}

}  // namespace
