/*
 * Translates failures in two table lookups: an errno becomes a port error code, and the code
 * becomes the German message shown to the user. The two number ranges overlap, so an errno has to
 * pass through PortErrorFromErrno before it reaches PortErrorText or ShowPortError. On Linux, for
 * example, EACCES is 13, becomes PORT_ACCESS_DENIED (5) and selects the message that the system
 * refused access.
 */
#include "line/PortErrors.h"

#include <cerrno>

#include "common/platform/Platform.h"

namespace kvd {

namespace {

// The texts are literals, so a pointer handed out stays valid and is not freed.
struct PortErrorMessage {
    int code;
    const char* text;
};

const PortErrorMessage kMessages[] = {
    {PORT_FILE_NOT_FOUND, "Portname nicht bekannt !"},
    {PORT_PATH_NOT_FOUND, "Portname nicht bekannt !"},
    {PORT_TOO_MANY_OPEN, "Kein Zugriffshandle fuer Port verfuegbar !"},
    {PORT_ACCESS_DENIED, "Zugriff auf Port vom System verweigert !"},
    {PORT_INVALID_ACCESS, "Ungueltiger Zugriff auf angegebenen Port !"},
    {PORT_NOT_DOS_DISK, "Ungueltiger Zugriff auf angegebenen Port !"},
    {PORT_SHARING_VIOLATION, "Zugriffsverletzung !\n Port wird schon von einer anderer Anwendung genutzt !"},
    {PORT_SHARING_BUFFER, "Zugriffsverletzung !\n Zuviele gleichzeitige Zugriffe auf den Port !"},
    {PORT_CANNOT_MAKE, "Zugriff nicht realisierbar !"},
    {PORT_INVALID_PARAMETER, "Falsche Parameter beim Portzugriff !"},
    {PORT_DEVICE_IN_USE, "Port wird exclusiv von einer anderen Anwendung benutzt !"},
    {PORT_DRIVE_LOCKED, "Port ist von einer anderen Anwendung reserviert !"},
    {PORT_OPEN_FAILED, "Port ist nicht verfügbar !"},
    {PORT_DISK_FULL, "Port ist ueberlaufen !"},
    {PORT_NAME_TOO_LONG, "Portname ist zu lang, Zugriff nicht möglich !"},
    {PORT_PIPE_BUSY, "Zugriffsteuerung beschäftig, Port nicht verfügbar !"},
};

// Also the text for PORT_NOT_SUPPORTED, which has no row in the table.
const char* const kUnknownError = "Unbekannter Fehler beim Zugriff auf den Port !";

// Several errno values may share one code, but an errno needs just one row, as the search takes
// the first match.
struct ErrnoMeaning {
    int error;
    int code;
};

// By meaning: a device or host that is not there, one the user may not use,
// one that another program holds, one that does not answer.
const ErrnoMeaning kErrnoMeanings[] = {
    {ENOENT, PORT_FILE_NOT_FOUND},
    {ENODEV, PORT_FILE_NOT_FOUND},
    {ENXIO, PORT_FILE_NOT_FOUND},
    {ENOTDIR, PORT_PATH_NOT_FOUND},
    {ELOOP, PORT_PATH_NOT_FOUND},
    {EMFILE, PORT_TOO_MANY_OPEN},
    {ENFILE, PORT_TOO_MANY_OPEN},
    {EACCES, PORT_ACCESS_DENIED},
    {EPERM, PORT_ACCESS_DENIED},
    {EROFS, PORT_ACCESS_DENIED},
    {EISDIR, PORT_INVALID_ACCESS},
    {ENOTTY, PORT_INVALID_ACCESS},
    {EBUSY, PORT_SHARING_VIOLATION},
    {ETXTBSY, PORT_SHARING_VIOLATION},
    {EWOULDBLOCK, PORT_DEVICE_IN_USE},
    {EINVAL, PORT_INVALID_PARAMETER},
    {ENAMETOOLONG, PORT_NAME_TOO_LONG},
    {ECONNREFUSED, PORT_OPEN_FAILED},
    {ETIMEDOUT, PORT_OPEN_FAILED},
    {EHOSTUNREACH, PORT_OPEN_FAILED},
    {ENETUNREACH, PORT_OPEN_FAILED},
    {ECONNRESET, PORT_OPEN_FAILED},
    {EIO, PORT_OPEN_FAILED},
    {ENOMEM, PORT_CANNOT_MAKE},
};

}  // namespace

int PortErrorFromErrno(int error)
{
    for (const ErrnoMeaning& m : kErrnoMeanings)
        if (m.error == error) return m.code;
    // The offset keeps an unlisted errno clear of the port codes, the highest of which is 231.
    // EPIPE is 32 on Linux and becomes 1032; passed on as 32 it would read as
    // PORT_SHARING_VIOLATION. Zero and negative values become 1000.
    return error > 0 ? 1000 + error : 1000;
}

const char* PortErrorText(int code)
{
    for (const PortErrorMessage& m : kMessages)
        if (m.code == code) return m.text;
    // Codes from 1000 up end here, since no row has them.
    return kUnknownError;
}

// ComInit calls this for a failed open and still returns the code itself, so its caller need not
// show the message again.
int ShowPortError(int code)
{
    Plat().Alarm();
    return Plat().MessageBox("", PortErrorText(code), MB_CANCEL);
}

}  // namespace kvd
