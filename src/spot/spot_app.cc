/*
 * Joins the cluster connection, the radio tuner, the spot list, the screen and speech in one loop.
 * run() repeats step(), which takes cluster lines, then the tuner's outcome, then the waiting
 * keys, and draws last, so the screen shows what they changed. cursor_ and top_ count rows of the
 * filtered list, not of the spot list, so code that adds spots or changes the filter has to set
 * them right. Speech passes through say(), which gives up for good after a failure.
 */
#include "spot/spot_app.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "spot/cluster_line.h"
#include "spot/spot_view.h"
#include "spot/spot_words.h"

namespace spot {
using platform::KeyEvent;
namespace scan = platform::scan;

SpotApp::SpotApp(platform::Machine& machine, SpotOptions options)
    : machine_(machine),
      options_(std::move(options)),
      cluster_(options_.cluster, options_.call),
      tuner_(options_.rig) {
  machine_.useFullScreen();
  if (auto command = machine_.environment(kAnnounceVariable); command && !command->empty()) {
    platform::Status started = machine_.startAnnouncer(*command);
    announcing_ = static_cast<bool>(started);
    if (!started) radioLine_ = "Announcer not started: " + started.message;
  }
}

void SpotApp::say(const std::string& line) {
  if (!announcing_ || line.empty()) return;
  // Spots and what Enter did are messages: each is heard whole, in order.
  if (machine_.announce(line, platform::Urgency::kMessage)) return;
  // No later line is tried once one has failed. Some callers pass radioLine_ itself as line, so
  // line must not be read after the assignment below.
  announcing_ = false;
  std::string why = machine_.announcerProblem();
  radioLine_ = "Announcer stopped: " + (why.empty() ? std::string("it has ended") : why);
}

void SpotApp::takeLine(const std::string& line) {
  std::optional<Spot> spot = parseSpotLine(line);
  if (!spot) {
    if (!line.empty()) clusterLine_ = line;
    return;
  }
  // A copy taken before add(), which shifts the indices that cursor_ stands on and may drop the
  // entry.
  std::optional<Spot> selected = selectedSpot();
  if (spots_.add(*spot, machine_.now()) == SpotList::Added::Refused) return;
  // A cursor on row 0 is left there, so it follows the newest shown spot.
  if (selected && cursor_ > 0) keepCursorOn(*selected);
  // add() puts a new or an updated spot at the front, so index 0 is the one just taken.
  const Entry& newest = spots_.at(0);
  if (filter_.passes(newest)) say(spokenSpot(newest));
}

std::optional<Spot> SpotApp::selectedSpot() const {
  std::vector<std::size_t> shown = spots_.shown(filter_);
  if (cursor_ >= shown.size()) return std::nullopt;
  return spots_.at(shown[cursor_]).spot;
}

// Once the operator has moved off the top, new spots coming in above do not move the
// cursor to another: Enter tunes what was last said. A spot brought up to date is
// followed to the top.
void SpotApp::keepCursorOn(const Spot& selected) {
  std::vector<std::size_t> shown = spots_.shown(filter_);
  // An updated spot may have a new frequency or time, so the exact match can fail; the newest
  // shown entry with the same call is then used.
  std::optional<std::size_t> sameCall;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Spot& s = spots_.at(shown[i]).spot;
    if (s.dx != selected.dx) continue;
    if (s.hertz == selected.hertz && s.time == selected.time) {
      cursor_ = i;
      return;
    }
    if (!sameCall) sameCall = i;
  }
  // With no match at all the index is left as it is, and draw() brings it back into range.
  if (sameCall) cursor_ = *sameCall;
}

void SpotApp::takeClusterLines() {
  for (const std::string& line : cluster_.service(machine_.now())) takeLine(line);
  if (cluster_.statusChanged()) say(cluster_.spokenStatus());
}

void SpotApp::sayCursorLine() {
  std::vector<std::size_t> shown = spots_.shown(filter_);
  if (cursor_ < shown.size()) {
    const Entry& e = spots_.at(shown[cursor_]);
    say(spokenSpot(e) + " at " + e.spot.time +
        (e.spot.comment.empty() ? "" : ", " + e.spot.comment));
  }
}

void SpotApp::moveCursor(long by) {
  std::size_t count = spots_.shown(filter_).size();
  if (count == 0) return;
  // An empty list has to be turned away first, because clamp needs an upper bound that is not
  // below 0. With 3 spots and the cursor on 1, a move by 20 gives 21 and ends on 2.
  long target = std::clamp(static_cast<long>(cursor_) + by, 0L, static_cast<long>(count) - 1);
  if (static_cast<std::size_t>(target) == cursor_) return;
  cursor_ = static_cast<std::size_t>(target);
  sayCursorLine();
}

void SpotApp::filterChanged() {
  cursor_ = 0;
  top_ = 0;
  say(filterWords(filter_) + ", " + std::to_string(spots_.shown(filter_).size()) + " spots");
}

void SpotApp::setBand(int key) {
  filter_.bandKey = key;
  filterChanged();
}

// The kind keys show that kind only; the same key again shows every kind.
void SpotApp::setKind(bool cw, bool phone, bool digital) {
  // With only CW shown, c finds already true and turns all three kinds on; with all three on, it
  // is false and c leaves only CW on.
  bool already = filter_.cw == cw && filter_.phone == phone && filter_.digital == digital;
  filter_.cw = already || cw;
  filter_.phone = already || phone;
  filter_.digital = already || digital;
  filterChanged();
}

