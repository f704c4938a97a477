#pragma once
// Where announcements go on a real computer: a pipe to an operator's program (braille,
// logs), or speech-dispatcher, whose priorities keep speech current.

#include <string>
#include <string_view>

#include "platform/announcement.h"

namespace platform::posix {

class AnnouncerOutput {
 public:
  virtual ~AnnouncerOutput() = default;
  // Hands over one line without waiting long. False once the output has ended; then
  // problem() says how.
  virtual bool say(std::string_view line, Urgency urgency) = 0;
  virtual const std::string& problem() const = 0;
};

}  // namespace platform::posix
