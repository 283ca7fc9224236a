// Saves each kind of player file once, through the game's own code, for the write protocol
// test: the profile, the pending notifications, and a damaged file set aside.
#include <fstream>
#include <iostream>

#include "framework/profile/UserController.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/storage/DataFolder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_protocol_driver FOLDER\n";
        return 2;
    }
    platform::DataFolder folder(argv[1]);
    ZYR::UserController::Init(folder);
    ZYR::UserController::AddItemAmount(10, 0, "coins");  // saves the profile
    platform::DesktopNotifications notifications(folder, nullptr, [] { return 1e9; });
    notifications.ScheduleOnce("Gift", "Ready", 60);  // saves the notifications
    std::ofstream(folder.Root() / "damaged.json") << "{";
    return folder.MoveAside("damaged.json") ? 0 : 1;
}
