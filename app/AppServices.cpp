/*
 * Turns the command line's folder strings into the paths LocalServices is built from, with an
 * empty string selecting the default lookup for that folder.
 */
#include "app/AppServices.h"

namespace app {

AppServices::AppServices(const std::string& dataDir, const std::string& assetsDir,
                         const std::string& argv0)
    : LocalServices(
          dataDir.empty() ? platform::DataFolder::DefaultRoot() : std::filesystem::path(dataDir),
          assetsDir.empty() ? platform::AssetLoader::FindRoot(argv0)
                            : std::filesystem::path(assetsDir)) {}

}  // namespace app
