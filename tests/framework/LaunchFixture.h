#pragma once
// An engine on a virtual clock with a preference store in a fresh folder. Launch() starts the app
// again on the same store file, as a new launch does.
#include <gtest/gtest.h>

#include <memory>

#include "framework/FirstRun.h"
#include "framework/SceneParameters.h"
#include "platform/scene/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace testing_support {

class LaunchFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LaunchFixture() {
        ResetStatics();
        NewEngine();
    }
    ~LaunchFixture() override {
        _engine.reset();
        _store.reset();
        ResetStatics();
    }

    // Drops the engine and the store and makes both again; the store keeps its file.
    void NewEngine() {
        _engine.reset();
        _store.reset();
        _store = std::make_unique<platform::PreferenceStore>(_data.Path() / "preferences.sqlite");
        platform::EngineServices services;
        services.preferences = _store.get();
        _engine = std::make_unique<platform::Engine>(services);
    }

    static void ResetStatics() {
        ZYR::SceneParameters::Parameters.clear();
        ZYR::FirstRun::LastUnlockedMapOfUser0 = {};
    }

    void Run(double seconds) { _engine->RunFor(seconds, kFrame); }
    void Frames(int frames) { _engine->Run(frames, kFrame); }
    platform::Engine& Engine() { return *_engine; }
    platform::PreferenceStore& Store() { return *_store; }

    platform::testing::TempFolder _data;
    std::unique_ptr<platform::PreferenceStore> _store;
    std::unique_ptr<platform::Engine> _engine;
};

}  // namespace testing_support
