/*
 * Lets the user edit the fee fields of all accesses on a working copy. Opening the dialog copies
 * each access's fields as texts, and every change in a field or of the selected access stores the
 * shown texts into the copy. Only when the dialog ends with OK does the copy go back into the
 * accesses; any other end drops it. The copy, the list box and the access table share one index,
 * so their order must stay the same while the dialog runs.
 */
#include "settings/FeeDialog.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "common/platform/Platform.h"
#include "settings/Fees.h"
#include "settings/Zugaenge.h"

namespace kvd {

namespace {

constexpr int kDialogId = 105;
constexpr int kOk = 1;
constexpr int kLargest = 999;

using FeeTexts = std::array<std::string, FEE_FIELD_COUNT>;

struct FeeDialogState {
    std::vector<FeeTexts> working;  // one per access
    int selected = 0;
};

int FieldControl(int i) { return FEEDLG_FIRST_FIELD + i; }

// The shown text if it is a number from 1 to 999, else the field's default.
std::string StoredText(const std::string& shown, int def)
{
    int value = 0;
    auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    // The number must fill the whole text: "12a" stops the conversion early and gives the default,
    // as do "0" and "1000". A text such as "007" is kept as typed.
    bool number = !shown.empty() && error == std::errc() && end == shown.data() + shown.size();
    return number && value >= 1 && value <= kLargest ? shown : std::to_string(def);
}

FeeTexts WorkingCopy(const ZugangRecord& z)
{
    FeeTexts texts;
    // An empty or zero field shows its default, so OK writes that default into the access even if
    // the user changed nothing.
    for (int i = 0; i < FEE_FIELD_COUNT; ++i)
        texts[i] = std::to_string(FeeFieldValue(FieldText(z.*kFeeFields[i].field), kFeeFields[i].def));
    return texts;
}

void ShowAccess(DialogContext& dlg, const FeeDialogState& s)
{
    for (int i = 0; i < FEE_FIELD_COUNT; ++i) dlg.SetControlText(FieldControl(i), s.working[s.selected][i]);
}

void StoreShown(DialogContext& dlg, FeeDialogState& s)
{
    // Without any access the copy is empty while selected is still 0, so this check prevents an
    // access past its end.
    if (s.selected < 0 || s.selected >= static_cast<int>(s.working.size())) return;
    for (int i = 0; i < FEE_FIELD_COUNT; ++i)
        s.working[s.selected][i] = StoredText(dlg.ControlText(FieldControl(i)), kFeeFields[i].def);
}

void InitDialog(DialogContext& dlg, FeeDialogState& s)
{
    dlg.ListClear(FEEDLG_ACCESS_LIST);
    for (const ZugangRecord& z : Zugaenge()) {
        s.working.push_back(WorkingCopy(z));
        dlg.ListInsert(FEEDLG_ACCESS_LIST, std::string(FieldText(z.name)));
    }
    if (s.working.empty()) return;
    dlg.ListSelect(FEEDLG_ACCESS_LIST, 0);
    ShowAccess(dlg, s);
}

void SelectAccess(DialogContext& dlg, FeeDialogState& s)
{
    // Has to run before selected changes, or the fields of the old access would be stored under
    // the new one.
    StoreShown(dlg, s);
    int chosen = dlg.ListSelected(FEEDLG_ACCESS_LIST);
    if (chosen < 0 || chosen >= static_cast<int>(s.working.size()) || chosen == s.selected) return;
    s.selected = chosen;
    ShowAccess(dlg, s);
}

void TakeOver(const FeeDialogState& s)
{
    std::vector<ZugangRecord>& accesses = Zugaenge();
    for (size_t a = 0; a < accesses.size() && a < s.working.size(); ++a)
        for (int i = 0; i < FEE_FIELD_COUNT; ++i) SetField(accesses[a].*kFeeFields[i].field, s.working[a][i]);
}

}  // namespace

int RunFeeDialog()
{
    FeeDialogState state;
    DialogProc proc = [&state](DialogContext& dlg, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT)
            InitDialog(dlg, state);
        else if (event == DLG_CONTROL && id == FEEDLG_ACCESS_LIST)
            SelectAccess(dlg, state);
        else if (event == DLG_CONTROL)
            StoreShown(dlg, state);
        else if (event == DLG_COMMAND && id == kOk)
            StoreShown(dlg, state);
        return 0;
    };
    // The procedure holds a reference to the local state, so the dialog must have ended by the
    // time this call returns.
    if (Plat().RunDialog(kDialogId, proc) != kOk) return 0;
    TakeOver(state);
    return 1;
}

}  // namespace kvd
