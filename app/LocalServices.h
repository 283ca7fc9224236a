#pragma once
// The services of one run that live on this machine, owned together: the data folder, the
// preference store in it, the packaged assets and the localization table over them. The app, the
// whole-game tests and the benchmarks make one and hand Services() to the engine. It gathers
// storage and services, so it sits above the platform, not in its scene folder; it keeps the
// platform namespace that its users name it by.
#include <filesystem>

#include "platform/scene/EngineServices.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/AssetLoader.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

namespace platform {

class LocalServices {
public:
    LocalServices(const std::filesystem::path& dataRoot, const std::filesystem::path& assetsRoot)
        : _data(dataRoot),
          _preferences(_data.Root() / "preferences.sqlite"),
          _assets(assetsRoot),
          _localization(_assets) {}
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Without audio: the caller adds its device, if it has one.
    EngineServices Services() {
        EngineServices s;
        s.preferences = &_preferences;
        s.dataFolder = &_data;
        s.assets = &_assets;
        s.localization = &_localization;
        return s;
    }
    DataFolder& Data() { return _data; }
    const DataFolder& Data() const { return _data; }
    PreferenceStore& Preferences() { return _preferences; }
    const AssetLoader& Assets() const { return _assets; }
    LocalizationTable& Localization() { return _localization; }

private:
    DataFolder _data;
    PreferenceStore _preferences;
    AssetLoader _assets;
    LocalizationTable _localization;
};

}  // namespace platform
