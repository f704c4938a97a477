// A whole session by ear: an operator who only listens runs every command, knowing the
// answer keys only from what is said, while a watcher fails on any text shown on the
// question and message rows that was not also said.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "harness/key_script.h"
#include "harness/varnmain_run.h"

namespace {

using namespace std::chrono_literals;
using harness::VarnmainRun;
using platform::KeyEvent;
using platform::Micros;
namespace keys = platform::keys;

// Hearing a line that begins with `heard` (and says each of `because`), the operator
// answers: with the key the line gives to the answer labelled `choose`, or with `press`.
struct Rule {
  std::string heard;
  std::string choose;
  std::vector<KeyEvent> press;
  std::vector<std::string> because;
};

struct Command {
  std::string name;
  std::vector<KeyEvent> start;  // pressed when the session is idle
  std::vector<Rule> rules;      // heard and answered in this order
};

std::vector<KeyEvent> typed(std::string_view script) { return harness::keysOf(script); }

// The key a spoken list gives an answer: "Mode? L LSB, U USB, ... or R FSK" gives "R" for
// "FSK". Empty when the line offers no such answer.
std::string keyFor(const std::string& line, const std::string& label) {
  std::size_t from = line.find("? ");
  if (from == std::string::npos) return "";
  std::string list = line.substr(from + 2);
  list = list.substr(0, list.find(". "));
  for (std::size_t at = 0; at < list.size();) {
    std::size_t end = list.find(", ", at);
    std::string choice = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (choice.starts_with("or ")) choice.erase(0, 3);
    std::size_t blank = choice.find(' ');
    if (blank != std::string::npos && choice.substr(blank + 1) == label)
      return choice.substr(0, blank);
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return "";
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The rows where questions and messages stand: the panel's inside on the operating screen,
// and row 25 unless it holds the menu bar.
struct Watcher {
  VarnmainRun& vm;
  std::vector<std::string> shown = std::vector<std::string>(26);
  std::vector<std::string> unsaid{};

  void look() {
    // What was typed is said a key at a time: an entry in the making is said as its keys.
    std::string said, typedKeys;
    for (const auto& a : vm.machine.announcements()) {
      said += lower(a.line) + "\n";
      if (a.urgency == platform::Urgency::kTyped && a.line.size() == 1) typedKeys += lower(a.line);
    }
    const bool filesScreen = vm.row(2).find("CURRENT MEMORY FILE") != std::string::npos;
    for (int row = filesScreen ? 25 : 13; row <= 25; ++row) {
      std::string text = row == 25 ? vm.row(25) : vm.text(row, 2, 23);
      if (text == shown[static_cast<std::size_t>(row)]) continue;
      shown[static_cast<std::size_t>(row)] = text;
      if (row == 25 && text.find("1)Select") != std::string::npos) continue;
      for (const std::string& word : wordsOf(text)) {
        if (said.find(lower(word)) != std::string::npos ||
            typedKeys.find(lower(word)) != std::string::npos || abbreviates(word, said))
          continue;
        unsaid.push_back("row " + std::to_string(row) + ": \"" + text + "\" (" + word + ")");
        break;
      }
    }
  }
  // "gn" of "B)gn" is said in full ("B Begin"): its letters in order within one said word.
  static bool abbreviates(const std::string& tail, const std::string& said) {
    std::string word;
    for (char c : said + " ") {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        word += c;
        continue;
      }
      std::size_t at = 0;
      for (char w : word)
        if (at < tail.size() && w == std::tolower(static_cast<unsigned char>(tail[at]))) ++at;
      if (!word.empty() && at == tail.size()) return true;
      word.clear();
    }
    return false;
  }
  // The answer keys in a prompt's brackets ("(LUCFAR)") are said one by one.
  static std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool keys = false;
    for (char c : text + " ") {
      if (c == '(' || c == ')') keys = c == '(';
      if (std::isalnum(static_cast<unsigned char>(c))) {
        word += c;
        if (keys) {
          words.push_back(word);
          word.clear();
        }
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
    return words;
  }
};

struct Ear {
  VarnmainRun& vm;
  const std::vector<Command>& session;
  std::size_t command = 0, rule = 0, heardUpTo = 0;
  Micros idleFrom = Micros(0);
  bool started = false;
  std::vector<std::string> problems{};

  // One key after another, as a hand types them.
  void press(const std::vector<KeyEvent>& keys) {
    Micros at = vm.machine.now();
    for (const KeyEvent& k : keys) {
      vm.machine.pressAt(at, k);
      at += 300ms;
    }
  }
  void listen() {
    const auto& said = vm.machine.announcements();
    for (; heardUpTo < said.size(); ++heardUpTo) hear(said[heardUpTo].line);
    if (command >= session.size()) return;
    const Command& c = session[command];
    if (rule >= c.rules.size() && vm.machine.now() >= idleFrom) {
      ++command;
      rule = 0;
      started = false;
    }
    if (command < session.size() && !started && vm.machine.now() >= idleFrom) {
      started = true;
      press(session[command].start);
      idleFrom = vm.machine.now() + 2s;
    }
  }
  void hear(const std::string& line) {
    if (command >= session.size() || !started) return;
    const Command& c = session[command];
    if (rule >= c.rules.size() || !line.starts_with(c.rules[rule].heard)) return;
    const Rule& r = c.rules[rule];
    for (const std::string& phrase : r.because)
      if (line.find(phrase) == std::string::npos)
        problems.push_back(c.name + ": \"" + line + "\" does not say " + phrase);
    if (!r.choose.empty()) {
      std::string key = keyFor(line, r.choose);
      if (key.size() != 1)
        problems.push_back(c.name + ": no key for " + r.choose + " in \"" + line + "\"");
      else
        vm.machine.press(keys::character(key[0]));
    }
    press(r.press);
    ++rule;
    // A command has ended when nothing more is asked for a while.
    if (rule == c.rules.size()) idleFrom = vm.machine.now() + 2s;
  }
};

TEST(SessionByEar, EveryCommandRunsToItsEndFromWhatIsSaidAndEverythingShownIsSaid) {
  const std::vector<Command> session = {
      {"start", {}, {{"Press any key to continue", "", typed(" "), {}}}},
      {"F1 Select", typed("{F1}"), {{"Source Selection. Source?", "VFO B", {}, {}}}},
      {"F2 Freq",
       typed("{F2}"),
       {{"Source Frequency. Src?", "VFO A", {}, {}},
        {"Frequency?", "", typed("14.2{Enter}"), {"MHz"}}}},
      {"F3 Mode",
       typed("{F3}"),
       {{"Source Mode. Src?", "VFO B", {}, {}}, {"Mode?", "FSK", {}, {}}}},
      {"F4 Incrmt", typed("{F4}"), {{"Increment Tune. Change?", "RX", {}, {}}}},
      {"F5 Copy",
       typed("{F5}"),
       {{"Source. Choose?", "Copy", {}, {}}, {"From?", "VFO A", {}, {}}, {"To?", "VFO B", {}, {}}}},
      {"F6 Files",
       typed("{F6}"),
       {{"Memory Files. Choose?", "List", {}, {}},
        {"Press any key", "", typed(" "), {}},
        {"Memory Files. Choose?", "Open", {}, {}},
        {"Name?", "", typed("NOSUCH{Enter}"), {}},
        {"Not found", "", typed(" "), {"Press key"}},
        {"Memory Files. Choose?", "Save As", {}, {}},
        {"Name?", "", typed("EAR{Enter}"), {}},
        {"Current file EAR.MRY", "", {}, {}},
        {"Memory Files. Choose?", "Quit", {}, {}}}},
      {"F7 Scan",
       typed("{F7}"),
       {{"SCAN. Choose?", "Mod groups", {}, {}},
        {"Group number?", "", typed("0"), {"0 to 5"}},
        {"Change?", "Lock", {}, {}},
        {"Group number?", "", typed("Q"), {"or Q"}},
        {"SCAN. Choose?", "Groups", {}, {}},
        {"Scan Groups", "", {}, {}},
        {"Memory 00, ", "", {keys::esc}, {"MHz"}},
        {"Scanning paused on channel 00", "", typed("{Enter}"), {"ENTER"}},
        {"Scan ended on channel 00", "", {}, {}},
        {"SCAN. Choose?", "Quit", {}, {}}}},
      {"F8 Shell",
       typed("{F8}"),
       {{"Shell ", "", {}, {"returns to the Varnel"}}, {"Shell ended", "", {}, {}}}},
      {"F9 Display", typed("{F9}"), {}},
      {"F9 Display back", typed("{F9}"), {}},
      {"Up tuning",
       {keys::up(true)},
       {{"Keyboard tuning of VFO",
         "",
         {keys::up(true), keys::right(true)},
         {"Up or Down pauses", "Right or Left ends"}},
        {"Keyboard tuning ended", "", {}, {}}}},
      {"Right offset tuning",
       {keys::right(true)},
       {{"Keyboard tuning of the RIT and XIT offset",
         "",
         {keys::right(true), keys::up(true)},
         {"Right or Left pauses", "Up or Down ends"}},
        {"Keyboard tuning ended", "", {}, {}}}},
      {"PgDn",
       {keys::pgDn(true)},
       {{"Transmit", "", {keys::pgDn(true)}, {}}, {"Receive", "", {}, {}}}},
      {"F10 Quit", typed("{F10}"), {{"Varnel ended; the radio is on receive", "", {}, {}}}},
  };
  VarnmainRun vm;
  vm.folder.copyFixture("installed");
  vm.machine.setEnvironment("VARNEL_ANNOUNCE", "speak");
  Ear ear{vm, session};
  Watcher watcher{vm};
  vm.everyWait([&] {
    watcher.look();
    ear.listen();
  });
  EXPECT_EQ(vm.run(300s), harness::Ending::Ended) << vm.screenDump();
  std::string heard;
  for (const auto& a : vm.machine.announcements()) heard += a.line + "\n";
  EXPECT_EQ(ear.command, session.size() - 1)
      << "stopped in " << session[std::min(ear.command, session.size() - 1)].name << " at rule "
      << ear.rule << "; heard:\n"
      << heard;
  EXPECT_EQ(ear.problems, std::vector<std::string>{}) << heard;
  EXPECT_EQ(watcher.unsaid, std::vector<std::string>{}) << heard;
}

}  // namespace
