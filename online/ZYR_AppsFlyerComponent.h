#pragma once
// The game's adapter to its invite-link service: asks it for links, hears the links that opened
// the game, and publishes what happened through three events that the link manager listens to.
// The service is lent by the app (or a test) and outlives the component.
#include <string>

#include "framework/SingletonComponent.h"
#include "platform/core/CallbackList.h"
#include "platform/services/InviteLinkService.h"

class ZYR_AppsFlyerComponent : public ZYR::SingletonComponent<ZYR_AppsFlyerComponent> {
public:
    // Null: no service (links are neither made nor heard; a share fails at once).
    explicit ZYR_AppsFlyerComponent(platform::InviteLinkService* service) : _service(service) {}

    // A link was made (the app form; the web form is LastWebLink).
    static inline platform::CallbackList<const std::string&> LinkGenerated;
    // A link could not be made; the reason, for the player.
    static inline platform::CallbackList<const std::string&> LinkFailed;
    // A link opened the game; its "gameData".
    static inline platform::CallbackList<const std::string&> LinkOpened;

    // The URL the game was started from, or "[none]".
    std::string deeplinkURL = "[none]";

    void GenerateInviteLink(const std::string& data);
    // The attribution data of a link through which the game was opened.
    void OnLinkOpened(const platform::LinkParameters& data);

    void onAppOpenAttribution(const platform::LinkParameters& data);
    void onAppOpenAttributionFailure(const std::string& error);
    void onInviteLinkGenerated(const platform::InviteLink& link);
    void onInviteLinkGeneratedFailure(const std::string& error);

    const std::string& LastWebLink() const { return _lastWebLink; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnDeepLinkActivated(const std::string& url);

    platform::InviteLinkService* _service;
    std::string _lastWebLink;
};
