/*
 * Finds the pictures, keeps the one show record and advances it on a timer. SlideShowCommand lists
 * the files and runs the dialog, which fills the record through SetUpSlideShow; only then does
 * StartSlideShow start the timer with the stored seconds. Each SlideShowStep tries to load one
 * picture and moves on. StopSlideShow stops the timer and empties the list.
 */
#include "pages/SlideShow.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/platform/Platform.h"
#include "common/profile/ProfileFile.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/PageRenderer.h"
#include "pages/PageDirectory.h"
#include "pages/SlideShowDialog.h"
#include "resources/MessageTable.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

SlideShowRecord g_show;

constexpr const char* kSection = "Optionen";
constexpr const char* kSlideTimeKey = "Zeit_Diashow";
constexpr int kDefaultSlideTime = 5;
constexpr int kNoPictures = 90;

bool UsableSlideTime(int seconds) { return seconds >= 1 && seconds <= 98; }

std::vector<std::string> MatchingFiles(const std::string& mask)
{
    const size_t slash = mask.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : mask.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
    std::vector<std::string> names;
    std::error_code ec;
    // The error code keeps a missing or unreadable directory from throwing; the list is then empty
    // or ends early.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names.push_back(name);
    }
    return names;
}

void ErrorMessage(int messageId) { DirectoryHooks().messageById(messageId, kMessageStyleError, true); }

}  // namespace

const SlideShowRecord& TheSlideShow() { return g_show; }

int ReadSlideTime()
{
    const int seconds = ProfileReadInt(kSection, kSlideTimeKey, kDefaultSlideTime, Sys().iniFile.c_str());
    // A stored 0 or 99 is read as 5.
    return UsableSlideTime(seconds) ? seconds : kDefaultSlideTime;
}

void WriteSlideTime(int seconds)
{
    const int stored = UsableSlideTime(seconds) ? seconds : kDefaultSlideTime;
    ProfileWriteString(kSection, kSlideTimeKey, std::to_string(stored).c_str(), Sys().iniFile.c_str());
}

bool ListSlidePictures(std::vector<std::string>& names, std::string& mask)
{
    mask = Sys().fileMasks[MASK_SEITE];
    names = MatchingFiles(mask);
    if (!names.empty()) return true;
    mask = Sys().programDir + "GRAF/*.DEC";
    names = MatchingFiles(mask);
    return !names.empty();
}

bool SetUpSlideShow(const std::vector<std::string>& files, int seconds)
{
    if (files.empty()) return false;
    g_show.files = files;
    g_show.next = 0;
    g_show.seconds = seconds;
    g_show.running = true;
    return true;
}

void StartSlideShow(const std::string& mask)
{
    g_show.directory = mask.substr(0, mask.find('*'));
    Plat().StartTimer(TGT_MAIN_CLIENT, kSlideShowTimer, g_show.seconds * 1000);
}

void StopSlideShow()
{
    if (!g_show.running) return;
    Plat().StopTimer(TGT_MAIN_CLIENT, kSlideShowTimer);
    g_show.running = false;
    g_show.files.clear();
}

void SlideShowStep()
{
    // The check for an empty list also keeps the modulo below from dividing by zero.
    if (!g_show.running || g_show.files.empty()) return;
    DirectoryHooks().logoOff();
    if (DEC_LoadDecScreen(g_show.directory + g_show.files[g_show.next]) == 1) RedrawRows(0, LastRow());
    // Advances even when loading failed, so an unreadable picture does not hold up the show; with
    // three files, index 2 wraps to 0.
    g_show.next = (g_show.next + 1) % g_show.files.size();
}

void SlideShowCommand()
{
    std::vector<std::string> names;
    std::string mask;
    if (!ListSlidePictures(names, mask)) {
        ErrorMessage(kNoPictures);
        return;
    }
    // The mask is the one that found these names, so the directory taken from it belongs to the
    // files chosen here.
    const int result = RunSlideShowDialog(names);
    if (result == SLIDESHOW_START)
        StartSlideShow(mask);
    else if (result == SLIDESHOW_STOP)
        StopSlideShow();
}

}  // namespace kvd
