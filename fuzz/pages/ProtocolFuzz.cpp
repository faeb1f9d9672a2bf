// Plays arbitrary files as protocols to their end and checks what the player
// handed on: only bytes of the file, every piece cut at a page end at most
// once and only at its end, and playback over in a bounded number of steps.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/DecoderScreen.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzPlatform.h"
#include "pages/DownloadReceivers.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"

namespace {

void Require(bool condition, int line = __builtin_LINE())
{
    if (condition) return;
    std::fprintf(stderr, "playback invariant broken at line %d\n", line);
    std::abort();
}

size_t g_delivered = 0;
bool g_pieceBad = false;

void Telesoftware(uint16_t length, const uint8_t* data, int kind)
{
    g_delivered += length;
    if (kind == 4 || length == 0) return;
    const void* dct = std::memchr(data, 0x1A, length);
    g_pieceBad |= dct && dct != data + length - 1;
}

void Fif(uint16_t, const uint8_t*) {}

const std::string& ProtocolPath()
{
    static const std::string path = [] {
        const std::string name = kvd::fuzz::FuzzFile("fuzz.PRO");
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        Require(fd >= 0);
        close(fd);
        return name;
    }();
    return path;
}

void WriteProtocol(const uint8_t* data, size_t size)
{
    const int fd = open(ProtocolPath().c_str(), O_WRONLY | O_TRUNC);
    Require(fd >= 0);
    Require(write(fd, data, size) == ssize_t(size));
    close(fd);
}

kvd::HeadlessPlatform& Platform()
{
    static kvd::HeadlessPlatform platform;
    return platform;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvd::SetPlatform(&Platform());
    static const bool once = [] {
        kvd::InitDecoder();
        kvd::SetDownloadReceivers({.telesoftware = Telesoftware, .fif = Fif});
        return true;
    }();
    (void)once;
    WriteProtocol(data, size);
    g_delivered = 0;
    g_pieceBad = false;
    kvd::Recorder().state = kvd::PROT_IDLE;
    int result = kvd::ProtocolCommand(kvd::PROT_PLAY, ProtocolPath());
    size_t steps = 1;
    while (result == kvd::PROT_OK && kvd::Recorder().state == kvd::PROT_PLAYING) {
        // A step delivers at least one byte, or an empty rest after a page end.
        Require(++steps <= 2 * size + 2);
        Platform().queue_.clear();
        result = kvd::ProtocolCommand(kvd::PROT_CONTINUE, "");
    }
    Require(result == kvd::PROT_OK || result == kvd::PROT_ENDED);
    Require(kvd::Recorder().state == kvd::PROT_IDLE);
    Require(!kvd::Recorder().split || kvd::Recorder().buffer.data);
    Require(g_delivered <= size);
    Require(!g_pieceBad);
    kvd::fuzz::ForgetRecorded();
    return 0;
}
