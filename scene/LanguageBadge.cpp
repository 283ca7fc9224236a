/*
 * Makes a round badge and later fills it for a language. LanguageBadge creates the disc and an
 * empty label named "Code"; ShowLanguageBadge finds that label by name and sets the text and disc
 * colour, so it can be called again for another language.
 */
#include "scene/LanguageBadge.h"

#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"

namespace scene {
namespace {

// Soft colours that keep white letters legible; a language always gets the same one.
constexpr platform::Color kBadgeColours[] = {
    platform::Color::Hex(0x2f6f9f), platform::Color::Hex(0xb5523b), platform::Color::Hex(0x3f8a5a),
    platform::Color::Hex(0x7b5aa6), platform::Color::Hex(0xa8762a), platform::Color::Hex(0x2d7f86),
};

}  // namespace

platform::SceneObject& LanguageBadge(platform::SceneObject& parent, const char* name,
                                     platform::Vec2 at, float diameter) {
    auto& badge = parent.CreateChild(name);
    badge.transform().localPosition = at;
    badge.transform().size = {diameter, diameter};
    auto& image =
        badge.AddComponent<platform::Image>(Palette::SoftInk, platform::ImageShape::Circle);
    image.outline = Palette::Card;
    image.outlineWidth = 2;
    // The letters scale with the badge: a diameter of 40 gives a text size of 16.
    Text(badge, "Code", {0, 1}, {diameter, diameter}, "", diameter * 0.4f, Palette::Card).bold =
        true;
    return badge;
}

void ShowLanguageBadge(platform::SceneObject& badge, const WordPuzzles::Language& language) {
    const std::string code = platform::text::ToLower(language.LanguageCode);
    if (auto* image = badge.GetComponent<platform::Image>()) {
        // The colour comes from a hash of the lower-cased code, so "EN" and "en" agree. For "en",
        // 101 * 31 + 110 = 3241, and 3241 % 6 = 1 picks the second colour. Languages may share
        // one: "es" and "fr" both give 0.
        size_t sum = 0;
        for (const char c : code)
            sum = sum * 31 + static_cast<unsigned char>(c);
        image->color = kBadgeColours[sum % std::size(kBadgeColours)];
    }
    if (auto* label =
            badge.Find("Code") ? badge.Find("Code")->GetComponent<platform::Label>() : nullptr)
        label->SetText(platform::text::ToUpperSimple(code));
}

}  // namespace scene
