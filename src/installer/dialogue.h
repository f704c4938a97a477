#pragma once
// The installer's screen: a column of question blocks that runs down the page until the
// next block would not fit, then a fresh framed page. Every question is showText, then
// usually showChoices, then askChoice; they share the current row. The installer keeps
// fixed colours of its own and draws straight onto the shown page.

#include <span>
#include <string>
#include <string_view>

#include "installer/texts.h"
#include "platform/events.h"
#include "platform/machine.h"

namespace installer {

enum class AnswerMode { number, name };

class Dialogue {
 public:
  Dialogue(platform::Machine& machine, platform::Events& events);

  platform::Machine& machine() { return machine_; }
  platform::Events& events() { return events_; }
  platform::Video& video() { return machine_.video(); }

  int currentRow() const { return row_; }
  void setCurrentRow(int row) { row_ = row; }

  void setNormalColour();  // 7 on 0: questions, choices, summary
  void setBrightColour();  // 15 on 0: frames, banners, prompt, typed answer
  void clearScreen();      // in the normal colour, cursor hidden
  void printAt(int row, int column, std::string_view cp437);

  // Double-line frame in the bright colour; the current row ends on the bottom row.
  void drawScreenBox(int top, int bottom, int left, int right);
  // A blank row, or a fresh framed page when budget more rows would run past row 24,
  // then the text wrapped from column 4.
  void showText(const Question& question);
  // A blank row, then one choice a row at column; with values (the summary), each value
  // 15 columns to the right of its choice.
  void showChoices(int column, std::span<const std::string_view> choices,
                   std::span<const std::string> values = {});
  // The prompt and a typed answer in upper case, empty when Enter alone was pressed.
  // Number mode takes one of the digits 1 to choices; name mode up to 8 characters.
  std::string askChoice(AnswerMode mode, int choices = 0);

  void beep(int times = 1);
  void waitAnyKey();

 private:
  platform::Machine& machine_;
  platform::Events& events_;
  int row_ = 1;
};

}  // namespace installer
