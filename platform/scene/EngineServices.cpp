#include "platform/scene/EngineServices.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

template <typename T>
T& Require(T* service, const char* what) {
    if (!service) {
        // A missing service is a wiring fault of the app or the test, never a player's input.
        std::fprintf(stderr, "The engine was started without its %s.\n", what);
        std::abort();
    }
    return *service;
}

}  // namespace

PreferenceStore& EngineServices::Preferences() const {
    return Require(preferences, "preference store");
}
DataFolder& EngineServices::Data() const {
    return Require(dataFolder, "data folder");
}
AssetLoader& EngineServices::Assets() const {
    return Require(assets, "asset loader");
}
LocalizationTable& EngineServices::Localization() const {
    return Require(localization, "localization table");
}

}  // namespace platform
