// kvd-access: lists and edits the accesses of the installation named by the
// user profile, from the shell, until the access notebook is at hand.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace {

using namespace kvd;

struct TextField {
    const char* name;
    char* (*field)(ZugangRecord&);
    size_t size;
    bool secret;
};

#define KVD_FIELD(label, member, secret)                                                  \
    {label, [](ZugangRecord& z) { return static_cast<char*>(z.member); }, sizeof(ZugangRecord::member), secret}
const TextField kFields[] = {
    KVD_FIELD("port", portName, false),          KVD_FIELD("baud", baudRate, false),
    KVD_FIELD("reset", resetCommand, false),      KVD_FIELD("init", initCommand, false),
    KVD_FIELD("dial", dialCommand, false),        KVD_FIELD("hangup", hangupCommand, false),
    KVD_FIELD("connect", connectAnswer, false),   KVD_FIELD("kennung", anschlussKennung, true),
    KVD_FIELD("teilnehmer", teilnehmerNummer, true), KVD_FIELD("mitbenutzer", mitbenutzerNummer, true),
    KVD_FIELD("kennwort", kennwort, true),        KVD_FIELD("folge", folgeKommando, false),
};
#undef KVD_FIELD

int Usage()
{
    std::fprintf(stderr,
                 "Aufruf: kvd-access list\n"
                 "        kvd-access set ZUGANG FELD WERT   (legt den Zugang bei Bedarf an)\n"
                 "        kvd-access default ZUGANG\n"
                 "Felder:");
    for (const TextField& f : kFields) std::fprintf(stderr, " %s", f.name);
    std::fprintf(stderr, "\n");
    return 2;
}

void List()
{
    for (ZugangRecord& z : Zugaenge()) {
        std::printf("%s%s\n", z.name, Sys().defaultZugang == z.name ? "  (Standardzugang)" : "");
        for (const TextField& f : kFields)
            std::printf("  %-12s %s\n", f.name, f.secret ? (*f.field(z) ? "(gesetzt)" : "") : f.field(z));
    }
}

int Set(const std::string& access, const std::string& fieldName, const std::string& value)
{
    const TextField* field = nullptr;
    for (const TextField& f : kFields)
        if (fieldName == f.name) field = &f;
    if (!field) return Usage();
    if (value.size() >= field->size) {
        std::fprintf(stderr, "kvd-access: der Wert ist länger als %zu Zeichen\n", field->size - 1);
        return 1;
    }
    int index = FindZugang(access);
    if (index < 0) index = CreateZugangFrom(access, kTemplateGrundeinstellung);
    char* text = field->field(Zugaenge()[static_cast<size_t>(index)]);
    std::memset(text, 0, field->size);
    std::memcpy(text, value.data(), value.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    HeadlessPlatform platform;
    SetPlatform(&platform);
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb != "list" && verb != "set" && verb != "default") return Usage();
    if (LoadSystemVariables() != 1) {
        std::fprintf(stderr, "kvd-access: kein Programmverzeichnis im Benutzerprofil (erst tools/run-kvd.sh)\n");
        return 1;
    }
    int result = 0;
    if (verb == "list" && argc == 2)
        List();
    else if (verb == "set" && argc == 5)
        result = Set(argv[2], argv[3], argv[4]);
    else if (verb == "default" && argc == 3 && FindZugang(argv[2]) >= 0)
        Sys().defaultZugang = argv[2];
    else
        result = Usage();
    if (verb != "list" && result == 0) {
        SaveSystemVariables();
        if (ProfileFlushAll() != 1) result = 1;
    }
    FreeWorkBlock();
    SetPlatform(nullptr);
    return result;
}
