#include "commands/spoken_question.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/spoken_words.h"

namespace commands {

namespace {

// The questions without a list, by their letters: each answer with its key, as the
// screen shows only the keys.
struct LetterWords {
  std::string_view letters;
  std::array<std::string_view, 6> words;
};
constexpr LetterWords kLetterWords[] = {
    {"LUCFAR", {"L LSB", "U USB", "C CW", "F FM", "A AM", "R FSK"}},
    {"ABM", {"A VFO A", "B VFO B", "M Memory", "digits a memory number"}},
    {"KHz/MHz", {"MHz", "kHz ending in K"}},
};

// What the prompt is called when the screen shows none.
std::string_view spokenPrompt(const MenuRequest& request) {
  if (!request.promptText.empty()) return request.promptText;
  if (request.choiceLetters == "KHz/MHz") return "Frequency";
  return "Answer";
}

// "A VFO A"; an item chosen by number is "digits Mem Num".
std::string keyAndLabel(const MenuItem& item) {
  std::string key =
      item.hotKey.find('#') != std::string_view::npos ? "digits" : std::string(item.hotKey);
  return key + " " + std::string(item.label);
}

std::vector<std::string> choicesOf(const MenuRequest& request) {
  std::vector<std::string> choices;
  if (request.style == MenuStyle::List && request.definition) {
    bool quitListed = false;
    for (const MenuItem& item : request.definition->items) {
      choices.push_back(keyAndLabel(item));
      quitListed = quitListed || item.hotKey == "Q";
    }
    if (!quitListed && request.choiceLetters.find('Q') != std::string::npos)
      choices.emplace_back("Q Quit");
    return choices;
  }
  for (const LetterWords& entry : kLetterWords) {
    if (entry.letters != request.choiceLetters) continue;
    for (std::string_view word : entry.words)
      if (!word.empty()) choices.emplace_back(word);
    return choices;
  }
  for (char letter : request.choiceLetters) choices.emplace_back(1, letter);
  return choices;
}

// A list's lettered items are also answered by the function keys, in order.
std::string functionKeyNote(const MenuDefinition& menu) {
  int lettered = 0;
  for (const MenuItem& item : menu.items)
    if (item.hotKey.find('#') == std::string_view::npos) ++lettered;
  if (lettered == 0) return "";
  return ". F1 to F" + std::to_string(lettered) + " answer the lettered ones in order";
}

}  // namespace

std::string spokenQuestion(const MenuRequest& request) {
  const bool list = request.style == MenuStyle::List && request.definition;
  std::string question;
  if (list) question = core::plainWords(request.definition->title) + ". ";
  question += core::plainWords(spokenPrompt(request)) + "?";
  std::vector<std::string> choices = choicesOf(request);
  if (!choices.empty()) {
    question += " ";
    question += core::spokenChoices(choices.data(), choices.size());
  }
  if (list) question += functionKeyNote(*request.definition);
  return question;
}

}  // namespace commands
