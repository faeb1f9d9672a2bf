// Login data in clear lie in memory only while they are needed: buffers that
// held them are wiped, and a process holding them leaves no core dump.
#pragma once

#include <cstddef>

namespace kvd {

// Zeroes the bytes in a way the compiler cannot leave out.
void WipeSecret(void* data, size_t size);

template <size_t N>
void WipeSecret(char (&field)[N])
{
    WipeSecret(field, N);
}

// From here on the process writes no core file and cannot be traced by
// other processes of its user; for the whole run, as the access table lives that long.
void KeepSecretsOutOfCoreDumps();

}  // namespace kvd
