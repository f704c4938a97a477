// Writes the seed corpus of the radio-line target: what ts940sim's radio sends, with its
// times, while varnmain runs on it and an operator works the front panel. Replayed by the
// scripted radio, a seed takes varnmain through the same session.
// Usage: radio_seeds FOLDER

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "harness/varnmain_run.h"
#include "support/scripted_radio.h"

namespace {

using namespace std::chrono_literals;

// Stands between the machine and the simulated radio, passing calls on and keeping what the radio
// sends with the time of the call. It holds only a reference, so the radio must outlive it.
class RecordingRadio : public platform::LinePeer {
 public:
  explicit RecordingRadio(sim::Ts940& radio) : radio_(radio) {}
  std::string receive(std::string_view bytes, platform::Micros at) override {
    return keep(radio_.receive(bytes, at), at);
  }
  std::optional<platform::Micros> nextEvent() const override { return radio_.nextEvent(); }
  std::string advance(platform::Micros at) override { return keep(radio_.advance(at), at); }
  bool hungUp() const override { return radio_.hungUp(); }
  std::vector<fuzz::ScriptedChunk> chunks;

 private:
  // Empty results are not kept; the silence they stand for shows up as the gap between the times
  // of two chunks.
  std::string keep(std::string bytes, platform::Micros at) {
    if (!bytes.empty()) chunks.push_back({at, bytes});
    return bytes;
  }
  sim::Ts940& radio_;
};

struct PanelAt {
  platform::Micros at;
  const char* line;
};

// The panel lines must be in rising order of time, because they are worked through with a single
// index: an early line placed after a late one would wait for it. The name is also the seed's file
// name.
struct Session {
  const char* name;
  sim::Identity identity;
  platform::Micros length;
  std::vector<PanelAt> panel;
};

const std::vector<Session> kSessions = {
    {"quiet", sim::Identity::id003, 3s, {}},
    {"quiet-id004", sim::Identity::id004, 3s, {}},
    {"dial", sim::Identity::id003, 5s, {{2s, "turn a +300 20"}}},
    {"modes-split-rit",
     sim::Identity::id003,
     6s,
     {{2s, "mode 3"},
      {2500ms, "split on"},
      {3s, "rit on"},
      {3200ms, "offset +120"},
      {3500ms, "source b"},
      {4s, "xit on"},
      {4500ms, "tx on"},
      {5s, "tx off"}}},
    {"memory", sim::Identity::id003, 5s, {{2s, "source m"}, {3s, "channel 12"}, {4s, "channel 7"}}},
    {"memory-id001", sim::Identity::id001, 5s, {{2s, "source m"}, {3s, "channel 12"}}},
    {"cut-then-whole",
     sim::Identity::id003,
     5s,
     {{2s, "cut 20"}, {2100ms, "dial a +3"}, {3s, "dial a +3"}}},
    {"garbage", sim::Identity::id003, 5s, {{2s, "garbage IF;junk;"}, {2200ms, "dial b -50"}}},
    {"silent", sim::Identity::id003, 4s, {{2s, "silent on"}, {2100ms, "dial a +1"}}},
};

}  // namespace

// The folder must exist already, since opening an output file does not create directories.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: radio_seeds FOLDER\n");
    return 2;
  }
  for (const Session& s : kSessions) {
    harness::VarnmainRun vm(s.identity);
    vm.folder.copyFixture("installed");
    RecordingRadio recorder(vm.radio);
    // Put in place before the start-up pause is passed, so that whatever the radio sends from then
    // on is in the seed.
    vm.machine.setRadio(&recorder);
    vm.passStartUpPause();
    std::size_t next = 0;
    vm.everyWait([&] {
      // A line is given at the first wait at or after its time, and several at once if that wait
      // comes late. It goes straight to the radio, and what the radio sends because of it is
      // recorded when the machine next calls the recorder.
      while (next < s.panel.size() && vm.machine.now() >= s.panel[next].at)
        vm.radio.panel(s.panel[next++].line, vm.machine.now());
    });
    vm.run(s.length);
    std::ofstream(std::string(argv[1]) + "/" + s.name, std::ios::binary)
        << fuzz::radioScriptBytes(recorder.chunks);
    std::printf("%s: %zu chunks\n", s.name, recorder.chunks.size());
  }
}
