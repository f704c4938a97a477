#pragma once
// The radio's line: raw, 4800 baud, 8 data bits, no parity, 2 stop bits, no XON/XOFF.
// Hardware flow control is the operator's choice ($VARNEL_HANDSHAKE): some interfaces
// need RTS/CTS, others leave those pins open, where waiting on CTS would hold every byte.

#include <termios.h>

#include <optional>
#include <string>

namespace platform::posix {

enum class Handshake { none, rtsCts };

// The handshake $VARNEL_HANDSHAKE asks for ("none" when unset or empty, or "rtscts"), or
// nothing when it names another; error then says what is accepted.
std::optional<Handshake> handshakeFromEnvironment(std::string& error);

void setLine(termios& t, Handshake handshake);
// What a device did not keep of setLine, in words, or nullptr when it kept everything.
const char* wrongSetting(const termios& t, Handshake handshake);

}  // namespace platform::posix
