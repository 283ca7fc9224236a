#pragma once
// In the main scene: counts the launch ("Runs") and, from the second launch on, fades the menu
// layer in on the fourth frame. On the very first launch it only records that it has run, and
// the scene's first-run pieces decide what is seen.
#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"

namespace ZYR {

class FirstRunSequence : public platform::Component {
public:
    // Stored once the sequence has run: every launch after it is a later one.
    static constexpr const char* kDoneKey = "FirstRunSequence";

    // Marks the player as one who has been here before ("OLDUSER"); for the scene's actions.
    void OlduserSet();

protected:
    void Start() override;

private:
    platform::Sequence Run();
};

}  // namespace ZYR
