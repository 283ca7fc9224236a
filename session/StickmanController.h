#pragma once
// The hangman of the game view: each wrong tap adds one part, in a fixed order, with a pop-in;
// a round start or a revive clears it.
#include <vector>

#include "platform/core/Easing.h"
#include "platform/scene/Component.h"

namespace platform {
class Transform;
}

namespace ZYR {

class StickmanController : public platform::Component {
public:
    // Scene references.
    platform::Transform* _head = nullptr;
    platform::Transform* _armLeft = nullptr;
    platform::Transform* _armRight = nullptr;
    platform::Transform* _legLeft = nullptr;
    platform::Transform* _legRight = nullptr;
    platform::Transform* _torso = nullptr;
    platform::Transform* _torsoLocation_Hidden = nullptr;
    platform::Transform* _torsoLocation_Shown = nullptr;
    platform::Transform* _rope = nullptr;
    platform::Transform* _hat = nullptr;
    platform::Ease _ease = platform::Ease::OutBounce;
    float _time = 0.5f;
    // The rope's full height as a scale of its drawing (the rope grows in height only).
    float _ropeHeight = 0.009958284f;

    // Shows the first `pieces` parts of the drawing order; 0 hides the whole figure.
    void ShowPieces(int pieces);
    int PieceCount() const { return static_cast<int>(_piecesOrdered.size()); }
    // Completes the drawing after a short beat: every part still hidden pops in, so a lost round
    // ends on a whole figure whatever the number of tries. Hiding the figure cancels it.
    void CompleteAfter(float seconds);
    // Parts currently shown (their scale is above zero), in drawing order.
    int ShownCount() const;

protected:
    void Start() override;

private:
    bool IsShown(const platform::Transform& part) const;
    void HideAll();

    std::vector<platform::Transform*> _piecesOrdered;
    bool _ordered = false;
};

}  // namespace ZYR
