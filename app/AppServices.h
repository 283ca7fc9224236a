#pragma once
// The platform services of one run of the game: the data folder, the preference store in it, the
// packaged assets and the localization table.
#include <memory>
#include <string>

#include "platform/scene/EngineServices.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/AssetLoader.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

namespace app {

class AppServices {
public:
    AppServices(const std::string& dataDir, const std::string& assetsDir, const std::string& argv0);

    platform::EngineServices Services();
    const platform::AssetLoader& Assets() const { return _assets; }
    platform::DataFolder& Data() { return _data; }
    const platform::DataFolder& Data() const { return _data; }
    platform::LocalizationTable& Localization() { return _localization; }
    platform::PreferenceStore& Preferences() { return _preferences; }

private:
    platform::DataFolder _data;
    platform::PreferenceStore _preferences;
    platform::AssetLoader _assets;
    platform::LocalizationTable _localization;
};

}  // namespace app
