#pragma once
// Announcements said through speech-dispatcher, the speech service screen readers use,
// which knows what it is saying and so can keep speech current. State lines go on a
// connection of their own, at text priority, and each cancels the one before it there;
// questions and messages go on a second at message priority, which text never cuts, and
// drop the state lines still waiting; typed keys are said at once. A key the operator
// presses silences the rest (hush).

#include <libspeechd.h>

#include <string>
#include <string_view>

#include "platform/folder.h"
#include "platform/posix/announcer_output.h"

namespace platform::posix {

class SpeechDispatcherLink : public AnnouncerOutput {
 public:
  // The value of VARNEL_ANNOUNCE that chooses this output over a pipe.
  static constexpr std::string_view kCommand = "speech-dispatcher";

  SpeechDispatcherLink() = default;
  ~SpeechDispatcherLink() override;
  SpeechDispatcherLink(const SpeechDispatcherLink&) = delete;
  SpeechDispatcherLink& operator=(const SpeechDispatcherLink&) = delete;

  // Connects where SPEECHD_ADDRESS says, else to the user's own speech-dispatcher (which
  // libspeechd starts when it may). Fails when speech-dispatcher cannot be reached.
  Status open();
  bool say(std::string_view line, Urgency urgency) override;
  // Stops what is being said and drops what waits.
  void hush();
  const std::string& problem() const override { return problem_; }
  void close();

 private:
  bool lost(const char* what);

  SPDConnection* state_ = nullptr;
  SPDConnection* messages_ = nullptr;
  std::string problem_;
};

}  // namespace platform::posix
