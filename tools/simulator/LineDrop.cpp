/*
 * Counts service bytes against a limit and trims the chunk that reaches it.
 */
#include "tools/simulator/LineDrop.h"

#include "tools/simulator/SimLog.h"

namespace kvd {

bool LineDropCut(LineDrop& drop, std::string& bytes)
{
    if (drop.limit < 0 || drop.sent + static_cast<long>(bytes.size()) < drop.limit) {
        drop.sent += static_cast<long>(bytes.size());
        return false;
    }
    // Limit 100, 80 sent: of 30 new bytes 20 remain.
    bytes.resize(static_cast<size_t>(drop.limit - drop.sent));
    drop.sent = drop.limit;
    SimLog("line dropped after %ld service bytes", drop.limit);
    return true;
}

}  // namespace kvd
