/*
 * Stores the animator's float parameters and raises its change signal with the parameter's name
 * only when a set creates an entry or alters its value.
 */
#include "companions/PetAnimator.h"

namespace companions {

void PetAnimator::SetFloat(std::string_view name, float value) {
    auto it = _floats.find(name);
    if (it == _floats.end()) {
        it = _floats.emplace(std::string(name), value).first;
    } else if (it->second == value) {
        return;
    } else {
        it->second = value;
    }
    changed.Invoke(it->first);
}

float PetAnimator::GetFloat(std::string_view name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

}  // namespace companions
