/*
 * Encodes and decodes record headers, creates and extends protocol files, and recognises the
 * predecessor format. Appending opens and closes the file for each record, so no descriptor is
 * held between records, and header and data go out through one gathered write.
 */
#include "pages/ProtocolFile.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace kvd {

namespace {

constexpr size_t kOldFormatLastOdd = 31;

// Writes everything, going on after a write that a signal cut short.
bool WriteAll(int fd, iovec* parts, int count)
{
    while (count > 0) {
        ssize_t written = writev(fd, parts, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 6 bytes of a 4-byte header and 10 data bytes were written, the header is dropped and
        // the data part starts 2 bytes further on with 8 left.
        for (; count > 0 && size_t(written) >= parts->iov_len; ++parts, --count) written -= ssize_t(parts->iov_len);
        if (count > 0) {
            parts->iov_base = static_cast<uint8_t*>(parts->iov_base) + written;
            parts->iov_len -= size_t(written);
        }
    }
    return true;
}

}  // namespace

void PutRecordHeader(uint8_t* out, RecordHeader header)
{
    out[0] = uint8_t(header.kind & 0xFF);
    out[1] = uint8_t(header.kind >> 8);
    out[2] = uint8_t(header.length & 0xFF);
    out[3] = uint8_t(header.length >> 8);
}

RecordHeader GetRecordHeader(const uint8_t* in) { return {uint16_t(in[0] | in[1] << 8), uint16_t(in[2] | in[3] << 8)}; }

bool CreateProtocolFile(const std::string& name)
{
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool AppendProtocolRecord(const std::string& name, uint16_t kind, const uint8_t* data, uint16_t length)
{
    const int fd = open(name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t header[kRecordHeaderSize];
    PutRecordHeader(header, {kind, length});
    iovec parts[2] = {{header, sizeof header}, {const_cast<uint8_t*>(data), length}};
    const bool written = WriteAll(fd, parts, 2);
    // Closing comes first in the expression so that the descriptor is released even after a failed
    // write.
    return close(fd) == 0 && written;
}

bool IsOldProtocol(const uint8_t* head, size_t count)
{
    if (count < 2) return false;
    // A first record of 600 data bytes has a 2 at offset 3, so its file is not old.
    for (size_t at = 1; at <= kOldFormatLastOdd && at < count; at += 2)
        if (head[at] > 1) return false;
    return true;
}

}  // namespace kvd
