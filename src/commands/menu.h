#pragma once
// The questions of the menu commands, drawn as pop-ups in the lower-left panel (or alone
// on row 25 of the memory-files screen) by showMenu. While a list is shown, the function
// keys type the hot keys of its items.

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

// The prompt line as shown: "Source (ABM##STQ)", " (KHz/MHz)", "0 to 10".
std::string promptLine(std::string_view promptText, std::string_view choiceLetters);
// n / 2 with a half going to the even neighbour (7.5 gives 8, 2.5 gives 2).
int halfToEven(int n);

}  // namespace commands