void SpotApp::tuneSelected() {
  std::vector<std::size_t> shown = spots_.shown(filter_);
  if (cursor_ >= shown.size()) {
    radioLine_ = "No spot to tune";
    say(radioLine_);
    return;
  }
  const Entry& e = spots_.at(shown[cursor_]);
  // Worded now, since the cursor or the list may have changed by the time the radio answers.
  std::string done =
      "Tuned to " + e.spot.dx + ", " + megahertzWords(e.spot.hertz) + " " + e.mode.rigMode;
  tuner_.tune(e.spot.hertz, e.mode.rigMode, done, machine_.now());
  radioLine_ = "Tuning to " + megahertzWords(e.spot.hertz) + " " + e.mode.rigMode + "...";
}

// Needs search_ to be set. Enter with nothing typed clears the call filter, Esc keeps the former
// one, and characters are stored in upper case because Filter::passes() compares them as they are.
bool SpotApp::handleSearchKey(const KeyEvent& key) {
  if (key.ch == 13) {
    filter_.call = *search_;
    search_.reset();
    filterChanged();
  } else if (key.ch == 27) {
    search_.reset();
  } else if (key.ch == 8 || key.ch == 127) {
    if (!search_->empty()) search_->pop_back();
  } else if ((std::isalnum(key.ch) || key.ch == '/') && search_->size() < kSearchLimit) {
    *search_ += static_cast<char>(std::toupper(key.ch));
  }
  return true;
}

bool SpotApp::handleKey(const KeyEvent& key) {
  // An open search takes the keys first, so q and the digits are text there and not commands.
  if (search_) return handleSearchKey(key);
  if (key.ch >= '0' && key.ch <= '9') {
    setBand(key.ch - '0');
    return true;
  }
  // One row a key: its character, or 0 and its scan code for the keys without one.
  struct KeyCommand {
    std::uint8_t ch;
    std::uint8_t scan;
    void (*run)(SpotApp&);
  };
  static constexpr long kAll = static_cast<long>(SpotList::kLimit);
  static constexpr std::array<KeyCommand, 13> kKeys{{
      {0, scan::kUp, [](SpotApp& a) { a.moveCursor(-1); }},
      {0, scan::kDown, [](SpotApp& a) { a.moveCursor(1); }},
      {0, scan::kPgUp, [](SpotApp& a) { a.moveCursor(-a.pageRows()); }},
      {0, scan::kPgDn, [](SpotApp& a) { a.moveCursor(a.pageRows()); }},
      {0, scan::kHome, [](SpotApp& a) { a.moveCursor(-kAll); }},
      {0, scan::kEnd, [](SpotApp& a) { a.moveCursor(kAll); }},
      {13, scan::kEnter, [](SpotApp& a) { a.tuneSelected(); }},
      {'c', 0, [](SpotApp& a) { a.setKind(true, false, false); }},
      {'s', 0, [](SpotApp& a) { a.setKind(false, true, false); }},
      {'d', 0, [](SpotApp& a) { a.setKind(false, false, true); }},
      {'/', 0, [](SpotApp& a) { a.search_ = std::string(); }},
      {'q', 0, nullptr},
      {0, scan::kF10, nullptr},
  }};
  auto ch = static_cast<std::uint8_t>(std::tolower(key.ch));
  for (const KeyCommand& k : kKeys) {
    // Rows with a character ignore the scan code; rows without one need key.ch to be 0 as well as
    // the same scan code.
    if (k.ch != 0 ? ch != k.ch : (key.ch != 0 || key.scan != k.scan)) continue;
    if (!k.run) return false;  // the keys that end
    k.run(*this);
    break;
  }
  return true;
}

long SpotApp::pageRows() { return static_cast<long>(listRows(machine_.fullScreen().rows())); }

// The screen follows the terminal's size at every draw, keeping the cursor's line on it.
void SpotApp::draw() {
  platform::FullScreen& cells = machine_.fullScreen();
  cells.resize(machine_.terminalSize());
  const std::size_t rows = listRows(cells.rows());
  std::vector<std::size_t> shown = spots_.shown(filter_);
  if (cursor_ >= shown.size()) cursor_ = shown.empty() ? 0 : shown.size() - 1;
  if (cursor_ < top_) top_ = cursor_;
  // With 20 rows, top 0 and cursor 25 the top becomes 6, so entries 6 to 25 show and the cursor is
  // on the last row.
  if (cursor_ >= top_ + rows) top_ = cursor_ - rows + 1;
  SpotScreen screen{cluster_.status(), filter_, search_, clusterLine_, radioLine_, top_, cursor_};
  drawSpotScreen(cells, screen, spots_, shown);
}

bool SpotApp::step() {
  takeClusterLines();
  if (std::optional<std::string> outcome = tuner_.service(machine_.now())) {
    radioLine_ = *outcome;
    say(radioLine_);
  }
  while (std::optional<KeyEvent> key = machine_.pollKey())
    if (!handleKey(*key)) return false;
  if (machine_.terminationRequested()) return false;
  draw();
  return true;
}

// The wait ends when a connection has something for service(), a key comes, or a retry
// or an answer's time is due.
void SpotApp::run() {
  while (step()) {
    platform::Micros now = machine_.now();
    platform::Micros until = std::min(cluster_.nextRetry(), tuner_.deadline());
    if (!machine_.watchDescriptors({cluster_.watched(), tuner_.watched()}))
      until = std::min(until, now + kNetworkLook);
    // A time already past is raised to now, which asks for no wait.
    machine_.waitForInput(std::max(until, now));
  }
}

}  // namespace spot
