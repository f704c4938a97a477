#pragma once
// The start every end-to-end session of varnmain goes through: the pause line, a key
// past it, and the radio's first status on the operating screen.

#include <gtest/gtest.h>

#include <string>

#include "harness/varnmain_terminal.h"

namespace harness {

inline constexpr const char* kPauseLine = "Press any key to continue";
// What the status row shows of the simulator as it powers on: VFO A, 14.250 MHz, USB.
inline constexpr const char* kFirstStatus = "14.250.00 USB VA";

// Waits for the pause line, presses space and waits for status; a failure says which of
// the two never came, with the screen.
::testing::AssertionResult startToStatus(Varnmain& vm, const std::string& status = kFirstStatus);

}  // namespace harness
