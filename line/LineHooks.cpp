#include "line/LineHooks.h"

namespace kvd {

namespace {

int Disconnected() { return LC_DISCONNECTED; }
void NoEvent(int) {}
void NoItem(const std::string&, int) {}
void Nothing() {}
void NoName(const std::string&) {}

constexpr LineHooks kNoHooks = {Disconnected, NoEvent, NoItem,  Nothing, Nothing, Nothing,
                                Nothing,      NoName,  Nothing, Nothing, Nothing, Nothing,
                                Nothing,      NoName,  Nothing, NoEvent, Nothing, Nothing};

LineHooks g_hooks = kNoHooks;

template <typename F>
void Fill(F& entry, F fallback)
{
    if (!entry) entry = fallback;
}

}  // namespace

const LineHooks& Hooks() { return g_hooks; }

void SetLineHooks(const LineHooks& hooks)
{
    g_hooks = hooks;
    Fill(g_hooks.connectionState, kNoHooks.connectionState);
    Fill(g_hooks.setAppStatus, kNoHooks.setAppStatus);
    Fill(g_hooks.checkAccessItem, kNoHooks.checkAccessItem);
    Fill(g_hooks.uncheckAccessItem, kNoHooks.uncheckAccessItem);
    Fill(g_hooks.protocolMenuOnlineIdle, kNoHooks.protocolMenuOnlineIdle);
    Fill(g_hooks.protocolMenuOfflineIdle, kNoHooks.protocolMenuOfflineIdle);
    Fill(g_hooks.logoOff, kNoHooks.logoOff);
    Fill(g_hooks.setStartFile, kNoHooks.setStartFile);
    Fill(g_hooks.resetPageEndCounter, kNoHooks.resetPageEndCounter);
    Fill(g_hooks.stopProtocol, kNoHooks.stopProtocol);
    Fill(g_hooks.dispatchReceivedBlocks, kNoHooks.dispatchReceivedBlocks);
    Fill(g_hooks.startOnlineClock, kNoHooks.startOnlineClock);
    Fill(g_hooks.stopOnlineClock, kNoHooks.stopOnlineClock);
    Fill(g_hooks.recordDial, kNoHooks.recordDial);
    Fill(g_hooks.recordHangup, kNoHooks.recordHangup);
    Fill(g_hooks.recordCode, kNoHooks.recordCode);
    Fill(g_hooks.macroConnectionEnded, kNoHooks.macroConnectionEnded);
    Fill(g_hooks.macroLoginEnded, kNoHooks.macroLoginEnded);
}

}  // namespace kvd
