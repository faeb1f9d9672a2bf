#include "pages/OpenByExtension.h"

#include <algorithm>
#include <cctype>

#include "common/platform/Platform.h"
#include "pages/ShowProtocol.h"

namespace kvd {

namespace {

bool NoMacro(const std::string&) { return false; }
void Nothing() {}
void NoFile(const std::string&) {}

constexpr OpenActions NO_ACTIONS = {NoMacro, Nothing, Nothing, NoFile, Nothing, NoFile};

OpenActions g_actions = NO_ACTIONS;

template <typename F>
void Fill(F& entry, F fallback)
{
    if (!entry) entry = fallback;
}

void OpenMacro(const std::string& fileName)
{
    if (g_actions.playMacro(fileName)) g_actions.macroPlaybackStarted();
}

void OpenProtocol(const std::string& fileName)
{
    Plat().SetPointer(PTR_WAIT);
    ShowProtocol(fileName);
    Plat().SetPointer(PTR_ARROW);
    g_actions.protocolMenuIdle();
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

constexpr ExtensionAction ACTIONS[] = {
    {".MKO", OpenMacro},
    {".PRO", OpenProtocol},
    {".DEC", OpenDecoderPicture},
    {".CMD", OpenRexxProgram},
    {".REX", OpenRexxProgram},
};

bool ContainsIgnoringCase(const std::string& text, const std::string& part)
{
    const auto same = [](char a, char b) { return std::toupper(uint8_t(a)) == std::toupper(uint8_t(b)); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

}  // namespace

void SetOpenActions(const OpenActions& actions)
{
    g_actions = actions;
    Fill(g_actions.playMacro, NO_ACTIONS.playMacro);
    Fill(g_actions.macroPlaybackStarted, NO_ACTIONS.macroPlaybackStarted);
    Fill(g_actions.protocolMenuIdle, NO_ACTIONS.protocolMenuIdle);
    Fill(g_actions.loadDecoderPicture, NO_ACTIONS.loadDecoderPicture);
    Fill(g_actions.clearStartFile, NO_ACTIONS.clearStartFile);
    Fill(g_actions.startRexxProgram, NO_ACTIONS.startRexxProgram);
}

void ResetOpenActions() { g_actions = NO_ACTIONS; }

int OpenByExtension(std::string fileName)
{
    for (const ExtensionAction& action : ACTIONS) {
        if (!ContainsIgnoringCase(fileName, action.extension)) continue;
        action.open(fileName);
        return 1;
    }
    return 0;
}

}  // namespace kvd
