// kvd-access: lists and edits the accesses of the installation named by the
// user profile, from the shell, until the access notebook is at hand.
#include <cstdio>
#include <cstring>
#include <string>

#include <termios.h>
#include <unistd.h>

#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "settings/ProgramLock.h"
#include "settings/SecretMemory.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace {

using namespace kvd;

// One editable text field of an access record. size counts the terminating zero, so the longest
// value is size - 1; secret hides the value in List and lets Set ask for it.
struct TextField {
    const char* name;
    char* (*field)(ZugangRecord&);
    size_t size;
    bool secret;
};

// Takes accessor and size from the same member, so the two cannot disagree. The member must be a
// char array, since sizeof of a pointer would not give the room for text. The lambda captures
// nothing and so converts to the plain function pointer.
#define KVD_FIELD(label, member, secret)                                                                          \
    {                                                                                                             \
        label, [](ZugangRecord& z) { return static_cast<char*>(z.member); }, sizeof(ZugangRecord::member), secret \
    }
// The order here is the order in List and in the field names of Usage. The text of Usage names the
// secret fields by hand, so it must follow a change of the secret flags.
const TextField kFields[] = {
    KVD_FIELD("port", portName, false),
    KVD_FIELD("baud", baudRate, false),
    KVD_FIELD("reset", resetCommand, false),
    KVD_FIELD("init", initCommand, false),
    KVD_FIELD("dial", dialCommand, false),
    KVD_FIELD("hangup", hangupCommand, false),
    KVD_FIELD("connect", connectAnswer, false),
    KVD_FIELD("kennung", anschlussKennung, true),
    KVD_FIELD("teilnehmer", teilnehmerNummer, true),
    KVD_FIELD("mitbenutzer", mitbenutzerNummer, true),
    KVD_FIELD("kennwort", kennwort, true),
    KVD_FIELD("folge", folgeKommando, false),
};
#undef KVD_FIELD

int Usage()
{
    std::fprintf(stderr,
                 "Aufruf: kvd-access list\n"
                 "        kvd-access set ZUGANG FELD WERT   (legt den Zugang bei Bedarf an)\n"
                 "        kvd-access set ZUGANG FELD        (kennung, teilnehmer, mitbenutzer, kennwort:\n"
                 "                                           der Wert wird verdeckt abgefragt)\n"
                 "        kvd-access default ZUGANG\n"
                 "Felder:");
    for (const TextField& f : kFields) std::fprintf(stderr, " %s", f.name);
    std::fprintf(stderr, "\n");
    return 2;
}

// A secret shows as (gesetzt) when its first character is not zero; its text is not printed.
void List()
{
    for (ZugangRecord& z : Zugaenge()) {
        std::printf("%s%s\n", z.name, Sys().defaultZugang == z.name ? "  (Standardzugang)" : "");
        for (const TextField& f : kFields)
            std::printf("  %-12s %s\n", f.name, f.secret ? (*f.field(z) ? "(gesetzt)" : "") : f.field(z));
    }
}

// One line from standard input into buffer, without echo when it is a
// terminal; false at the end of input or when the line does not fit.
bool ReadSecretLine(const char* label, char* buffer, size_t size)
{
    // tcgetattr fails when standard input is a pipe or a file; then there is no prompt and no echo
    // to restore.
    termios saved{};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        // Echo goes off before the prompt, so nothing typed after it is shown.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::fprintf(stderr, "%s: ", label);
    }
    size_t length = 0;
    bool ended = false;
    // Reading single bytes takes nothing past the line end. An overlong line is read to its end
    // but stored only up to size; length then equals size, which marks it as too long: with size
    // 256, 255 characters fit and the 256th is one too many.
    for (char c; !ended && read(STDIN_FILENO, &c, 1) == 1;) {
        ended = c == '\n';
        if (!ended && c != '\r' && length < size) buffer[length++] = c;
    }
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fprintf(stderr, "\n");
    }
    const bool fits = length < size;
    if (!fits) WipeSecret(buffer, size);
    buffer[fits ? length : 0] = 0;
    // An empty line counts as an empty value, and a last line without a line end is accepted; only
    // end of input with nothing read, or an overlong line, gives false.
    return (ended || length > 0) && fits;
}

