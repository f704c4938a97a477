/*
 * Runs setLine and then wrongSetting on a termios in memory, with one setting changed in between,
 * to check that each loss is reported in the right words. No device is opened.
 */
#include "platform/posix/line_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace platform::posix {
namespace {

// Each case spoils one setting of a good line, as a device that does not keep it would.
TEST(LineSettings, WhatADeviceDidNotKeepIsSaid) {
  struct Case {
    Handshake handshake;
    // Runs after setLine, standing for what a device changed or refused.
    std::function<void(termios&)> spoil;
    const char* said;  // nullptr: nothing wrong
  };
  const Case cases[] = {
      {Handshake::none, [](termios&) {}, nullptr},
      {Handshake::rtsCts, [](termios&) {}, nullptr},
      {Handshake::rtsCts, [](termios& t) { t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS); },
       "the device does not take RTS/CTS flow control (VARNEL_HANDSHAKE=rtscts)"},
      {Handshake::none, [](termios& t) { t.c_cflag |= CRTSCTS; }, "RTS/CTS flow control is on"},
      {Handshake::none, [](termios& t) { cfsetospeed(&t, B9600); }, "speed is not 4800 baud"},
      {Handshake::none, [](termios& t) { t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB); },
       "not 2 stop bits"},
      {Handshake::rtsCts, [](termios& t) { t.c_iflag |= IXON; }, "XON/XOFF flow control is on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said ? c.said : "(good)");
    termios t{};
    setLine(t, c.handshake);
    c.spoil(t);
    const char* said = wrongSetting(t, c.handshake);
    // Compared as strings, since comparing the pointers would not compare the words; nullptr
    // becomes an empty text on both sides.
    EXPECT_EQ(std::string(said ? said : ""), std::string(c.said ? c.said : ""));
  }
}

}  // namespace
}  // namespace platform::posix
