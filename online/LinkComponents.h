#pragma once
// Puts the two link components (the invite-link adapter and the link manager) into a scene, over
// the app's link service and share sheet, which must outlive the scene.
namespace platform {
class InviteLinkService;
class SceneObject;
class ShareSheet;
}  // namespace platform

namespace online {

void AddLinkComponents(platform::SceneObject& root, platform::InviteLinkService* service,
                       platform::ShareSheet* shareSheet);

}  // namespace online
