/*
 * Checks which component a singleton lookup returns when there are two of a type, when the
 * registered one goes with its scene, and when none is left. Sky is an empty type made for these
 * tests.
 */
#include "framework/SingletonComponent.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {

class Sky : public ZYR::SingletonComponent<Sky> {};

class SingletonComponentTest : public ::testing::Test {
protected:
    platform::Engine engine;
};

}  // namespace

TEST_F(SingletonComponentTest, FirstIsRegisteredAndADuplicateIsNot) {
    auto& scene = engine.CreateScene("Main");
    Sky& first = scene.Root().CreateChild("A").AddComponent<Sky>();
    // Capture starts after the first Sky, so the one warning comes from adding the second.
    LogCapture log;
    Sky& second = scene.Root().CreateChild("B").AddComponent<Sky>();
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "[SingletonComponent] Instance already set for type Sky"), 1);
    EXPECT_EQ(Sky::Instance(), &first);
    EXPECT_FALSE(second.SetInstance());
    EXPECT_TRUE(first.SetInstance());
}

TEST_F(SingletonComponentTest, AfterItsSceneIsGoneTheNextLookupSearchesAgain) {
    auto& main = engine.CreateScene("Main");
    main.Root().CreateChild("A").AddComponent<Sky>();
    auto& other = engine.CreateScene("Other");
    Sky& spare = other.Root().CreateChild("B").AddComponent<Sky>();
    // The spare was added while the Sky in Main was registered, so finding it below takes a new
    // search.
    engine.UnloadScene("Main");
    engine.Run(1);
    EXPECT_EQ(Sky::Instance(), &spare);

    engine.UnloadScene("Other");
    engine.Run(1);
    LogCapture log;
    EXPECT_EQ(Sky::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Returning null instance for component of type Sky"), 1);
    EXPECT_FALSE(Sky::Exists());
}
