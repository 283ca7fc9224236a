// The consent popups in the whole game: they follow the language question on a first launch,
// their answers decide whether any ad is asked for and any analytics event recorded, a "no"
// holds across launches, and the settings screen's "settings_consent" asks again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/screens/UIController.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapRouter.h"
#include "scene/LanguageListScreen.h"
#include "services/AdsController.h"
#include "services/ConsentController.h"
#include "services/UIConsentPopup.h"
#include "support/GameFixture.h"
#include "support/RecordingAnalyticsSink.h"

namespace {

using Screen = ZYR::UIConsentPopup::Screen;

constexpr const char* kCard = "Main/Overlay/Consent/ConsentInfo/Card/";

class ConsentFlowTest : public testing_support::GameFixture {
protected:
    ConsentFlowTest() {
        answeredConsentQuestion = false;
        analyticsSinks.engine = {&engineRecord};
        analyticsSinks.attribution = {&attributionRecord};
    }
    ~ConsentFlowTest() override { Shutdown(); }

    ZYR::UIConsentPopup& Popup() { return *Engine().FindObjectOfType<ZYR::UIConsentPopup>(); }
    // A finger on the button at `path` (under the card); whether that very button took it.
    bool Tap(const std::string& path) {
        platform::SceneObject* object = Engine().Find(kCard + path);
        if (!object) return false;
        platform::TapRouter taps(Engine());
        const platform::Vec2 at = object->transform().Position();
        taps.PointerDown(at);
        return taps.PointerUp(at) == object->GetComponent<platform::Button>();
    }
    void AnswerOfAge(bool yes) {
        ASSERT_EQ(Popup().Showing(), Screen::Age);
        ASSERT_TRUE(Tap("AgeScreen/PlusAge"));
        Run(0.7);  // the thank-you line, then the ads question
        ASSERT_EQ(Popup().Showing(), Screen::Consent);
        ASSERT_TRUE(Tap(yes ? "ConsentScreen/AdsYes" : "ConsentScreen/AdsNo"));
        Run(0.5);
        ASSERT_EQ(Popup().Showing(), Screen::None);
    }
    // Plays what asks for advertisements and sends events: a won round, the coins for a video
    // (with a video ready), the next round.
    void PlayALittle() {
        adProvider.ready = true;
        PressPlay();
        TapAnswer();
        Run(6);
        Game().OnAdCoins();
        if (ZYR::AdsController::IsAdShowing()) FinishAd();
        Run(1);
    }
    bool AnyEventHolds(const std::string& text) const {
        auto holds = [&](const std::string& e) { return e.find(text) != std::string::npos; };
        return std::any_of(engineRecord.events.begin(), engineRecord.events.end(), holds) ||
               std::any_of(attributionRecord.events.begin(), attributionRecord.events.end(), holds);
    }
    bool AdsStarted() const {
        return std::count(adProvider.calls.begin(), adProvider.calls.end(), "Start") > 0;
    }

