/*
 * Picks an action from a table by the extension a file name contains and runs it through the
 * platform, the protocol player and the callbacks in g_actions. OpenByExtension stops at the first
 * match, and SetOpenActions has to come before it for the callbacks to have an effect.
 */
#include "pages/OpenByExtension.h"

#include <algorithm>
#include <cctype>

#include "common/platform/Platform.h"
#include "pages/ShowProtocol.h"

namespace kvd {

namespace {

OpenActions g_actions;

void OpenMacro(const std::string& fileName)
{
    if (g_actions.playMacro(fileName)) g_actions.macroPlaybackStarted();
}

void OpenProtocol(const std::string& fileName)
{
    Plat().SetPointer(PTR_WAIT);
    ShowProtocol(fileName);
    Plat().SetPointer(PTR_ARROW);
    // The idle state and the browser follow only after ShowProtocol has returned.
    g_actions.protocolMenuIdle();
    g_actions.browseProtocol(fileName);
}

void OpenDecoderPicture(const std::string& fileName)
{
    Plat().InvalidateWindow(TGT_DECODER);
    g_actions.loadDecoderPicture(fileName);
}

void OpenRexxProgram(const std::string& fileName)
{
    g_actions.clearStartFile();
    g_actions.startRexxProgram(fileName);
}

struct ExtensionAction {
    const char* extension;
    void (*open)(const std::string& fileName);
};

constexpr ExtensionAction kActions[] = {
    {".MKO", OpenMacro},       {".PRO", OpenProtocol},    {".DEC", OpenDecoderPicture},
    {".CMD", OpenRexxProgram}, {".REX", OpenRexxProgram},
};

bool ContainsIgnoringCase(const std::string& text, const std::string& part)
{
    // toupper takes only unsigned char values or EOF, hence the casts.
    const auto same = [](char a, char b) { return std::toupper(uint8_t(a)) == std::toupper(uint8_t(b)); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

}  // namespace

void SetOpenActions(const OpenActions& actions) { g_actions = actions; }

void ResetOpenActions() { g_actions = OpenActions{}; }

int OpenByExtension(std::string fileName)
{
    for (const ExtensionAction& action : kActions) {
        if (!ContainsIgnoringCase(fileName, action.extension)) continue;
        action.open(fileName);
        return 1;
    }
    return 0;
}

}  // namespace kvd