const TextField* FieldNamed(const std::string& name)
{
    for (const TextField& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

// value is nullptr for a secret field read from standard input.
int Set(const std::string& access, const TextField& field, const char* value)
{
    if (access.size() >= sizeof ZugangRecord::name) {
        std::fprintf(stderr, "kvd-access: der Name ist länger als %zu Zeichen\n", sizeof ZugangRecord::name - 1);
        return 1;
    }
    char entered[256] = {};
    if (!value && !ReadSecretLine(field.name, entered, sizeof entered)) {
        std::fprintf(stderr, "kvd-access: kein Wert gelesen\n");
        return 1;
    }
    // text points into entered for a value that was asked for, so entered may be wiped only after
    // the copy below.
    const std::string_view text = value ? std::string_view(value) : std::string_view(entered);
    // Checked before the access is looked up or created, so a refused value leaves no new access
    // behind.
    if (text.size() >= field.size) {
        std::fprintf(stderr, "kvd-access: der Wert ist länger als %zu Zeichen\n", field.size - 1);
        WipeSecret(entered);
        return 1;
    }
    int index = FindZugang(access);
    if (index < 0) index = CreateZugangFrom(access, kTemplateGrundeinstellung);
    char* stored = field.field(Zugaenge()[static_cast<size_t>(index)]);
    // Clearing the whole field removes the tail of a longer old value and supplies the terminating
    // zero, as text is shorter than the field.
    std::memset(stored, 0, field.size);
    std::memcpy(stored, text.data(), text.size());
    WipeSecret(entered);
    return 0;
}

int SetFromArguments(int argc, char** argv)
{
    const TextField* field = FieldNamed(argv[3]);
    if (!field || (argc == 4 && !field->secret)) return Usage();
    return Set(argv[2], *field, argc == 5 ? argv[4] : nullptr);
}

int SaveAll()
{
    const bool saved = SaveSystemVariables() == 1;
    // The flush stands first so that it runs even when the save before it failed; success needs
    // both.
    if (ProfileFlushAll() == 1 && saved) return 0;
    std::fprintf(stderr, "kvd-access: die Zugänge konnten nicht gespeichert werden (%s, %s)\n", Sys().iniFile.c_str(),
                 ProfileReadText("System", "ZugangFileName", "", 253, Sys().iniFile).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // The access table holds login data in clear once it is loaded.
    KeepSecretsOutOfCoreDumps();
    HeadlessPlatform platform;
    SetPlatform(&platform);
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb != "list" && verb != "set" && verb != "default") return Usage();
    if (LoadSystemVariables() != 1) {
        std::fprintf(stderr, "kvd-access: kein Programmverzeichnis im Benutzerprofil (erst tools/run-kvd.sh)\n");
        return 1;
    }
    // kvd writes the accesses back when it ends and would undo a change made now.
    if (verb != "list" && LockProgramDirectory(Sys().programDir) == LOCK_IN_USE) {
        std::fprintf(stderr,
                     "kvd-access: KVD läuft mit dem Programmverzeichnis %s.\n"
                     "Beenden Sie KVD zuerst; sonst gingen die Änderungen beim Beenden von KVD verloren.\n",
                     Sys().programDir.c_str());
        return 1;
    }
    // The verb is known by now, so what ends in Usage here is a wrong number of arguments, an
    // unknown field or, for default, an access that does not exist.
    int result = 0;
    if (verb == "list" && argc == 2)
        List();
    else if (verb == "set" && (argc == 4 || argc == 5))
        result = SetFromArguments(argc, argv);
    else if (verb == "default" && argc == 3 && FindZugang(argv[2]) >= 0)
        Sys().defaultZugang = argv[2];
    else
        result = Usage();
    // Only a change that succeeded is written back.
    if (verb != "list" && result == 0) result = SaveAll();
    FreeWorkBlock();
    SetPlatform(nullptr);
    return result;
}
