/*
 * Fills a request for the platform's file dialog from message texts, the caller's mask and the
 * list of recent directories, then hands back the chosen file. The mask is both input and output:
 * after a choice it carries the new directory.
 */
#include "app/core/FileDialog.h"

#include "common/platform/Platform.h"
#include "resources/MessageTable.h"
#include "settings/DirectoryList.h"

namespace kvd {

namespace {

std::string MessageText(int id, size_t maximum)
{
    const char* text = KvdMessageText(id);
    // An id without a text gives an empty string, since a std::string must not be built from a
    // null pointer.
    return std::string(text ? text : "").substr(0, maximum);
}

std::string FileNamePart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string MaskAfterChoice(const std::string& mask, const std::string& chosen)
{
    return DirectoryPart(chosen) + FileNamePart(mask);
}

int FileDialog(int titleMessageId, int buttonMessageId, std::string& mask, std::string& result, FileDialogMode mode)
{
    FileDialogRequest request;
    request.save = mode == FileDialogMode::Save;
    request.title = MessageText(titleMessageId, 127);
    request.okText = MessageText(buttonMessageId, 31);
    request.mask = mask;
    request.helpPanel = kFileDialogHelpPanel;
    request.currentDirectory = NoteDirectory(mask);
    for (const std::string& dir : DirList().entries) {
        // The first empty entry ends the list; entries behind it are not offered.
        if (dir.empty()) break;
        request.recentDirectories.push_back(dir);
    }
    std::string chosen;
    if (!Plat().FileDialog(request, chosen) || chosen.empty()) return 0;
    result = chosen;
    mask = MaskAfterChoice(mask, chosen);
    return 1;
}

}  // namespace kvd
