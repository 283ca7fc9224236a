// The player's identity on the online board: language, platform, nickname and score.
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/storage/PreferenceStore.h"
#include "session/GameController.h"

std::string GameController::GetUserCountry() {
    // ICU's default locale is the system's (LANG and its kin); a "C" system reads as English.
    icu::UnicodeString name;
    icu::Locale::getDefault().getDisplayLanguage(icu::Locale::getEnglish(), name);
    std::string out;
    name.toUTF8String(out);
    return out.empty() ? "English" : out;
}

std::string GameController::GetUserPlatform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "IPhonePlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "Linux";
#endif
}

std::string GameController::GetUserName() const {
    return services().Preferences().GetString("nickName", "");
}
