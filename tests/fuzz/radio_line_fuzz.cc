// The radio line: a whole varnmain on the simulated machine, its radio sending the
// fuzzer's bytes in the fuzzer's chunks at the fuzzer's times, whatever it is asked.
// Nothing crashes, and the screen never shows a frequency, a mode or an offset line that
// no sound message of the radio said, however the run ends: in the failure box, with the
// display of a sound status, or with the frame alone when no status was ever shown.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "files/frequency_forms.h"
#include "files/mode_table.h"
#include "harness/varnmain_run.h"
#include "radio/status_message.h"
#include "support/fuzz_check.h"
#include "support/fuzz_setup.h"
#include "support/line_layouts.h"
#include "support/scripted_radio.h"
#include "text/basic_text.h"

namespace {

using fuzz::escaped;
using fuzz::require;

// The display form f moved by offsetHz, as a receive or transmit panel shows it.
std::string shiftedDisplay(const std::string& f, int offsetHz) {
  return files::displayFormOf(text::integerValue(files::displayToWireFrequency(f)) + offsetHz);
}

// What the radio has said so far in messages that are sound, at whatever alignment the
// program may read them.
class Said {
 public:
  void hear(const std::string& bytes) {
    line_ += bytes;
    for (; nextStatus_ + fuzz::kStatusLength <= line_.size(); ++nextStatus_) {
      std::string s = line_.substr(nextStatus_, fuzz::kStatusLength);
      if (!fuzz::soundStatus(s)) continue;
      addFrequency(files::formatFrequencyText(s, 6));
      modes_.insert(files::modeNameOf(text::digitAt(s, 30)));
      radio::RadioStatus status = radio::readStatusLeniently(s, radio::ChannelForm::Plain);
      if (offsets_.insert(status.offsetHz).second)
        for (const std::string& f : frequencies_) panel_.insert(shiftedDisplay(f, status.offsetHz));
      offsetForms_.insert(offsetFormOf(s));
    }
    for (; nextReply_ + 14 <= line_.size(); ++nextReply_)
      if (fuzz::soundFrequencyReply(line_.substr(nextReply_, 14)))
        addFrequency(files::formatFrequencyText(line_.substr(nextReply_, 14), 6));
    for (; nextMemory_ + 24 <= line_.size(); ++nextMemory_) {
      std::string r = line_.substr(nextMemory_, 24);
      if (!fuzz::soundMemoryReply(r)) continue;
      addFrequency(files::formatFrequencyText(r, 10));
      modes_.insert(files::modeNameOf(text::digitAt(r, 18)));
    }
  }

  bool frequency(const std::string& shown) const {
    return blank(shown) || frequencies_.count(shown);
  }
  bool panelFrequency(const std::string& shown) const {
    return blank(shown) || panel_.count(shown);
  }
  bool mode(const std::string& shown) const { return blank(shown) || modes_.count(shown); }
  // A word of the RIT and XIT flags, then the offset form of a sound status.
  bool offsetLine(const std::string& shown) const {
    std::string word = shown.substr(0, 2), rest = shown.substr(2);
    bool known = word == "No" || word == "TX" || word == "RX" || word == "TR";
    return known && rest.substr(0, 11) == " Increment " && offsetForms_.count(rest.substr(11));
  }
  const std::string& line() const { return line_; }

  // The offset form a status gives ("No Increment" and the like are the flags' word).
  static std::string offsetFormOf(const std::string& status) {
    return radio::readStatusLeniently(status, radio::ChannelForm::Plain).offsetText();
  }

 private:
  static bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
  void addFrequency(const std::string& f) {
    if (!frequencies_.insert(f).second) return;
    panel_.insert(f);
    for (int o : offsets_) panel_.insert(shiftedDisplay(f, o));
  }

  std::string line_;
  std::size_t nextStatus_ = 0, nextReply_ = 0, nextMemory_ = 0;
  std::set<std::string> frequencies_, panel_, modes_, offsetForms_;
  std::set<int> offsets_;
};

// The shown page's rows, read once for each change of it.
class ShownRows {
 public:
  explicit ShownRows(harness::VarnmainRun& vm) : vm_(vm) {}
  // False when nothing was shown since the last look.
  bool refresh() {
    std::uint64_t g = vm_.machine.video().generation();
    if (g == generation_) return false;
    generation_ = g;
    for (int r = 1; r <= platform::kRows; ++r) rows_[static_cast<std::size_t>(r - 1)] = vm_.row(r);
    return true;
  }
  std::string text(int row, int column, int length) const {
    return rows_[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1),
                                                           static_cast<std::size_t>(length));
  }
  bool failureBox() const { return text(4, 33, 15) == "I/O ERROR: COMM"; }
  bool operating() const { return rows_[24].find("Select") != std::string::npos; }

 private:
  harness::VarnmainRun& vm_;
  std::uint64_t generation_ = 0;
  std::array<std::string, platform::kRows> rows_;
};

// The receive and transmit panels, the source list and the offset line of the operating
// screen.
void requireSaidOnScreen(harness::VarnmainRun& vm, ShownRows& screen, const Said& said) {
  if (!screen.refresh() || !screen.operating() || screen.failureBox()) return;
  auto detail = [&] { return vm.screenDump() + "radio said: " + escaped(said.line()); };
  for (int row : {3, 7}) {
    require(said.panelFrequency(screen.text(row, 5, 9)),
            "a panel shows only a frequency the radio said", detail);
    require(said.mode(screen.text(row, 15, 3)), "a panel shows only a mode the radio said", detail);
  }
  for (int row = 2; row <= 6; ++row) {
    std::string label = screen.text(row, 23, 3);
    if (label != "TR " && label != "RX " && label != "TX ") continue;
    require(said.frequency(screen.text(row, 26, 9)),
            "a source line shows only a frequency the radio said", detail);
    require(said.mode(screen.text(row, 36, 3)), "a source line shows only a mode the radio said",
            detail);
  }
  std::string offsetLine = screen.text(7, 23, 19);
  if (offsetLine.find_first_not_of(' ') != std::string::npos)
    require(said.offsetLine(offsetLine), "the offset line is a sound status's", detail);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::keepScratchInMemory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 8192) return -1;  // a long script only takes longer; nothing new is in it
  fuzz::ScriptedRadio radio(fuzz::parseRadioScript(data, size));
  harness::VarnmainRun vm;
  vm.folder.copyFixture("installed");
  vm.machine.setRadio(&radio);
  vm.passStartUpPause();

  Said said;
  std::size_t heard = 0;
  auto listen = [&] {
    const auto& wire = vm.machine.wire();
    for (; heard < wire.size(); ++heard)
      if (!wire[heard].fromProgram) said.hear(wire[heard].bytes);
  };
  ShownRows screen(vm);
  vm.everyWait([&] {
    listen();
    requireSaidOnScreen(vm, screen, said);
  });
  // Long enough after the last chunk for any reply awaited to time out.
  vm.run(radio.lastChunkAt() + std::chrono::seconds(5));
  listen();
  requireSaidOnScreen(vm, screen, said);

  if (std::getenv("FUZZ_SHOW_SCREEN")) std::fprintf(stderr, "%s", vm.screenDump().c_str());
  return 0;
}
