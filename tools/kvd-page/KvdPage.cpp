// kvd-page: feeds CEPT page streams through one decoder and prints the page.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PageDump.h"

namespace {

struct Options {
    bool cells = false;
    bool help = false;
    std::vector<std::string> files;
};

struct Switch {
    const char* name;
    bool Options::*flag;
    const char* help;
};

constexpr Switch SWITCHES[] = {
    {"--cells", &Options::cells, "jede Zelle mit ihren beiden Wörtern und dem Markierungsbyte (hex)"},
    {"--help", &Options::help, "diese Hilfe"},
};

void PrintHelp()
{
    std::printf("Aufruf: kvd-page [Optionen] DATEI...\n"
                "Gibt die Dateien der Reihe nach in einen Dekoder (als Bytes außerhalb von Blöcken)\n"
                "und zeigt die Seite: eine Zeile je Seitenzeile.\n\nOptionen:\n");
    for (const Switch& s : SWITCHES) std::printf("  %-8s %s\n", s.name, s.help);
    std::printf("\nZeichen, die keine einfachen Zeichen des Grundzeichensatzes sind:\n"
                "  %c Mosaik (2. Mosaiksatz)   %c Mosaik (3. Mosaiksatz)   %c Zusatzzeichensatz\n"
                "  %c DRCS   %c Buchstabe mit diakritischem Zeichen   %c Code 0x7F\n",
                kvd::DUMP_MOSAIC, kvd::DUMP_SMOOTH_MOSAIC, kvd::DUMP_SUPPLEMENTARY, kvd::DUMP_DRCS,
                kvd::DUMP_ACCENTED, kvd::DUMP_DEL);
}

bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            options.files.push_back(arg);
            continue;
        }
        const Switch* found = nullptr;
        for (const Switch& s : SWITCHES)
            if (arg == s.name) found = &s;
        if (!found) {
            std::fprintf(stderr, "kvd-page: unbekannte Option %s\n", arg.c_str());
            return false;
        }
        options.*(found->flag) = true;
    }
    return true;
}

// Sets errno when the file cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.insert(data.end(), buffer, buffer + got);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    errno = error;
    return !failed;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options)) return 2;
    if (options.help) {
        PrintHelp();
        return 0;
    }
    if (options.files.empty()) {
        std::fprintf(stderr, "kvd-page: keine Datei angegeben (--help zeigt den Aufruf)\n");
        return 2;
    }
    kvd::HeadlessPlatform platform;
    kvd::SetPlatform(&platform);
    kvd::InitDecoder();
    for (const std::string& path : options.files) {
        std::vector<uint8_t> data;
        if (!ReadWholeFile(path, data)) {
            std::fprintf(stderr, "kvd-page: %s kann nicht gelesen werden: %s\n", path.c_str(), std::strerror(errno));
            return 1;
        }
        kvd::DecoderFeed(data.data(), data.size(), kvd::FRAME_OUTSIDE);
        platform.queue_.clear();
    }
    const std::string out = options.cells ? kvd::PageCells() : kvd::PageText();
    std::fwrite(out.data(), 1, out.size(), stdout);
    kvd::SetPlatform(nullptr);
    return 0;
}
