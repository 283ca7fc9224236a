#pragma once
// The system clipboard's text. The SDL back end (platform/input) serves the window; the null twin
// keeps the text in memory for headless runs and tests.
#include <optional>
#include <string>

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the system refused the text.
    virtual bool SetText(const std::string& text) = 0;
    // Nothing when the clipboard holds no text or cannot be read.
    virtual std::optional<std::string> Text() = 0;

protected:
    Clipboard() = default;
};

class NullClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override {
        _text = text;
        return true;
    }
    std::optional<std::string> Text() override { return _text; }

private:
    std::optional<std::string> _text;
};

}  // namespace platform
