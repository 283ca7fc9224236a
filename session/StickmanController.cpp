/*
 * Shows and hides the figure by scaling its parts between zero and full size. Start fixes the
 * drawing order, ShowPieces pops in the leading parts that are still hidden, and a request for
 * zero hides them all. CompleteAfter is a delayed ShowPieces of the whole list, waiting under a
 * name so that it can be cancelled.
 */
#include "session/StickmanController.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"

namespace ZYR {
namespace {

constexpr const char* kComplete = "Complete";

}  // namespace

void StickmanController::Start() {
    _piecesOrdered.clear();
    for (platform::Transform* part :
         {_rope, _head, _hat, _torso, _armLeft, _armRight, _legLeft, _legRight}) {
        // A part the scene left unset drops out of the order and lowers PieceCount: without a hat
        // there are 7 pieces and the torso is the third.
        if (part) _piecesOrdered.push_back(part);
    }
    _ordered = true;
}

bool StickmanController::IsShown(const platform::Transform& part) const {
    return part.localScale.x > 0;
}

int StickmanController::ShownCount() const {
    int n = 0;
    for (platform::Transform* part : _piecesOrdered) {
        // HideAll flattens the rope in height only, so its width stays above zero and cannot tell
        // whether it is shown.
        if (part == _rope ? part->Object().ActiveSelf() && part->localScale.y > 0 : IsShown(*part))
            ++n;
    }
    return n;
}

void StickmanController::HideAll() {
    for (platform::Transform* part : _piecesOrdered) {
        // A pop-in still running must not bring a part back after it was hidden.
        Tweens().Kill(part);
        if (part == _rope) {
            part->localScale.y = 0;
            part->Object().SetActive(false);
        } else {
            part->localScale = {0, 0};
        }
    }
    if (_torso && _torsoLocation_Hidden) _torso->SetPosition(_torsoLocation_Hidden->Position());
}

void StickmanController::CompleteAfter(float seconds) {
    CancelInvoke(kComplete);
    Invoke(kComplete, seconds, [this] { ShowPieces(PieceCount()); });
}

void StickmanController::ShowPieces(int pieces) {
    // Until Start has built the order there is nothing to show, so earlier calls are dropped.
    if (!_ordered) return;
    if (pieces < 0) {
        platform::Log::Warning("CANNOT SHOW NEGATIVE PIECES");
        return;
    }
    if (pieces == 0) {
        CancelInvoke(kComplete);
        HideAll();
        return;
    }
    if (pieces > PieceCount()) {
        platform::Log::Warning("MORE PIECES REQUIRED");
        pieces = PieceCount();
    }
    for (int i = 0; i < pieces; ++i) {
        platform::Transform& part = *_piecesOrdered[static_cast<size_t>(i)];
        if (&part == _rope) {
            part.Object().SetActive(true);
            // Parts already shown keep their scale: going from 2 to 3 pieces pops in just the
            // third, though the rope's tween to full height is started again.
            platform::ScaleY(Tweens(), part, _ropeHeight, _time)->SetEase(_ease);
        } else if (!IsShown(part)) {
            platform::ScaleTo(Tweens(), part, {1, 1}, _time)->SetEase(_ease);
            // The pop-in starts next frame; a part counts as shown from the moment it is asked for.
            part.localScale = {0.001f, 0.001f};
        }
        if (&part == _torso && _torsoLocation_Shown) {
            // The torso waits at its hidden place, put there by HideAll or when the head is shown,
            // and slides to its shown place on its own turn.
            platform::MoveWorld(Tweens(), part, _torsoLocation_Shown->Position(), 0.5f);
        } else if (&part == _head && _torso && !IsShown(*_torso) && _torsoLocation_Hidden) {
            platform::MoveWorld(Tweens(), *_torso, _torsoLocation_Hidden->Position(), 0.01f);
        }
    }
}

}  // namespace ZYR
