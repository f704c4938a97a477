#pragma once
// The announcer: a program of the operator's (a speech synthesiser, a braille feed) that
// reads one line of plain words for each announcement on its standard input. It must
// never hold the program up: the pipe does not block, a line that does not fit is
// dropped, and the program's output goes to /dev/null so it never writes over the screen.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/folder.h"
#include "platform/posix/announcer_output.h"

namespace platform::posix {

class AnnouncerPipe : public AnnouncerOutput {
 public:
  AnnouncerPipe() = default;
  ~AnnouncerPipe() override;
  AnnouncerPipe(const AnnouncerPipe&) = delete;
  AnnouncerPipe& operator=(const AnnouncerPipe&) = delete;

  // Runs command through /bin/sh -c. Fails only when no process could be made; a command
  // the shell cannot run shows as an announcer that has ended.
  Status start(const std::string& command);
  // Hands over line and a newline, whole or not at all. False once the announcer has
  // ended (then problem() says how); a full pipe drops the line and still says true.
  bool writeLine(std::string_view line);
  // A pipe has no priorities: every line is written alike.
  bool say(std::string_view line, Urgency) override { return writeLine(line); }
  bool running();
  const std::string& problem() const override { return problem_; }
  // Closes our end: the announcer sees the end of its input and finishes what it has.
  void close();

 private:
  void noteEnded(int status);

  int fd_ = -1;
  pid_t pid_ = -1;
  std::string problem_;
};

}  // namespace platform::posix
