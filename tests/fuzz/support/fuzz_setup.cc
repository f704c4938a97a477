/*
 * Points TMPDIR at /dev/shm if that is writable, replacing any earlier value.
 */
#include "support/fuzz_setup.h"

#include <unistd.h>

#include <cstdlib>

namespace fuzz {

void keepScratchInMemory() {
  if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
}

}  // namespace fuzz
