#pragma once
// The consent popup's page: a paper card over the dimmed view with the age question, the ads
// question and a thank-you line, each in its own opacity group (see ZYR::UIConsentPopup).
#include "platform/scene/SceneObject.h"

namespace ZYR {
class UIConsentPopup;
}

namespace scene {

// Builds the popup (hidden) in `layer`. Build it before the language list, which then lies
// above it: on a first launch the language is asked first and the popup waits behind.
ZYR::UIConsentPopup& BuildConsentPopup(platform::SceneObject& layer);

}  // namespace scene
