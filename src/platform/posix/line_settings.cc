#include "platform/posix/line_settings.h"

#include <cstdlib>
#include <string_view>

namespace platform::posix {

std::optional<Handshake> handshakeFromEnvironment(std::string& error) {
  const char* value = std::getenv("VARNEL_HANDSHAKE");
  std::string_view v = value ? value : "";
  if (v.empty() || v == "none") return Handshake::none;
  if (v == "rtscts") return Handshake::rtsCts;
  error = "VARNEL_HANDSHAKE=" + std::string(v) + " is not known: use none or rtscts";
  return std::nullopt;
}

void setLine(termios& t, Handshake handshake) {
  cfmakeraw(&t);
  cfsetispeed(&t, B4800);
  cfsetospeed(&t, B4800);
  t.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB | CRTSCTS));
  t.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
  if (handshake == Handshake::rtsCts) t.c_cflag |= CRTSCTS;
  t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | IXANY));
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

// Every setting here is held by a Linux pseudo-terminal as well as by a real port: a pty
// stores the speed, the stop bits and the flow control even though it does not use them.
const char* wrongSetting(const termios& t, Handshake handshake) {
  if (cfgetispeed(&t) != B4800 || cfgetospeed(&t) != B4800) return "speed is not 4800 baud";
  if ((t.c_cflag & CSIZE) != CS8) return "not 8 data bits";
  if (t.c_cflag & PARENB) return "parity is on";
  if (!(t.c_cflag & CSTOPB)) return "not 2 stop bits";
  bool rtsCts = t.c_cflag & CRTSCTS;
  if (handshake == Handshake::none && rtsCts) return "RTS/CTS flow control is on";
  if (handshake == Handshake::rtsCts && !rtsCts) {
    return "the device does not take RTS/CTS flow control (VARNEL_HANDSHAKE=rtscts)";
  }
  if (!(t.c_cflag & CLOCAL) || !(t.c_cflag & CREAD)) return "modem lines are not ignored";
  if (t.c_iflag & (IXON | IXOFF)) return "XON/XOFF flow control is on";
  if (t.c_lflag & (ICANON | ECHO | ISIG)) return "line is not raw";
  return nullptr;
}

}  // namespace platform::posix
