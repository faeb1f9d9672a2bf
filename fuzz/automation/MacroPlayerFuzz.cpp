// Plays arbitrary files as macros to their end, resuming every wait as the
// decoder window would, and checks that playback ends within one step per
// token and never reads outside its 64 KB buffer. File names in the tokens
// are kept inside a folder of the harness's own.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/MacroFile.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroState.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/DecoderScreen.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzPlatform.h"
#include "settings/Zugaenge.h"
#include "settings/ZugangRecord.h"

namespace {

void Require(bool condition, int line = __builtin_LINE())
{
    if (condition) return;
    std::fprintf(stderr, "macro playback invariant broken at line %d\n", line);
    std::abort();
}

kvd::HeadlessPlatform& Platform()
{
    static kvd::HeadlessPlatform platform;
    return platform;
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = kvd::fuzz::FuzzFolderName();
    return folder;
}

void WriteMacro(std::vector<uint8_t> bytes)
{
    // Without a slash every name the tokens carry stays in the folder.
    for (uint8_t& b : bytes)
        if (b == '/') b = '_';
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) std::filesystem::remove_all(entry);
    std::FILE* f = std::fopen("M.MKO", "wb");
    Require(f != nullptr);
    Require(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvd::SetPlatform(&Platform());
    static const bool once = [] {
        kvd::InitDecoder();
        // Give the corpus and artifact paths as absolute ones: the harness works in its own folder.
        Require(chdir(Folder().c_str()) == 0);
        Require(kvd::CreateMacroPlayer());
        kvd::ZugangRecord access{};
        kvd::SetField(access.name, "Gast");
        kvd::Zugaenge().assign(1, access);
        return true;
    }();
    (void)once;
    WriteMacro(std::vector<uint8_t>(data, data + size));
    kvd::Macro() = kvd::MacroFlags{};
    const int started = kvd::PlayMacro("M.MKO");
    Require(started == (size > 0));
    size_t steps = 0;
    while (kvd::Macro().state == kvd::MACRO_PLAYING) {
        Require(++steps <= size);
        Require(kvd::TheMacroPlayer().readPosition <= kvd::kMacroFileMax);
        Platform().queue_.clear();
        // Each resumption of the decoder window in turn; one of them goes on.
        if (kvd::Macro().waitForPage)
            kvd::MacroPageEnd();
        else
            kvd::MacroLoginEnded();
    }
    Require(kvd::Macro().state == kvd::MACRO_IDLE);
    Require(kvd::TheMacroPlayer().readPosition == 0);
    kvd::fuzz::ForgetRecorded();
    return 0;
}
