/*
 * Builds the one sentence that puts a menu's question into speech: the prompt in plain words, a
 * question mark, then the answers. The answers come from the listed items, else from a table of
 * known letter sets, else from the bare letters. No state is kept between questions.
 */
#include "commands/spoken_question.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/spoken_words.h"

namespace commands {

namespace {

// The questions without a list, by their letters: what each letter stands for.
struct LetterWords {
  std::string_view letters;
  std::array<std::string_view, 6> words;
};
// A row is used only when its letters equal the request's choiceLetters as a whole, so the same
// letters in another order are read out singly.
constexpr LetterWords kLetterWords[] = {
    {"LUCFAR", {"LSB", "USB", "CW", "FM", "AM", "FSK"}},
    {"ABM", {"VFO A", "VFO B", "Memory", "a memory number"}},
    {"KHz/MHz", {"MHz", "kHz ending in K"}},
};

// What the prompt is called when the screen shows none.
std::string_view spokenPrompt(const MenuRequest& request) {
  if (!request.promptText.empty()) return request.promptText;
  if (request.choiceLetters == "KHz/MHz") return "Frequency";
  return "Answer";
}

std::vector<std::string> choicesOf(const MenuRequest& request) {
  std::vector<std::string> choices;
  if (request.style == MenuStyle::List && request.definition) {
    bool quitListed = false;
    for (const MenuItem& item : request.definition->items) {
      choices.emplace_back(item.label);
      quitListed = quitListed || item.hotKey == "Q";
    }
    // Q may be accepted without being shown as an item; it is then said last. An item with the hot
    // key Q already covers it and must not be said twice.
    if (!quitListed && request.choiceLetters.find('Q') != std::string::npos) choices.emplace_back("Q");
    return choices;
  }
  for (const LetterWords& entry : kLetterWords) {
    if (entry.letters != request.choiceLetters) continue;
    // Rows with fewer than six words leave empty places in the array, which must not be spoken.
    for (std::string_view word : entry.words)
      if (!word.empty()) choices.emplace_back(word);
    return choices;
  }
  for (char letter : request.choiceLetters) choices.emplace_back(1, letter);
  return choices;
}

}  // namespace

std::string spokenQuestion(const MenuRequest& request) {
  std::string question = core::plainWords(spokenPrompt(request)) + "?";
  std::vector<std::string> choices = choicesOf(request);
  if (!choices.empty()) question += " " + core::spokenChoices(choices.data(), choices.size());
  return question;
}

}  // namespace commands
