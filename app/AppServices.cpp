#include "app/AppServices.h"

namespace app {

AppServices::AppServices(const std::string& dataDir, const std::string& assetsDir,
                         const std::string& argv0)
    : _data(dataDir.empty() ? platform::DataFolder::DefaultRoot() : std::filesystem::path(dataDir)),
      _preferences(_data.Root() / "preferences.sqlite"),
      _assets(assetsDir.empty() ? platform::AssetLoader::FindRoot(argv0)
                                : std::filesystem::path(assetsDir)),
      _localization(_assets) {}

platform::EngineServices AppServices::Services() {
    platform::EngineServices s;
    s.preferences = &_preferences;
    s.dataFolder = &_data;
    s.assets = &_assets;
    s.localization = &_localization;
    return s;
}

}  // namespace app
