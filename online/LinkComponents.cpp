/*
 * Hangs both link components on one new child object named "Links", handing the service to the
 * first and the share sheet to the second.
 */
#include "online/LinkComponents.h"

#include "online/FirebaseLinkManager.h"
#include "online/ZYR_AppsFlyerComponent.h"
#include "platform/scene/SceneObject.h"

namespace online {

void AddLinkComponents(platform::SceneObject& root, platform::InviteLinkService* service,
                       platform::ShareSheet* shareSheet) {
    platform::SceneObject& links = root.CreateChild("Links");
    links.AddComponent<ZYR_AppsFlyerComponent>(service);
    links.AddComponent<FirebaseLinkManager>(shareSheet);
}

}  // namespace online
