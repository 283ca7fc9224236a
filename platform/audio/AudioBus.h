#pragma once
// The two groups of the mixer a source plays into; each has its own level under the master.

namespace platform {

enum class AudioBus { Effects, Music };

}  // namespace platform
