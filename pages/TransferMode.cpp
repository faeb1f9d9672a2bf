#include "pages/TransferMode.h"

namespace kvd {

int g_transferMode = TRANSFER_NONE;

}  // namespace kvd
