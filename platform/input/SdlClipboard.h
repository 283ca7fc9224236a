#pragma once
// The system clipboard through SDL (the window must be open).
#include "platform/services/Clipboard.h"

namespace platform {

class SdlClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> Text() override;
};

}  // namespace platform
