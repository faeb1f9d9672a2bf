// Dialog 105 "Verbindungsgebühren...": the fee fields of every access.
#pragma once

namespace kvd {

constexpr int FEEDLG_ACCESS_LIST = 102;
constexpr int FEEDLG_FIRST_FIELD = 110;  // 110 to 116: the fee fields in record order

// Runs the dialog; 1 when OK stored the values into the accesses.
int RunFeeDialog();

}  // namespace kvd
