#pragma once
// What every target does once before its first input.

namespace fuzz {

// Scratch folders go to memory (/dev/shm) where there is one: every saved file is
// flushed to the disk, and a run saves thousands.
void keepScratchInMemory();

}  // namespace fuzz
