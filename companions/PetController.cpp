/*
 * Drives the pet from game events: a message picks a path, waypoint actions start looks, and a
 * look is a tween sequence that turns the heading and may then let the mover go again. Each GoTo
 * walk passes through CommonSteps, which drops the previous walk's actions and look before new
 * ones are attached. Start must run before a round begins, because it records the original game
 * spot that GoToGame and FindPetSpot work from.
 */
#include "companions/PetController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "companions/InterfaceHitTest.h"
#include "companions/PetAnimator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TweenManager.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Path.h"
#include "platform/scene/PathMover.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/HitTest.h"

namespace companions {
namespace {

constexpr float kFacePlayer = 0;
constexpr float kFaceRight = 90;
constexpr float kFaceLeft = -90;
constexpr float kTurnSeconds = 0.5f;

float Distance(platform::Vec2 a, platform::Vec2 b) {
    const platform::Vec2 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

std::string Point(platform::Vec2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace

// --- Lifecycle --------------------------------------------------------------------------------

void PetController::OnEnable() {
    engine().Events().Listen(this, [this](const platform::GameEvent& e) { OnMessage(e); });
}

void PetController::OnDisable() {
    engine().Events().StopListening(this);
}

void PetController::Start() {
    // The spot is recorded before any walk, because FindPetSpot later overwrites waypoint 0 and
    // GoToGame has to put the original back.
    if (_parts._path_Game_A && _parts._path_Game_A->Count() > 0)
        _pathGameA_W0 = _parts._path_Game_A->WorldPoint(0);
    if (!_parts._animator)
        _parts._animator = gameObject().GetComponentInChildren<PetAnimator>(true);
    if (!_parts._animator) platform::Log::Warning("The pet has no animation controller; it stands");
    GoToHome();
}

void PetController::Update() {
    if (jumpEllapsed > 0) jumpEllapsed -= Time().DeltaTime();
}

// Jumps on entry only: the volume of the last frame is remembered, so staying inside does not jump
// again, while stepping straight into another does. Where volumes overlap, the last listed counts.
void PetController::LateUpdate() {
    const platform::SceneObject* inside = nullptr;
    for (const platform::SceneObject* volume : _parts.jumpTriggers) {
        if (volume && volume->ActiveInHierarchy() &&
            platform::Contains(*volume, transform().Position()))
            inside = volume;
    }
    if (inside && inside != _inTrigger) Jump();
    _inTrigger = inside;
    // On the move the pet faces where it goes, as it turns along its path.
    platform::PathMover* mover = _parts._pathMover;
    // While the mover is held or stands, _yaw belongs to the looks, whose turns would otherwise be
    // overwritten here.
    if (!mover || !mover->IsMoving() || mover->IsPaused() || mover->speed <= 0) return;
    const platform::Vec2 d = mover->Direction();
    // A mostly vertical step, with a sideways part of 0.2 or less, keeps the old heading.
    if (std::fabs(d.x) > 0.2f) _yaw = d.x > 0 ? kFaceRight : kFaceLeft;
}

// --- Game events ------------------------------------------------------------------------------

void PetController::OnMessage(const platform::GameEvent& event) {
    const std::string& name = event.name;
    platform::Log::Debug("Received the '" + name + "' game event.");
    if (event.source)
        platform::Log::Debug("The '" + name + "' game event came from " + event.source->Path());
    if (name == "consentGranted" || name == "consentRevoked" || name == "HintAd_Start" ||
        name == "sharePuzzleEvent")
        return;
    if (name == "VICTORY") {
        Invoke("GoToVictory", 4, [this] { GoToVictory(); });
    } else if (name == "DEFEAT") {
        Invoke("GoToDefeat", 2.25, [this] { GoToDefeat(); });
    } else if (name == "LETTER_RIGHT") {
        GS_CORRECT();
    } else if (name == "LETTER_WRONG") {
        GS_WRONG();
    } else if (name == "GameLevelUp" || name == "newgame" || name == "revive" ||
               name == "revivenewgame") {
        GoToGame();
    } else if (name == "GameLevelDown") {
        GoToHome();
    }
}

// --- Walks ------------------------------------------------------------------------------------

void PetController::ResetListeners() {
    if (_parts._animator) {
        _parts._animator->SetBool(PetAnimator::kSleep, false);
        _parts._animator->SetBool(PetAnimator::kSurprise, false);
    }
    if (_parts._pathMover) _parts._pathMover->ClearActions();
}

// Prepares a walk without starting it: callers attach their waypoint actions afterwards, since the
// old ones are cleared here, and then call StartMove. A look left running could change the speed
// or resume the mover during the new walk.
void PetController::CommonSteps(platform::Path* path) {
    ResetListeners();
    if (LookAtAcamera) LookAtAcamera->Kill();
    LookAtAcamera.reset();
    if (!_parts._pathMover) return;
    _parts._pathMover->Stop();
    _parts._pathMover->moveToPath = true;
    _parts._pathMover->SetPath(path);
}

// The speed grows with the distance to the first waypoint but stays at least 2. With unitScale 60,
// 360 world units are 6 pet units and give 6 / 1.5 = 4; 120 give 1.33, raised to 2.
void PetController::ApproachSpeed(platform::Path& path) {
    const float d = Distance(transform().Position(), path.WorldPoint(0)) / unitScale;
    SetSpeed(std::max(2.0f, d / 1.5f));
}

void PetController::GoToHome() {
    // The next round's spot search is delayed by 4; GoToGame then sets 6 for rounds that follow
    // without a return home.
    petFindPlaceTime = 4;
    CommonSteps(_parts._path_Main_A);
    platform::PathMover* mover = _parts._pathMover;
    if (!mover || !_parts._path_Main_A) return;
    // ResetSpeed is queued ahead of WaitA because it sets the walking animation, which WaitA then
    // stops for the wait.
    mover->ActionsAt(0).push_back([this] { ResetSpeed(); });
    mover->ActionsAt(0).push_back([this] { WaitA(); });
    mover->ActionsAt(1).push_back([this] { LookAtCameraAndSmile(); });
    ApproachSpeed(*_parts._path_Main_A);
    mover->StartMove();
}

void PetController::GoToGame() {
    if (_parts._pathMover) _parts._pathMover->Stop();
    CommonSteps(_parts._path_Game_A);
    platform::PathMover* mover = _parts._pathMover;
    platform::Path* path = _parts._path_Game_A;
    if (!mover || !path) return;
    lastpos = path->WorldPoint(0);
    // An earlier search may have moved this waypoint, so each round starts again from the recorded
    // spot; lastpos keeps where it had been.
    path->SetWorldPoint(0, _pathGameA_W0);
    mover->ActionsAt(0).push_back([this] { ResetSpeed(); });
    mover->ActionsAt(0).push_back([this] { GS_Enter(); });
    mover->ActionsAt(1).push_back([this] { GS_Enter(); });
    ApproachSpeed(*path);
    mover->StartMove();
    Invoke("FindPetSpot", petFindPlaceTime, [this] { FindPetSpot(); });
    petFindPlaceTime = 6;
}

void PetController::GoToVictory() {
    CommonSteps(_parts._path_Victory);
    SetSpeed(2);
    if (_parts._pathMover && _parts._path_Victory) _parts._pathMover->StartMove();
}

void PetController::GoToDefeat() {
    CommonSteps(_parts._path_Defeat);
    SetSpeed(2);
    platform::PathMover* mover = _parts._pathMover;
    if (!mover || !_parts._path_Defeat) return;
    mover->ActionsAt(0).push_back([this] { ResetSpeed(); });
    mover->ActionsAt(1).push_back([this] { Defeat_Enter(); });
    mover->StartMove();
}

void PetController::PauseWalk() {
    if (_parts._pathMover) _parts._pathMover->Pause();
}

void PetController::ResumeWalk() {
    if (_parts._pathMover) _parts._pathMover->Resume();
}

void PetController::Halt() {
    SetSpeed(0);
    PauseWalk();
}

void PetController::SetSpeed(float v) {
    if (_parts._pathMover) {
        _parts._pathMover->speed = v;
        _parts._pathMover->unitsPerSpeed = unitScale;
    }
    // The mover gets the exact speed, the animator one of three paces: 1 becomes 0.5, an approach
    // at 4 becomes 2, and 0 stays 0.
    if (_parts._animator)
        _parts._animator->SetFloat(PetAnimator::kSpeed, v > 1 ? 2.0f : v > 0 ? 0.5f : 0.0f);
}

void PetController::Jump() {
    if (_parts._animator) _parts._animator->SetTrigger(PetAnimator::kDoJump);
}

// --- Looks ------------------------------------------------------------------------------------

bool PetController::LookIsPlaying() const {
    return LookAtAcamera && LookAtAcamera->IsPlaying();
}

std::shared_ptr<platform::TweenSequence> PetController::NewLook() {
    LookAtAcamera = Tweens().NewSequence(this);
    return LookAtAcamera;
}

std::shared_ptr<platform::Tween> PetController::Turn(float yaw, float seconds) {
    return Tweens().ToFloat(
        this, [this] { return _yaw; }, [this](const float& v) { _yaw = v; }, yaw, seconds);
}

// An equal x counts as right, so a look at a missing target, for which callers pass the pet's own
// position, turns it right.
float PetController::YawTowards(platform::Vec2 world) const {
    return world.x >= transform().Position().x ? kFaceRight : kFaceLeft;
}

// After a turn of 0.5 and waits of 0.5 and 3, `back` is 4.0: the walking animation and the turn
// back start there, the turn ends at 4.45, and the mover is released at 4.5.
void PetController::WaitA() {
    const float remembered = _yaw;
    PauseWalk();
    if (_parts._animator) _parts._animator->SetFloat(PetAnimator::kSpeed, 0);
    auto look = NewLook();
    look->Append(Turn(kFacePlayer, kTurnSeconds));
    look->AppendInterval(0.5f);
    look->AppendInterval(3);
    // The turn back runs under the next wait rather than before it.
    const float back = look->Duration();
    look->AppendCallback([this] { SetSpeed(1); });
    look->AppendInterval(0.5f);
    look->Insert(back, Turn(remembered, 0.45f));
    look->AppendCallback([this, remembered] {
        _yaw = remembered;
        ResumeWalk();
    });
}

void PetController::LookAtCameraAndSmile() {
    const float remembered = _yaw;
    PauseWalk();
    if (_parts._animator) _parts._animator->SetFloat(PetAnimator::kSpeed, 0);
    auto look = NewLook();
    look->Append(Turn(kFacePlayer, kTurnSeconds));
    look->AppendInterval(0.5f);
    look->AppendCallback([this] { Jump(); });
    look->AppendInterval(3);
    const float back = look->Duration();
    look->AppendInterval(0.45f);
    look->Insert(back, Turn(remembered, 0.45f));
    look->AppendCallback([this, remembered] {
        _yaw = remembered;
        SetSpeed(2);
    });
    look->AppendInterval(0.35f);
    look->AppendCallback([this] { ResumeWalk(); });
}

void PetController::GS_Enter() {
    Halt();
    NewLook()->Append(Turn(kFacePlayer, kTurnSeconds));
}

void PetController::GS_CORRECT() {
    const float r = platform::Random::Value();
    // A jump needs a draw above 0 and up to 0.75, and then blocks further ones until Update has
    // counted the 2 seconds down.
    if (r > 0 && r <= 0.75f && jumpEllapsed <= 0) {
        Jump();
        jumpEllapsed = 2;
    }
}

// A letter that comes while a look plays is ignored. With uniform draws, half of the others do
// nothing, 0.5 x 0.25 = 12.5 % call ResumePath and 37.5 % LookAtHangman.
void PetController::GS_WRONG() {
    if (LookIsPlaying()) return;
    if (platform::Random::Value() > 0.5f) return;
    if (platform::Random::Value() > 0.75f) {
        ResumePath();
    } else {
        LookAtHangman();
    }
}

void PetController::LookAtHangman() {
    const platform::Vec2 at =
        _parts._hangman ? _parts._hangman->transform().Position() : transform().Position();
    const float wait = platform::Random::Range(1.0f, 3.0f);
    auto look = NewLook();
    look->Append(Turn(YawTowards(at), kTurnSeconds));
    look->AppendInterval(wait);
    look->AppendCallback([this] { GS_Enter(); });
}

void PetController::ResumePath() {
    platform::PathMover* mover = _parts._pathMover;
    platform::Path* path = mover ? mover->GetPath() : nullptr;
    if (!path || path->Count() == 0) return;
    const int current = mover->CurrentPoint();
    // Wraps round: on a path of two waypoints, current 0 gives 1, while 1 or a negative index
    // gives 0. The result only decides which way the pet turns.
    const size_t next =
        current < 0 || static_cast<size_t>(current) + 1 >= path->Count() ? 0 : current + 1;
    auto look = NewLook();
    look->Append(Turn(YawTowards(path->WorldPoint(next)), kTurnSeconds));
    look->AppendInterval(0.5f);
    look->AppendCallback([this] { SetSpeed(1); });
    look->AppendInterval(0.15f);
    look->AppendCallback([this] { ResumeWalk(); });
}

void PetController::Defeat_Enter() {
    Halt();
    const platform::Vec2 at =
        _parts._skull ? _parts._skull->transform().Position() : transform().Position();
    auto look = NewLook();
    look->Append(Turn(YawTowards(at), kTurnSeconds));
    look->AppendInterval(0.5f);
    // Sleep starts after the 0.5 turn and the 0.5 wait, and lasts until the next walk clears it in
    // ResetListeners.
    look->AppendCallback([this] {
        if (_parts._animator) _parts._animator->SetBool(PetAnimator::kSleep, true);
    });
}

// --- The spot search --------------------------------------------------------------------------

ScreenProjection PetController::Projection() const {
    ScreenProjection p;
    p.camera = _parts.cam;
    if (_parts.screenSize) p.screen = _parts.screenSize();
    return p;
}

// Probes the feet, a ring around them and then the body box, stopping at the first hit. Without a
// hit test nothing counts as hidden, so the spot search ends at once.
bool PetController::IsBehindUI(platform::Vec2 worldpos) const {
    const InterfaceHitTest* hit = _parts._graphicRaycaster;
    if (!hit) return false;
    const ScreenProjection projection = Projection();
    const platform::Vec2 s = projection.ToScreen(worldpos);
    if (hit->Lists(s)) return true;
    const float radius = 0.026f * projection.screen.x;
    for (int i = 1; i <= 10; ++i) {
        const float a = static_cast<float>(i) * 36.0f * std::numbers::pi_v<float> / 180.0f;
        // Screen pixels grow downwards: counter-clockwise with y up is minus sine here.
        if (hit->Lists({s.x + radius * std::cos(a), s.y - radius * std::sin(a)})) return true;
    }
    // The ring hugs the pet's feet; the pet itself is bigger, so its whole box is probed too, on
    // a grid fine enough that no key slips between two probes.
    constexpr int kColumns = 8, kRows = 5;
    // With a bodySize of 80 x 95 the probes run from 40 left to 40 right in steps of 10, and from
    // the feet up to 95 in steps of 19.
    for (int c = 0; c <= kColumns; ++c) {
        for (int r = 0; r <= kRows; ++r) {
            const platform::Vec2 at{
                worldpos.x + bodySize.x * (static_cast<float>(c) / kColumns - 0.5f),
                worldpos.y + bodySize.y * static_cast<float>(r) / kRows};
            if (hit->Lists(projection.ToScreen(at))) return true;
        }
    }
    return false;
}

void PetController::FindPetSpot() {
    platform::Vec2 p = _pathGameA_W0;
    if (!IsBehindUI(p)) return;
    // Up to 60 steps of spotStep, which at -6 reach 360 world units to the left. If the fifth step
    // is clear, outs is 55 and p lies 30 units from the start. If none is, p stays at the last
    // point tried and is still used below.
    int outs = 60;
    bool good = false;
    while (outs > 0) {
        p = p + spotStep;
        --outs;
        if (!IsBehindUI(p)) {
            good = true;
            break;
        }
    }
    platform::Log::Debug("outs " + std::to_string(outs));
    platform::Log::Debug(std::string("bGoodSpot ") + (good ? "True" : "False"));
    platform::Log::Debug("newSpot " + Point(p));
    platform::Path* path = _parts._path_Game_A;
    if (!path || path->Count() == 0) return;
    path->SetWorldPoint(0, p);
    // Only a pet still at its round is sent there: one that went home or on to a win or a loss
    // in the meantime keeps its walk.
    platform::PathMover* mover = _parts._pathMover;
    if (!mover || mover->GetPath() != path) return;
    // GS_Enter leaves the speed at 0, so it is raised before the move; the actions attached by
    // GoToGame halt the pet again at the new spot.
    SetSpeed(1);
    mover->moveToPath = true;
    mover->StartMove();
}

}  // namespace companions
