// A running kvd holds a lock in its program directory, so that kvd-access
// does not change the accesses underneath it: kvd writes them back at its
// end and would undo the change.
#pragma once

#include <string>

namespace kvd {

constexpr const char* kProgramLockFile = "KVD.LCK";

enum ProgramLockResult : int {
    LOCK_HELD = 1,         // this process holds it until it ends
    LOCK_IN_USE = 0,       // another process holds it
    LOCK_UNAVAILABLE = -1  // the lock file cannot be made or locked (read-only directory)
};

// Takes the program directory's lock without waiting; what became of it.
int LockProgramDirectory(const std::string& programDir);
// Gives the held directory free again (at the end of the run).
void UnlockProgramDirectory();

}  // namespace kvd
