#pragma once
// The real terminal through ncursesw. It remembers what the terminal shows and sends
// only the cells that changed, and only when asked (the machine asks when it waits).
// Modes are given back on every way out: stop, exit, a crash.

#include <optional>
#include <string>
#include <vector>

#include "platform/full_screen.h"
#include "platform/posix/colour_map.h"
#include "platform/posix/key_decoder.h"
#include "platform/video.h"

namespace platform::posix {

class Terminal {
 public:
  static constexpr const char* kTooSmall = "Please make this terminal at least 80 x 25";

  // Takes over stdin and stdout; throws std::runtime_error when curses cannot start.
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool active() const { return active_; }
  int inputFd() const { return 0; }

  // Shows the video's shown page and cursor, sending only what changed.
  void render(const Video& video);
  // The same for a screen of the terminal's size; a cursor is never shown on it.
  void render(const FullScreen& screen);
  ScreenSize size() const;
  // One code from the keyboard, if one is waiting (never blocks long: Esc waits for
  // the rest of a sequence for a few milliseconds). Resizes are handled here.
  std::optional<TerminalKey> readKey();
  // The window size may have changed (SIGWINCH).
  void checkSize();
  // Whether the window is below 80 x 25, so that kTooSmall stands in for the screen.
  bool tooSmall() const { return tooSmall_; }
  void beep();

  // Hands the terminal to a child program, and takes it back with a full redraw.
  void suspend();
  void resume();
  // Gives the terminal back for good (before exit or exec). Safe to call twice.
  void stop();

 private:
  void resized();
  void showTooSmall();
  void drawCell(int row, int column, const Cell& cell);

  bool active_ = false;
  bool suspended_ = false;
  bool utf8_ = false;
  bool tooSmall_ = false;
  int colours_ = 0;
  ColourPairs pairs_;
  Page known_{};
  std::vector<Cell> knownFull_;  // what render(FullScreen) last drew, row by row
  ScreenSize knownFullSize_{0, 0};
  bool knownValid_ = false;  // false: the terminal's contents are not known
  std::uint64_t generation_ = 0;
  int cursorShown_ = -1;  // the visibility last set
};

}  // namespace platform::posix
