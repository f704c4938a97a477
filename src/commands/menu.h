#pragma once
// The frame every menu command runs in: its questions are drawn as pop-ups in the
// lower-left panel (or alone on row 25 of the memory-files screen) by showMenu, and
// commandEpilogue puts the idle screen back whichever way the command ends. While a list
// is shown, the function keys type the hot keys of its items.

#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "commands/field_editor.h"
#include "core/program_context.h"

namespace commands {

struct MenuItem {
  std::string_view label;
  std::string_view hotKey;  // one letter, or "##" for an item chosen by number
};

struct MenuDefinition {
  std::string_view title;
  std::span<const MenuItem> items;
};

extern const MenuDefinition kSourceSelectionMenu;  // F1
extern const MenuDefinition kSourceFrequencyMenu;  // F2
extern const MenuDefinition kSourceModeMenu;       // F3
extern const MenuDefinition kIncrementTuneMenu;    // F4
extern const MenuDefinition kCopyMenu;             // F5
extern const MenuDefinition kMemoryFilesMenu;      // F6
extern const MenuDefinition kScanMenu;             // F7

enum class MenuStyle { List = 1, PromptOnly = 2 };

struct MenuRequest {
  std::string choiceLetters;  // in prompt order, "Q" last where offered; may be empty
  std::string promptText;     // may be empty
  int fieldAllowance = 1;     // only moves the prompt left so the answer fits
  MenuStyle style = MenuStyle::List;
  const MenuDefinition* definition = nullptr;  // the list, for MenuStyle::List
};

// Draws the question and leaves cursorRow/cursorColumn on the answer field (cursor
// shown).
void showMenu(core::ProgramContext& ctx, const MenuRequest& request);
// showMenu, then readField with the request's choice letters.
FieldAnswer askQuestion(core::ProgramContext& ctx, const MenuRequest& request, FieldKind kind);

// The frame of one menu command: commandPrologue when it begins ("ai0;", the clock
// refresh on, the claimed keys off, the panel framed), commandEpilogue however it returns
// (panel and menu bar back, clock refresh stopped, the next main-loop pass switches
// auto-information on again). When the process ends inside the command, nothing more is
// drawn.
class CommandScope {
 public:
  explicit CommandScope(core::ProgramContext& ctx);
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  core::ProgramContext& ctx_;
  int exceptionsBefore_;
};

void commandEpilogue(core::ProgramContext& ctx);

// The prompt line as shown: "Source (ABM##STQ)", " (KHz/MHz)", "0 to 10".
std::string promptLine(std::string_view promptText, std::string_view choiceLetters);
// n / 2 with a half going to the even neighbour (7.5 gives 8, 2.5 gives 2).
int halfToEven(int n);

}  // namespace commands
