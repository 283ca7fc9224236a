#pragma once
// The pet's animation controller: the bools and triggers of every animation controller, and the
// float parameters its walk and run blend on. The parameter names bind the pet's drawing:
// "speed" (0 standing, 0.5 walking, 2 running), the trigger "doJump", the bools "sleep" and
// "surprise".
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Animator.h"

namespace companions {

class PetAnimator : public platform::Animator {
public:
    static constexpr const char* kSpeed = "speed";
    static constexpr const char* kDoJump = "doJump";
    static constexpr const char* kSleep = "sleep";
    static constexpr const char* kSurprise = "surprise";

    void SetFloat(std::string_view name, float value);
    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace companions
