/*
 * Runs the program against a simulated machine and radio inside a temporary folder. run() hands
 * control to varnmain::run, and the wait hook set in the constructor brings it back at each wait,
 * where the triggers look at the screen and queue keys before the steps run. The program's end
 * arrives as an exception, which run() turns into an Ending. The screen readers all go through the
 * page shown at that moment.
 */
#include "harness/varnmain_run.h"

#include "harness/shown_screen.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/posix/cp437.h"
#include "varnmain/varnmain.h"

namespace harness {

namespace {
// An operator does not press a key the instant a screen appears.
constexpr platform::Micros kReactionTime = std::chrono::milliseconds(300);
}  // namespace

TempFolder::TempFolder() {
  // TMPDIR is honoured, so that a run of many short programs can keep its files in memory.
  std::string pattern = (std::filesystem::temp_directory_path() / "varnel-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern must be a writable string.
  char* made = mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("cannot make a temporary folder");
  path_ = made;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// Through streams, which retry a read or write a signal interrupts: copy_file does not,
// and the fuzzer's time-out alarm comes every second.
void TempFolder::copyFixture(const std::string& name) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(VARNEL_FIXTURES) / name)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    if (in) bytes << in.rdbuf();
    std::ofstream out(path_ / entry.path().filename(), std::ios::binary | std::ios::trunc);
    out << bytes.str();
    // The flush brings out a write error while it can still be reported; an empty fixture passes,
    // since only bytes gets the fail bit.
    if (!in || !out.flush())
      throw std::runtime_error("cannot copy fixture " + entry.path().string());
  }
}

void TempFolder::write(const std::string& name, const std::string& bytes) {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream s;
  // A missing file reads as "", just like an empty one; exists() tells them apart.
  s << in.rdbuf();
  return s.str();
}

bool TempFolder::exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

// The machine is given the folder's path and the radio's address, so both members must stay
// declared before it.
VarnmainRun::VarnmainRun(sim::Identity identity) : radio(identity), machine(folder.path(), &radio) {
  machine.setWaitHook([this] {
    for (Trigger& t : triggers_) {
      if (t.done || !shows(t.text)) continue;
      // Each trigger fires once; otherwise a text that stays on screen would press its key again
      // at every wait. Shown at 2.0 s, it gets its key at 2.3 s.
      t.done = true;
      machine.pressAt(machine.now() + kReactionTime, t.key);
    }
    // A step must not call everyWait(), which could reallocate the vector being walked here.
    for (auto& step : steps_) step();
  });
}

Ending VarnmainRun::run(platform::Micros limit) {
  machine.setTimeLimit(limit);
  try {
    varnmain::run(machine);
  } catch (const platform::ProcessEnded& e) {
    endStatus = e.status;
    return Ending::Ended;
  } catch (const platform::ProcessRestarted&) {
    return Ending::Restarted;
  } catch (const platform::SimulationStopped& e) {
    stopReason = e.why;
    return Ending::Stopped;
  }
  // A plain return also counts as Stopped, but sets no stopReason.
  return Ending::Stopped;
}

void VarnmainRun::pressWhenShown(const std::string& cp437Text, platform::KeyEvent key) {
  triggers_.push_back(Trigger{cp437Text, key});
}

std::string VarnmainRun::row(int n) const {
  return shownRow(const_cast<platform::SimulatedMachine&>(machine).video(), n);
}

std::string VarnmainRun::text(int r, int column, int length) const {
  return shownText(const_cast<platform::SimulatedMachine&>(machine).video(), r, column, length);
}

platform::Cell VarnmainRun::cell(int r, int column) const {
  const platform::Video& v = const_cast<platform::SimulatedMachine&>(machine).video();
  return v.cell(v.shownPage(), r, column);
}

bool VarnmainRun::shows(const std::string& cp437Text) const {
  // Rows are searched one by one, so a text that wraps onto the next row is not found.
  for (int r = 1; r <= platform::kRows; ++r)
    if (row(r).find(cp437Text) != std::string::npos) return true;
  return false;
}

std::string utf8(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    char32_t u = platform::posix::cp437::toUnicode(static_cast<std::uint8_t>(c));
    // A zero would put a NUL in the message; a space keeps the columns aligned.
    if (u == 0) u = U' ';
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      // For example, U+2500 becomes E2 94 80.
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::string VarnmainRun::screenDump() const {
  std::string s;
  for (int r = 1; r <= platform::kRows; ++r) s += utf8(row(r)) + "\n";
  return s;
}

}  // namespace harness
