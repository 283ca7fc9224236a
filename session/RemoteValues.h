#pragma once
// What the remote settings document may change, and how it is read. One table (RemoteValues.cpp)
// names every key with its type, its range and the value it lands in; a value of the wrong type
// or out of range is logged and the current value kept, so a negative price or a zero timer
// never reaches the game.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "session/Tunables.h"

namespace session {

struct RemoteValues {
    Tunables tunables;
    bool sudokuActive = true;            // the cross-promotion button is shown
    std::string heartColor = "rainbow";  // colour of the hearts
    bool showMask = true;                // the figure wears its mask
    int filterType = 1;                  // camera filter type (0 to 3)
    std::string currentBackground = "sky";
    int uiTheme = 1;  // interface theme (0 to 2)
};

// The values of `current`, changed by every usable key of the document (a JSON object).
// Unknown keys are ignored; each refused value costs one log line naming the key.
RemoteValues ReadRemoteValues(const nlohmann::json& document, RemoteValues current);

// A document (JSON text, keys in the table's order) that holds every key at the value a fresh
// launch starts from: what the game's own server writes for its operator to edit.
std::string DefaultRemoteDocument();

}  // namespace session
