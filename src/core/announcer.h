#pragma once
// Announcements for operators who listen or read braille rather than look: one line of
// plain words for each thing that changed, handed to speech-dispatcher or to the
// operator's announcer program.
// A turning dial would drown everything else, so frequency lines are thinned out: the
// first at once, then at most one each half second while the changes go on, and the
// last one once they stop. State lines wait for the end of the moment that made them, so
// that a question shown in the same moment goes first: a state line sent just before a
// question can keep a speech service from letting the question cut in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace core {

class Announcer {
 public:
  static constexpr platform::Micros kFrequencySpacing = std::chrono::milliseconds(500);

  explicit Announcer(platform::Machine& machine) : machine_(machine) {}

  // Starts the announcer; an empty command leaves announcing off.
  void start(const std::string& command);
  bool on() const { return on_; }

  // A question, an answer or a message: said at once, in order, whole.
  void say(std::string_view line);
  // A key as it is typed ("L", "Backspace").
  void sayTyped(std::string_view key);
  // The lines of one change of the radio's state, in order; they replace any state lines
  // still waiting or being said.
  void sayState(const std::vector<std::string>& lines);
  // Said soon, or held back as the one pending frequency line (a newer one replaces it).
  void sayFrequency(std::string line);
  // Forgets the frequency line held back: a message that names it has been said.
  void dropPendingFrequency() { pendingFrequency_.reset(); }
  // Says the held-back state and frequency lines when their time has come.
  void service();
  // When service() next has something to do (kForever: nothing held back).
  platform::Micros nextDue() const;

  // Why announcing stopped (could not start, or the program ended), handed out once.
  std::optional<std::string> takeProblem();

 private:
  void send(std::string_view line, platform::Urgency urgency);
  void holdState(std::string line);

  platform::Machine& machine_;
  bool on_ = false;
  std::optional<std::string> problem_;
  std::vector<std::string> heldState_;  // said at the next service point, as one state
  std::optional<std::string> pendingFrequency_;
  platform::Micros lastFrequencyAt_ = platform::Micros::min();
};

}  // namespace core
