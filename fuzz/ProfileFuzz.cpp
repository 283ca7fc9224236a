// The profile file: the profiles read from any file, then saved and read again.
#include "framework/profile/UserController.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/DataFolder.h"

// Loads each input as the saved profiles, reads and changes an amount in every one, then does a
// save and a reload. The controller is reached through static calls, so Reset ends each run before
// the local folder is destroyed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::SharedScratch().Clear();
    fuzzing::SharedScratch().Write(std::string(ZYR::UserController::kFileName.substr(1)),
                                   fuzzing::AsText(data, size));
    platform::DataFolder folder(fuzzing::SharedScratch().Root());
    ZYR::UserController::Init(folder);
    // The input decides how many profiles there are.
    for (int id = 0; id < ZYR::UserController::UserCount(); ++id) {
        ZYR::UserController::GetItemAmount(id, "coins");
        ZYR::UserController::AddScoreAmount(1, id, "score");
    }
    ZYR::UserController::Save();
    ZYR::UserController::LoadSave();
    ZYR::UserController::Reset();
    return 0;
}
