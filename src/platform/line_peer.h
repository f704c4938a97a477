#pragma once
// The far end of a serial line, seen from the line: bytes go in, bytes come out. The radio
// model implements it; the simulated machine and the ts940sim program carry its bytes at
// the line's pace.

#include <optional>
#include <string>
#include <string_view>

#include "platform/time.h"

namespace platform {

class LinePeer {
 public:
  virtual ~LinePeer() = default;
  // Bytes that reached the peer at time `at`. Returns what it begins to send back at `at`;
  // what waits for the line comes later through advance.
  virtual std::string receive(std::string_view bytes, Micros at) = 0;
  // When the peer next sends something (a front-panel action, or what waited for the
  // line), if ever.
  virtual std::optional<Micros> nextEvent() const = 0;
  // What the peer sends of its own accord at events due by `at`.
  virtual std::string advance(Micros at) = 0;
  // The line is cut: the peer sends nothing more and hears nothing.
  virtual bool hungUp() const { return false; }
  // How long the line takes for one character, told by whoever carries the bytes: a peer
  // that knows when its line falls free can hold back what it has not begun to send.
  virtual void setCharacterTime(Micros) {}
};

// 4800 baud with 11 bits a character (start, 8 data, 2 stop).
inline constexpr Micros kCharacterTime{11 * 1000000 / 4800};

}  // namespace platform
