// The command line: the input cut at NUL bytes into arguments.
#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::ParseCommandLine(fuzzing::SplitAtNul(fuzzing::AsText(data, size)));
    return 0;
}
