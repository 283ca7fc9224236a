#pragma once
// The pet's behaviour: it strolls its home path in the menus, walks to its spot beside the
// gallows when a round starts and watches the player, jumps now and then at a right letter,
// looks at the gallows or wanders on at a wrong one, runs off along the victory path after a win
// and walks to the grave to fall asleep after a loss. It listens to the game events and sends
// none; nothing depends on it and it keeps nothing.
//
// The pet is drawn side-on: its heading (`Yaw`) is 0 facing the player, +90 facing right and -90
// facing left; its looks turn that heading, as a turn about the vertical axis would.
//
// Distances and speeds are in pet units (`unitScale` world units each): the mover's speed 1 is
// a walk, 2 and more a run.
#include <functional>
#include <memory>
#include <vector>

#include "companions/ScreenProjection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class Camera;
class Path;
class PathMover;
class SceneObject;
class Tween;
class TweenSequence;
struct GameEvent;
}  // namespace platform

namespace companions {

class InterfaceHitTest;
class PetAnimator;

class PetController : public platform::Component {
public:
    // What the scene hands the pet before it comes alive.
    struct Parts {
        PetAnimator* _animator = nullptr;  // none: looked for among the pet's children
        platform::Path* _path_Main_A = nullptr;
        platform::Path* _path_Game_A = nullptr;  // its first waypoint is the pet's spot in a round
        platform::Path* _path_Victory = nullptr;
        platform::Path* _path_Defeat = nullptr;  // its second waypoint is by the grave
        platform::Path* _path_Chest = nullptr;   // held for the chest screen, never walked
        platform::PathMover* _pathMover = nullptr;
        platform::SceneObject* _hangman = nullptr;
        platform::SceneObject* _skull = nullptr;
        const InterfaceHitTest* _graphicRaycaster = nullptr;
        const platform::Camera* cam = nullptr;
        // The window's size in pixels now; none: the 540 x 960 page.
        std::function<platform::Vec2()> screenSize;
        // Volumes along the paths ("JumpTrigger"): the pet jumps as it steps into one.
        std::vector<const platform::SceneObject*> jumpTriggers;
    };

    float unitScale = 60;
    // One step of the spot search, in world units: along the ground, away from the interface.
    platform::Vec2 spotStep{-6, 0};
    // The pet's box above its feet (a hop included), in world units, to keep clear of the
    // interface.
    platform::Vec2 bodySize{80, 95};
    float petFindPlaceTime = 4;

    void Attach(Parts parts) { _parts = std::move(parts); }
    // Where the window's size comes from (the app's renderer); none: the 540 x 960 page.
    void SetScreenSize(std::function<platform::Vec2()> size) {
        _parts.screenSize = std::move(size);
    }
    // A hit test that the pet keeps for its lifetime, in place of the one in its parts.
    void SetHitTest(std::shared_ptr<const InterfaceHitTest> hitTest) {
        _ownedHitTest = std::move(hitTest);
        _parts._graphicRaycaster = _ownedHitTest.get();
    }

    void OnMessage(const platform::GameEvent& event);
    // The spot search: moves the game spot out from behind the interface and sends the pet there.
    void FindPetSpot();
    // Whether the pet, standing at the world point, would be behind an interface element.
    bool IsBehindUI(platform::Vec2 worldpos) const;

    void GoToHome();
    void GoToGame();
    void GoToVictory();
    void GoToDefeat();
    void SetSpeed(float v);
    void ResetSpeed() { SetSpeed(1); }
    void Jump();

    // --- Read-only views ------------------------------------------------------------------------
    float Yaw() const { return _yaw; }
    float JumpEllapsed() const { return jumpEllapsed; }
    platform::Vec2 PathGameA_W0() const { return _pathGameA_W0; }
    platform::Vec2 LastPos() const { return lastpos; }
    bool LookIsPlaying() const;
    ScreenProjection Projection() const;
    const Parts& GetParts() const { return _parts; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CommonSteps(platform::Path* path);
    void ResetListeners();
    void WaitA();
    void LookAtCameraAndSmile();
    void GS_Enter();
    void GS_CORRECT();
    void GS_WRONG();
    void LookAtHangman();
    void ResumePath();
    // The path mover held where it is, and let go again (a pet without one stands anyway).
    void PauseWalk();
    void ResumeWalk();
    // Stands still on its path: no walking speed, the mover held.
    void Halt();
    void Defeat_Enter();
    void ApproachSpeed(platform::Path& path);
    // The yaw that faces a world point from where the pet stands.
    float YawTowards(platform::Vec2 world) const;
    std::shared_ptr<platform::TweenSequence> NewLook();
    std::shared_ptr<platform::Tween> Turn(float yaw, float seconds);

    Parts _parts;
    std::shared_ptr<const InterfaceHitTest> _ownedHitTest;
    std::shared_ptr<platform::TweenSequence> LookAtAcamera;
    float jumpEllapsed = 0;
    platform::Vec2 _pathGameA_W0{};
    platform::Vec2 lastpos{};
    float _yaw = 0;
    const platform::SceneObject* _inTrigger = nullptr;
};

}  // namespace companions
