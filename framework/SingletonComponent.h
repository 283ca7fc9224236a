#pragma once
// The base of every scene component of which the game keeps exactly one and reaches from
// anywhere through Instance(). A later duplicate logs a warning and stays unregistered; when the
// registered one is destroyed, the next Instance() searches the loaded scenes again.
#include <string>

#include "framework/TypeName.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace ZYR {

template <typename T>
class SingletonComponent : public platform::Component {
public:
    static T* Instance() {
        if (instance && instance->gameObject().IsDestroyed()) instance = nullptr;
        if (!instance) {
            if (platform::Engine* engine = platform::Engine::Current())
                instance = engine->FindObjectOfType<T>();
        }
        if (!instance) {
            platform::Log::Warning(
                "[SingletonComponent] Returning null instance for component of type " +
                TypeName<T>() + ".");
        }
        return instance;
    }

    static bool Exists() {
        if (instance && instance->gameObject().IsDestroyed()) instance = nullptr;
        return instance != nullptr;
    }

    bool SetInstance() {
        T* self = gameObject().template GetComponent<T>();
        if (instance && instance != self && !instance->gameObject().IsDestroyed()) {
            platform::Log::Warning("[SingletonComponent] Instance already set for type " +
                                   TypeName<T>());
            return false;
        }
        instance = self;
        return true;
    }

protected:
    ~SingletonComponent() override {
        if (instance == static_cast<void*>(this)) instance = nullptr;
    }
    // Derived classes that override Awake call this first.
    void Awake() override { SetInstance(); }

private:
    static inline T* instance = nullptr;
};

}  // namespace ZYR
