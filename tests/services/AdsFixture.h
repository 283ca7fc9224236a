#pragma once
// The ads with a scripted provider, a preference store in a fresh folder, a clock the test sets,
// and records of what went to the profile and to analytics.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ScriptedRewardedVideo.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdsController.h"
#include "services/ControllerSession.h"
#include "tests/platform/storage/TempFolder.h"

namespace testing_support {

class AdsFixture : public ::testing::Test {
protected:
    ZYR::AdsController::Collaborators Collaborators() {
        ZYR::AdsController::Collaborators c;
        c.provider = &provider;
        c.preferences = &store;
        c.now = [this] { return now; };
        c.addProfileItem = [this](const std::string& item, int amount) { items[item] += amount; };
        c.analyticsEvent = [this](const std::string& name, const std::string& value) {
            analytics.push_back(name + "=" + value);
        };
        return c;
    }
    // A launch past the second, when the provider starts at boot.
    void StartAds() {
        store.SetInt("_gameRuns", 2);
        session.AttachAds(Collaborators(), true);
    }

    platform::testing::TempFolder folder;
    platform::PreferenceStore store{folder.Path() / "preferences.sqlite"};
    platform::ScriptedRewardedVideo provider;
    double now = 1000;
    std::map<std::string, int> items;
    std::vector<std::string> analytics;
    // Made after and gone before all of the above: the controllers never outlive their parts.
    ZYR::ControllerSession session;
};

}  // namespace testing_support
