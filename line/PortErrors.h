// Why a port could not be opened, as the system's error codes that choose the
// message shown to the user.
#pragma once

namespace kvd {

enum PortErrorCode : int {
    PORT_FILE_NOT_FOUND = 2,
    PORT_PATH_NOT_FOUND = 3,
    PORT_TOO_MANY_OPEN = 4,
    PORT_ACCESS_DENIED = 5,
    PORT_INVALID_ACCESS = 12,
    PORT_NOT_DOS_DISK = 26,
    PORT_SHARING_VIOLATION = 32,
    PORT_SHARING_BUFFER = 36,
    PORT_CANNOT_MAKE = 82,
    PORT_INVALID_PARAMETER = 87,
    PORT_DEVICE_IN_USE = 99,
    PORT_DRIVE_LOCKED = 108,
    PORT_OPEN_FAILED = 110,
    PORT_DISK_FULL = 112,
    PORT_NAME_TOO_LONG = 206,
    PORT_PIPE_BUSY = 231,
    // A device request that the driver does not offer (the UART FIFO).
    PORT_NOT_SUPPORTED = 50,
};

// The code that an errno from opening a device or reaching a host means.
int PortErrorFromErrno(int error);

// The message for an open failure; the text for unknown codes otherwise.
const char* PortErrorText(int code);

// Sounds the alarm and shows the message; returns the message box's result.
int ShowPortError(int code);

}  // namespace kvd
