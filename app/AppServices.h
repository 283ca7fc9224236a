#pragma once
// The platform services of one run of the game, from the command line's folders: the data folder
// (the player's, by default), the preference store in it, the packaged assets (found next to the
// executable, by default) and the localization table.
#include <string>

#include "app/LocalServices.h"

namespace app {

class AppServices : public platform::LocalServices {
public:
    AppServices(const std::string& dataDir, const std::string& assetsDir, const std::string& argv0);
};

}  // namespace app
