// The remote settings document: any text the server may send, read as the game reads it.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "services/RemoteSettingsService.h"
#include "session/RemoteValues.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto document =
        ZYR::RemoteSettingsService::Parse(std::string(fuzzing::AsText(data, size)),
                                          ZYR::RemoteSettingsService::kMaxDocumentBytes, why);
    if (!document) return 0;
    const session::RemoteValues values = session::ReadRemoteValues(*document, {});
    // What reaches the game is never a negative price or a zero timer.
    if (values.tunables._priceHint < 0 || values.tunables._timerDailyGift < 1 ||
        values.tunables._timerDailyGiftComeBack < 1 || values.filterType < 0 ||
        values.filterType > 3)
        __builtin_trap();
    return 0;
}
