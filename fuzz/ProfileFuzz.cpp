// The profile file: the profiles read from any file, then saved and read again.
#include "framework/profile/UserController.h"
#include "fuzz/FuzzSupport.h"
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
    Folder().Write(std::string(ZYR::UserController::kFileName.substr(1)),
                   fuzzing::AsText(data, size));
    platform::DataFolder folder(Folder().Root());
    ZYR::UserController::Init(folder);
    for (int id = 0; id < ZYR::UserController::UserCount(); ++id) {
        ZYR::UserController::GetItemAmount(id, "coins");
        ZYR::UserController::AddScoreAmount(1, id, "score");
    }
    ZYR::UserController::Save();
    ZYR::UserController::LoadSave();
    ZYR::UserController::Reset();
    return 0;
}
