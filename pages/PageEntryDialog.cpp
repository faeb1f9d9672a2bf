#include "pages/PageEntryDialog.h"

#include <algorithm>
#include <cctype>

#include "common/platform/Platform.h"
#include "common/text/Latin1Text.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PageText.h"

namespace kvd {

namespace {

constexpr int kDialogId = 169;
constexpr int kOk = 1;
constexpr int kNameMissing = 110, kNumberNotDigits = 111;
constexpr size_t kLastNamePosition = 23;
constexpr int kNumberFirstColumn = 23;

bool DigitsOnly(const std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos; }

// Validates and takes the texts; false (after the message) keeps the dialog open.
bool TakeTexts(DialogContext& dlg, PageEntry& entry)
{
    // Both texts go into the entry before they are checked, so a dialog cancelled after a rejected
    // OK leaves them changed; the entry counts only after a result of 1.
    entry.name = dlg.ControlText(ENTRYDLG_NAME);
    entry.number = dlg.ControlText(ENTRYDLG_NUMBER);
    if (entry.name.empty()) {
        DirectoryMessage(kNameMissing);
        return false;
    }
    // An empty number passes, as it holds nothing but digits.
    if (!DigitsOnly(entry.number)) {
        DirectoryMessage(kNumberNotDigits);
        return false;
    }
    if (entry.title != kTitleChange) entry.link.clear();
    return true;
}

}  // namespace

// The row is never empty: the page has at least 40 columns.
std::string NameFromHeader(const std::string& row)
{
    // p is unsigned, so the loop ends at 1 rather than running below 0. On an empty row row.size()
    // - 1 would wrap, which is why PageEntryFromScreen tests for one.
    for (size_t p = std::min(kLastNamePosition, row.size() - 1); p >= 1; --p)
        if (row[p] != ' ') return row.substr(0, p + 1);
    return row;
}

std::string NumberFromLastRow(const std::string& row, bool keepLast)
{
    const size_t blank = row.rfind(' ');
    if (blank == std::string::npos || blank == 0) return row;
    std::string number = row.substr(blank + 1);
    // A row ending in 12345a gives 12345; one ending in a blank gives an empty word, on which
    // pop_back must not be called.
    if (!number.empty() && !keepLast) number.pop_back();
    return number;
}

std::string ShownPageNumber()
{
    constexpr size_t kLongestNumber = 24;
    std::string row = ScreenText(TextRect{0, LastRow(), LastColumn(), LastRow()}, 0);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    // The trailing blanks had to go first, or the word after the last blank would be empty.
    const std::string number = NumberFromLastRow(row, true);
    const auto isAlnum = [](unsigned char c) { return std::isalnum(c) != 0; };
    const bool usable = !number.empty() && number.size() <= kLongestNumber &&
                        std::isdigit(static_cast<unsigned char>(number[0])) &&
                        std::all_of(number.begin(), number.end(), isAlnum);
    return usable ? number : std::string();
}

int RunPageEntryDialog(PageEntry& entry)
{
    DialogProc proc = [&entry](DialogContext& dlg, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT) {
            dlg.SetControlText(ENTRYDLG_TITLE, entry.title);
            dlg.SetControlText(ENTRYDLG_NAME, entry.name);
            dlg.SetControlText(ENTRYDLG_NUMBER, entry.number);
        } else if (event == DLG_COMMAND && id == kOk) {
            // For OK, 1 keeps the dialog open and 0 lets it close.
            return TakeTexts(dlg, entry) ? 0 : 1;
        }
        return 0;
    };
    return Plat().RunDialog(kDialogId, proc) == kOk ? 1 : 0;
}

PageEntry PageEntryFromScreen()
{
    const std::string header = ScreenText(TextRect{0, 0, LastColumn(), 0}, 0);
    const std::string last = ScreenText(TextRect{kNumberFirstColumn, LastRow(), LastColumn(), LastRow()}, 0);
    PageEntry entry;
    if (!header.empty()) entry.name = Utf8FromLatin1(NameFromHeader(header));
    entry.number = Utf8FromLatin1(NumberFromLastRow(last));
    return entry;
}

void TakeOverPage()
{
    PageEntry entry = PageEntryFromScreen();
    entry.title = kTitleTakeOver;
    if (RunPageEntryDialog(entry)) AddPageEntry(entry);
    RefillDirectoryCombobox();
}

}  // namespace kvd
