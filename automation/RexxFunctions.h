// The REXX functions themselves, in the order of their table.
#pragma once

#include "automation/RexxLibrary.h"

namespace kvd::rexxfn {

// Connection and waiting.
RexxAnswer Online(const RexxArguments& a);
// The table allows no arguments here, so a call that passes one is answered with SYNTAX_ERROR
// before this function runs.
RexxAnswer Offline(const RexxArguments& a);
RexxAnswer IsOnline(const RexxArguments& a);
RexxAnswer Terminate(const RexxArguments& a);
RexxAnswer WaitDct(const RexxArguments& a);
RexxAnswer GetDctCounter(const RexxArguments& a);
RexxAnswer SetDctCounter(const RexxArguments& a);
RexxAnswer Sleep(const RexxArguments& a);
RexxAnswer SendCode(const RexxArguments& a);
RexxAnswer SendCept(const RexxArguments& a);
// The page.
RexxAnswer GetText(const RexxArguments& a);
// Exactly four arguments reach this function, so a[0] to a[3] exist; CallRexxFunction checks their
// count, not what the strings hold.
RexxAnswer TestText(const RexxArguments& a);
RexxAnswer GetCursorColumn(const RexxArguments& a);
RexxAnswer GetCursorRow(const RexxArguments& a);
RexxAnswer GetDisplaySize(const RexxArguments& a);
RexxAnswer Clip(const RexxArguments& a);
RexxAnswer PrintGraphic(const RexxArguments& a);
RexxAnswer PrintText(const RexxArguments& a);
RexxAnswer SaveText(const RexxArguments& a);
// Stands in the table twice, also as KVD_SaveClipboardGraphic, so a change here affects both
// names.
RexxAnswer SaveClipboardBitmap(const RexxArguments& a);
RexxAnswer SaveDecPic(const RexxArguments& a);
// KVD_LoadDecPic runs this function too.
RexxAnswer ShowDecPic(const RexxArguments& a);
RexxAnswer LocalDecode(const RexxArguments& a);
// Protocols.
RexxAnswer StartProtocol(const RexxArguments& a);
RexxAnswer HaltProtocol(const RexxArguments& a);
RexxAnswer ResumeProtocol(const RexxArguments& a);
RexxAnswer EndProtocol(const RexxArguments& a);
// KVD_LoadProtocol runs this function too.
RexxAnswer ShowProtocol(const RexxArguments& a);
RexxAnswer BrowseProtocol(const RexxArguments& a);
// The debug window.
RexxAnswer SetDebugWindow(const RexxArguments& a);
// Takes one argument or more with no upper limit, so a.size() tells how many came; an omitted one
// arrives as an empty string.
RexxAnswer DebugOut(const RexxArguments& a);

}  // namespace kvd::rexxfn
