/*
 * Wipes buffers with libsodium and clears the process's dumpable flag through prctl.
 */
#include "settings/SecretMemory.h"

#include <sodium.h>
#include <sys/prctl.h>

namespace kvd {

void WipeSecret(void* data, size_t size) { sodium_memzero(data, size); }

void KeepSecretsOutOfCoreDumps() { prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

}  // namespace kvd
