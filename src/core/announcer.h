#pragma once
// Announcements for operators who listen or read braille rather than look: one line of
// plain words for each thing that changed, handed to the operator's announcer program.
// A turning dial would drown everything else, so frequency lines are thinned out: the
// first at once, then at most one each half second while the changes go on, and the
// last one once they stop.

#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace core {

class Announcer {
 public:
  static constexpr platform::Micros kFrequencySpacing = std::chrono::milliseconds(500);

  explicit Announcer(platform::Machine& machine) : machine_(machine) {}

  // Starts the announcer program; an empty command leaves announcing off.
  void start(const std::string& command);
  bool on() const { return on_; }

  // Said at once.
  void say(std::string_view line);
  // Said now, or held back as the one pending frequency line (a newer one replaces it).
  void sayFrequency(std::string line);
  // Says the held-back frequency line when its time has come.
  void service();
  // When service() next has something to do (kForever: nothing held back).
  platform::Micros nextDue() const;

  // Why announcing stopped (could not start, or the program ended), handed out once.
  std::optional<std::string> takeProblem();

 private:
  void send(std::string_view line);

  platform::Machine& machine_;
  bool on_ = false;
  std::optional<std::string> problem_;
  std::optional<std::string> pendingFrequency_;
  platform::Micros lastFrequencyAt_ = platform::Micros::min();
};

}  // namespace core
