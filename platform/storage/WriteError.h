#pragma once
// Why a write to the player's files failed, in words a player and a log reader understand. A
// read-only folder or a refused permission is not a full disk, and the message must say which.
#include <string>

namespace platform {

// A reason for an errno value of a failed write ("the data folder is read-only", "the device
// is out of space", ...); other values fall back to the system's own message.
std::string WriteErrorReason(int error);

// True for the errno values that mean the device has no room left.
bool IsOutOfSpace(int error);

}  // namespace platform
