// The notifications file: the pending notifications read from any file, then delivered,
// changed and saved.
#include "fuzz/FuzzSupport.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/storage/DataFolder.h"

// Runs a notification list through its life on a clock the target controls: load, deliver, deliver
// again later, schedule, cancel. The folder is emptied first, so no file of the previous input is
// read.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::SharedScratch().Clear();
    fuzzing::SharedScratch().Write(std::string(platform::DesktopNotifications::kFileName),
                                   fuzzing::AsText(data, size));
    platform::DataFolder folder(fuzzing::SharedScratch().Root());
    double now = 1.7e9;
    // The clock reads now by reference, so raising it below lets time pass without waiting.
    platform::DesktopNotifications notifications(folder, nullptr, [&now] { return now; });
    notifications.Start();
    notifications.Poll();
    now += 2 * 86400;
    notifications.Poll();
    notifications.ScheduleOnce("Title", "Body", 60);
    if (!notifications.Pending().empty()) notifications.Cancel(notifications.Pending()[0].id);
    return 0;
}
