#pragma once
// A text label: what it says and how it looks. The renderer draws it; logic only writes it.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

class Label : public Component {
public:
    Label() = default;
    explicit Label(std::string text, float fontSize = 32, Color color = Color::Hex(0x2b2b2b))
        : fontSize(fontSize), color(color), _text(std::move(text)) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    float fontSize = 32;
    Color color = Color::Hex(0x2b2b2b);
    TextAlign align = TextAlign::Center;
    bool bold = false;

private:
    std::string _text;
};

}  // namespace platform
