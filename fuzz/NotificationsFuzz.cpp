// The notifications file: the pending notifications read from any file, then delivered,
// changed and saved.
#include "fuzz/FuzzSupport.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/storage/DataFolder.h"

namespace {
const fuzzing::Scratch& Folder() {
    static const fuzzing::Scratch scratch;
    return scratch;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Folder().Clear();
    Folder().Write(std::string(platform::DesktopNotifications::kFileName),
                   fuzzing::AsText(data, size));
    platform::DataFolder folder(Folder().Root());
    double now = 1.7e9;
    platform::DesktopNotifications notifications(folder, nullptr, [&now] { return now; });
    notifications.Start();
    notifications.Poll();
    now += 2 * 86400;
    notifications.Poll();
    notifications.ScheduleOnce("Title", "Body", 60);
    if (!notifications.Pending().empty()) notifications.Cancel(notifications.Pending()[0].id);
    return 0;
}