    testing_support::RecordingAnalyticsSink engineRecord;
    testing_support::RecordingAnalyticsSink attributionRecord;
};

TEST_F(ConsentFlowTest, ANoMeansNoAdRequestAndNoEventInTheWholeGameAndAfterARestart) {
    Launch();
    AnswerOfAge(false);
    PlayALittle();
    EXPECT_FALSE(AdsStarted());
    EXPECT_EQ(adProvider.showCount, 0);
    EXPECT_FALSE(ZYR::AdsController::IsRewardedAdLoaded(""));
    EXPECT_TRUE(engineRecord.events.empty()) << engineRecord.events.front();
    EXPECT_TRUE(attributionRecord.events.empty());
    EXPECT_FALSE(Store().GetBool("ads_consent", true));
    // The next launch keeps the no, and does not ask again.
    Quit();
    Launch();
    EXPECT_EQ(Popup().Showing(), Screen::None);
    PlayALittle();
    EXPECT_FALSE(AdsStarted());
    EXPECT_TRUE(engineRecord.events.empty());
}

TEST_F(ConsentFlowTest, AYesStartsTheAdsAndRecordsTheGamesEventsWithoutTheNickname) {
    Launch();
    Store().SetString("nickName", "Zoltan");
    EXPECT_TRUE(engineRecord.events.empty());  // nothing before the answer
    AnswerOfAge(true);
    EXPECT_TRUE(AdsStarted());
    EXPECT_TRUE(adProvider.consent);
    EXPECT_FALSE(adProvider.underAge);
    PlayALittle();
    EXPECT_EQ(adProvider.showCount, 1);
    for (const char* event : {"ConsentForm_Closed_True=", "AdConsent=True", "ShowPopup=FreeCoins",
                              "OnAdCoins=250", "Ad_Rewarded_Show=freecoins"})
        EXPECT_EQ(engineRecord.Count(event), 1) << event;
    for (const char* name : {"StartLevel", "Victory"}) {
        EXPECT_TRUE(engineRecord.HasName(name)) << name;
        EXPECT_TRUE(attributionRecord.HasName(name)) << name;
    }
    EXPECT_FALSE(AnyEventHolds("Zoltan"));
    // The next launch records from its start.
    Quit();
    engineRecord.events.clear();
    adProvider.calls.clear();
    Launch();
    EXPECT_EQ(Popup().Showing(), Screen::None);
    EXPECT_TRUE(engineRecord.HasName("GameOpened"));
    EXPECT_TRUE(AdsStarted());
}

TEST_F(ConsentFlowTest, OnAFirstLaunchTheLanguageComesFirstThenTheAgeThenTheAds) {
    answeredLanguageQuestion = false;
    Launch();
    auto* list = scene::LanguageListScreen::Instance();
    ASSERT_TRUE(list->Asking());
    Run(2);
    // The popup waits behind the list: nothing of it shows or takes a tap.
    EXPECT_EQ(Popup().Showing(), Screen::None);
    EXPECT_FALSE(Tap("AgeScreen/PlusAge"));
    EXPECT_FALSE(Store().HasKey(ZYR::ConsentController::kAgeAskedKey));
    list->Close();
    Run(0.2);
    EXPECT_EQ(Popup().Showing(), Screen::Age);
    // PLAY cannot be reached past the popup.
    platform::TapRouter taps(Engine());
    const auto play =
        Engine().Find("Main/Menu/MainView/LayoutA/PlayButton")->transform().Position();
    taps.PointerDown(play);
    EXPECT_EQ(taps.PointerUp(play), nullptr);
    AnswerOfAge(true);
    EXPECT_TRUE(Store().GetBool(ZYR::ConsentController::kAgeAskedKey));
    EXPECT_TRUE(Store().GetBool("bHasSelectedLanguage"));
}

TEST_F(ConsentFlowTest, TheSettingsEventAsksAgainAndTheNewAnswerHoldsAtOnce) {
    Launch();
    AnswerOfAge(true);
    ASSERT_TRUE(ZYR::AnalyticsController::AnalyticsActive());
    Engine().Events().Send(ZYR::UIConsentPopup::kSettingsEvent);
    Run(0.5);
    AnswerOfAge(false);
    const auto recorded = engineRecord.events.size();
    adProvider.ready = true;
    EXPECT_FALSE(ZYR::AdsController::IsRewardedAdLoaded(""));
    Game().OnAdCoins();
    EXPECT_EQ(adProvider.showCount, 0);
    EXPECT_EQ(engineRecord.events.size(), recorded);
    // And back to yes.
    Engine().Events().Send(ZYR::UIConsentPopup::kSettingsEvent);
    Run(0.5);
    AnswerOfAge(true);
    EXPECT_TRUE(ZYR::AdsController::IsRewardedAdLoaded(""));
    EXPECT_GT(engineRecord.events.size(), recorded);
}

TEST_F(ConsentFlowTest, UnderAgeGetsAdsForChildrenOnlyAndNoAnalytics) {
    Launch();
    ASSERT_TRUE(Tap("AgeScreen/MinorAge"));
    EXPECT_FALSE(Tap("AgeScreen/PlusAge"));  // the answer is given once
    Run(0.7);
    EXPECT_EQ(Popup().Showing(), Screen::None);  // never asked about ads
    EXPECT_TRUE(AdsStarted());
    EXPECT_TRUE(adProvider.underAge);
    EXPECT_FALSE(adProvider.consent);
    PlayALittle();
    EXPECT_TRUE(engineRecord.events.empty());
    Quit();
    Launch();
    EXPECT_EQ(Popup().Showing(), Screen::None);
}

TEST_F(ConsentFlowTest, ADamagedConsentIsALogLineAndTheAdsQuestionComesAgain) {
    Launch();
    AnswerOfAge(true);
    Store().SetString(ZYR::Consent_Values::StorageKey, "{\"advertisingConsent\":");
    Quit();
    adProvider.calls.clear();
    platform::LogCapture log;
    Launch();
    EXPECT_GE(log.Count(platform::LogLevel::Warning, "is damaged; the player is asked again"), 1);
    EXPECT_FALSE(AdsStarted());
    // The age was answered: the popup starts at the ads question.
    EXPECT_EQ(Popup().Showing(), Screen::Consent);
}

}  // namespace
