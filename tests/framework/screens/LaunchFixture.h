#pragma once
// An engine on a virtual clock with a preference store in a fresh folder, and the run's controller
// session over both. NewEngine() starts the app again on the same store file, as a new launch
// does.
#include <gtest/gtest.h>

#include <memory>

#include "framework/screens/FirstRun.h"
#include "framework/screens/SceneParameters.h"
#include "platform/scene/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "services/ControllerSession.h"

namespace testing_support {

class LaunchFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LaunchFixture() { NewEngine(); }
    ~LaunchFixture() override { Drop(); }

    // Drops the engine and the store and makes both again; the store keeps its file.
    void NewEngine() {
        Drop();
        _store = std::make_unique<platform::PreferenceStore>(_data.Path() / "preferences.sqlite");
        platform::EngineServices services;
        services.preferences = _store.get();
        _engine = std::make_unique<platform::Engine>(services);
        ZYR::ControllerSession::Parts parts;
        parts.options = _store.get();
        parts.frames = &_engine->Clock();
        _controllers = std::make_unique<ZYR::ControllerSession>(std::move(parts));
    }
    void Drop() {
        _engine.reset();
        _controllers.reset();
        _store.reset();
    }

    void Run(double seconds) { _engine->RunFor(seconds, kFrame); }
    void Frames(int frames) { _engine->Run(frames, kFrame); }
    platform::Engine& Engine() { return *_engine; }
    platform::PreferenceStore& Store() { return *_store; }

    platform::testing::TempFolder _data;
    std::unique_ptr<platform::PreferenceStore> _store;
    std::unique_ptr<ZYR::ControllerSession> _controllers;
    std::unique_ptr<platform::Engine> _engine;
};

}  // namespace testing_support
