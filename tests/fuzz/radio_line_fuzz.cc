// The radio line: a whole varnmain on the simulated machine, its radio sending the
// fuzzer's bytes in the fuzzer's chunks at the fuzzer's times, whatever it is asked.
// Nothing crashes, and the screen never shows a frequency, a mode or an offset line that
// no sound message of the radio said, however the run ends: in the failure box, with the
// display of a sound status, or with the frame alone when no status was ever shown.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "harness/varnmain_run.h"
#include "radio/frequency_forms.h"
#include "radio/mode_table.h"
#include "support/fuzz_check.h"
#include "support/fuzz_setup.h"
#include "support/line_layouts.h"
#include "support/scripted_radio.h"
#include "text/basic_text.h"

namespace {

using fuzz::escaped;
using fuzz::require;

// What the radio has said so far in messages that are sound, at whatever alignment the
// program may read them.
class Said {
 public:
  void hear(const std::string& bytes) {
    line_ += bytes;
    for (; nextStatus_ + fuzz::kStatusLength <= line_.size(); ++nextStatus_) {
      std::string s = line_.substr(nextStatus_, fuzz::kStatusLength);
      if (!fuzz::soundStatus(s)) continue;
      addFrequency(radio::formatFrequencyText(s, 6));
      modes_.insert(radio::modeNameOf(text::digitAt(s, 30)));
      if (offsets_.insert(text::mid(s, 19, 5)).second)
        for (const std::string& f : frequencies_) panel_.insert(radio::applyStatusOffset(f, s));
      offsetLines_.insert(offsetLineOf(s));
    }
    for (; nextReply_ + 14 <= line_.size(); ++nextReply_)
      if (fuzz::soundFrequencyReply(line_.substr(nextReply_, 14)))
        addFrequency(radio::formatFrequencyText(line_.substr(nextReply_, 14), 6));
    for (; nextMemory_ + 24 <= line_.size(); ++nextMemory_) {
      std::string r = line_.substr(nextMemory_, 24);
      if (!fuzz::soundMemoryReply(r)) continue;
      addFrequency(radio::formatFrequencyText(r, 10));
      modes_.insert(radio::modeNameOf(text::digitAt(r, 18)));
    }
  }

  bool frequency(const std::string& shown) const { return blank(shown) || frequencies_.count(shown); }
  bool panelFrequency(const std::string& shown) const { return blank(shown) || panel_.count(shown); }
  bool mode(const std::string& shown) const { return blank(shown) || modes_.count(shown); }
  bool offsetLine(const std::string& shown) const { return offsetLines_.count(shown); }
  const std::string& line() const { return line_; }

  // The offset line a status gives: its increment word and offset form.
  static std::string offsetLineOf(const std::string& status) {
    std::string flags = text::mid(status, 24, 2);
    std::string word = flags == "00" ? "No" : flags == "01" ? "TX" : flags == "10" ? "RX" : "TR";
    return word + " Increment " + radio::offsetText(status);
  }

 private:
  static bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
  void addFrequency(const std::string& f) {
    if (!frequencies_.insert(f).second) return;
    panel_.insert(f);
    for (const std::string& o : offsets_) panel_.insert(radio::applyStatusOffset(f, std::string(18, '0') + o));
  }

  std::string line_;
  std::size_t nextStatus_ = 0, nextReply_ = 0, nextMemory_ = 0;
  std::set<std::string> frequencies_, panel_, modes_, offsets_, offsetLines_;
};

struct Screen {
  const harness::VarnmainRun& vm;
  bool failureBox() const { return vm.shows("I/O ERROR: COMM"); }
  bool operating() const { return vm.row(25).find("Select") != std::string::npos; }
};

// The receive and transmit panels and the source list of the operating screen.
void requireSaidOnScreen(const harness::VarnmainRun& vm, const Said& said) {
  Screen screen{vm};
  if (!screen.operating() || screen.failureBox()) return;
  auto detail = [&] { return vm.screenDump() + "radio said: " + escaped(said.line()); };
  for (int row : {3, 7}) {
    require(said.panelFrequency(vm.text(row, 5, 9)), "a panel shows only a frequency the radio said", detail);
    require(said.mode(vm.text(row, 15, 3)), "a panel shows only a mode the radio said", detail);
  }
  for (int row = 2; row <= 6; ++row) {
    std::string label = vm.text(row, 23, 3);
    if (label != "TR " && label != "RX " && label != "TX ") continue;
    require(said.frequency(vm.text(row, 26, 9)), "a source line shows only a frequency the radio said", detail);
    require(said.mode(vm.text(row, 36, 3)), "a source line shows only a mode the radio said", detail);
  }
  std::string offsetLine = vm.text(7, 23, 19);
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
  vm.everyWait([&] {
    listen();
    requireSaidOnScreen(vm, said);
  });
  // Long enough after the last chunk for any reply awaited to time out.
  vm.run(radio.lastChunkAt() + std::chrono::seconds(5));
  listen();
  requireSaidOnScreen(vm, said);

  if (std::getenv("FUZZ_SHOW_SCREEN")) std::fprintf(stderr, "%s", vm.screenDump().c_str());
  return 0;
}
