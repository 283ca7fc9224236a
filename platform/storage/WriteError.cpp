/*
 * Turns the errno of a failed write into a phrase for the player and a yes or no on lack of space.
 */
#include "platform/storage/WriteError.h"

#include <cerrno>
#include <cstring>

namespace platform {

bool IsOutOfSpace(int error) {
    // An exhausted quota counts as a full device; WriteErrorReason groups the same two values.
    return error == ENOSPC || error == EDQUOT;
}

std::string WriteErrorReason(int error) {
    switch (error) {
        case EROFS:
            return "the data folder is on a read-only file system";
        case EACCES:
        case EPERM:
            return "no permission to write in the data folder";
        case ENOSPC:
        case EDQUOT:
            return "the device is out of space";
        case EFBIG:
            return "a file grew past the largest size the system allows";
        default:
            return std::strerror(error);
    }
}

}  // namespace platform
