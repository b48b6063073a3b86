/*
 * Turns errno values into the texts shown to the user. FileErrorMessage sorts an error into a
 * kind, SystemReason gives strerror's wording, and WithReason joins the two.
 */
#include "document/FileErrors.h"

#include "document/Messages.h"

#include <cerrno>
#include <cstring>

namespace krav {

std::string FileErrorMessage(int error) {
    // Related errors share one message, and any value not listed gives UNKNOWN_FILE_ERROR.
    switch (error) {
    case ENOENT:
        return messages::FILE_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return messages::TOO_MANY_OPEN_FILES;
    case EIO:
    case ENXIO:
    case ENODEV:
        return messages::HARDWARE_ERROR;
    case ENAMETOOLONG:
    case ENOTDIR:
    case ELOOP:
        return messages::BAD_PATH;
    case EACCES:
    case EPERM:
    case EISDIR:
        return messages::ACCESS_DENIED;
    case ENOSPC:
    case EMLINK:
        return messages::DIRECTORY_FULL;
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
        return messages::SHARING_VIOLATION;
    default:
        return messages::UNKNOWN_FILE_ERROR;
    }
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

std::string WithReason(const std::string& words, const std::string& reason) {
    // For example, "Couldn't open file." with the reason "No such file or directory" gives
    // "Couldn't open file. (No such file or directory)".
    return reason.empty() ? words : words + " (" + reason + ")";
}

} // namespace krav
