/*
 * Connects the link service's callbacks to three static events, so listeners need no pointer to
 * this component. Awake records the launch URL, Start subscribes to the service, Update polls it
 * and OnDestroy unsubscribes. Outgoing, GenerateInviteLink ends in LinkGenerated or LinkFailed;
 * incoming, attribution data passes through onAppOpenAttribution to OnLinkOpened, which raises
 * LinkOpened with the "gameData" value.
 */
#include "online/ZYR_AppsFlyerComponent.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {

constexpr const char* kTag = "ZYR.QJ.AppsFlyer.Link ";

// The data as one line of text; bytes that are not UTF-8 are shown replaced, never thrown on.
std::string AsText(const platform::LinkParameters& data) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, value] : data)
        j[name] = value;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void ZYR_AppsFlyerComponent::Awake() {
    SetInstance();
    platform::Log::Info(std::string(kTag) + "Awake 0 ");
    if (_service && !_service->LaunchUrl().empty())
        OnDeepLinkActivated(_service->LaunchUrl());
    else
        deeplinkURL = "[none]";
}

void ZYR_AppsFlyerComponent::Start() {
    if (!_service) {
        platform::Log::Warning(std::string(kTag) + "no invite-link service; links are off");
        return;
    }
    // Both hooks are registered with this as the key, which OnDestroy uses to remove them; the
    // service outlives the component and would otherwise keep hooks that point to a destroyed
    // object.
    _service->AppOpenAttribution.Add(
        this, [this](const platform::LinkParameters& data) { onAppOpenAttribution(data); });
    _service->AppOpenAttributionFailure.Add(
        this, [this](const std::string& error) { onAppOpenAttributionFailure(error); });
}

void ZYR_AppsFlyerComponent::Update() {
    if (_service) _service->Poll();
}

void ZYR_AppsFlyerComponent::OnDestroy() {
    if (!_service) return;
    _service->AppOpenAttribution.Remove(this);
    _service->AppOpenAttributionFailure.Remove(this);
}

void ZYR_AppsFlyerComponent::OnDeepLinkActivated(const std::string& url) {
    // Only logged: puzzles arrive through the attribution data.
    deeplinkURL = url;
    platform::Log::Info(std::string(kTag) + "onDeepLinkActivated deeplinkURL: " + url);
    size_t start = url.find('?');
    while (start != std::string::npos) {
        const size_t end = url.find('?', start + 1);
        platform::Log::Info(
            std::string(kTag) + "onDeepLinkActivated sceneName: " +
            url.substr(start + 1, end == std::string::npos ? end : end - start - 1));
        start = end;
    }
}

void ZYR_AppsFlyerComponent::GenerateInviteLink(const std::string& data) {
    if (!_service) {
        // Takes the same path as a service failure, so a listener on LinkFailed still gets an
        // answer.
        onInviteLinkGeneratedFailure("no invite-link service");
        return;
    }
    _service->MakeLink({{"gameData", data}}, [this](const platform::InviteLink& link) {
        if (link.ok)
            onInviteLinkGenerated(link);
        else
            onInviteLinkGeneratedFailure(link.error);
    });
}

void ZYR_AppsFlyerComponent::onInviteLinkGenerated(const platform::InviteLink& link) {
    // Stored before the event is raised, so a listener can already read the matching LastWebLink.
    _lastWebLink = link.webLink;
    LinkGenerated.Invoke(link.link);
}

void ZYR_AppsFlyerComponent::onInviteLinkGeneratedFailure(const std::string& error) {
    platform::Log::Warning(std::string(kTag) + "onInviteLinkGeneratedFailure " + error);
    LinkFailed.Invoke(error);
}

void ZYR_AppsFlyerComponent::onAppOpenAttribution(const platform::LinkParameters& data) {
    platform::Log::Info(std::string(kTag) + "onAppOpenAttribution " + AsText(data));
    platform::Log::Info(std::string(kTag) + "YES");
    OnLinkOpened(data);
}

void ZYR_AppsFlyerComponent::onAppOpenAttributionFailure(const std::string& error) {
    platform::Log::Warning(std::string(kTag) + "onAppOpenAttributionFailure " + error);
}

void ZYR_AppsFlyerComponent::OnLinkOpened(const platform::LinkParameters& data) {
    const auto entry = data.find("gameData");
    // A missing entry becomes an empty string, which the length test below then stops.
    const std::string value = entry == data.end() ? std::string() : entry->second;
    for (const auto& [name, text] : data)
        platform::Log::Info(std::string(kTag) + "conversionDataDictionary[" + name + "]=" + text);
    platform::Log::Info(std::string(kTag) + "LinkOpened " + value);
    // A value of 5 bytes ends here and listeners are not told; 6 or more are passed on undecoded,
    // so checking the content is left to the listeners.
    if (value.size() < 6) {
        platform::Log::Warning(std::string(kTag) + "the link's gameData is " +
                               (value.empty() ? "missing" : "too short") + "; nothing opened");
        return;
    }
    LinkOpened.Invoke(value);
}
