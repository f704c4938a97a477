// Speech through a headless speech-dispatcher (tests/speech/headless-speechd), whose
// output module logs when each message starts and ends and takes as long as espeak-ng
// would to say it: the final frequency of a dial turn is heard soon after the dial stops,
// a question soon after it is shown, and nothing is heard long after it was true.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "harness/loopback_stand_in.h"
#include "harness/terminal_start.h"
#include "harness/varnmain_terminal.h"

namespace {

using namespace std::chrono_literals;
using harness::readFile;
using harness::Varnmain;

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct Spoken {
  double start = 0;
  double end = 0;  // 0: cut, or still being said
  std::string text;
};

// The log's "start T TEXT" and "end T TEXT" lines paired up, in the order said.
std::vector<Spoken> spokenLog(const std::filesystem::path& log) {
  std::vector<Spoken> said;
  std::istringstream in(readFile(log));
  std::string word;
  while (in >> word) {
    double at = 0;
    std::string text;
    in >> at;
    std::getline(in, text);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (word == "start")
      said.push_back({at, 0, text});
    else if (!said.empty() && said.back().text == text)
      said.back().end = at;
  }
  return said;
}

struct SpeechStation : harness::Session {
  std::string address;
  SpeechStation() : Session("003") {}
  ~SpeechStation() {
    std::ifstream pid(folder / "speech" / "pid");
    if (int p = 0; pid >> p && p > 0) kill(p, SIGTERM);
  }
  bool startSpeechDispatcher() {
    std::filesystem::create_directories(folder / "speech");
    std::string script =
        (std::filesystem::path(VARNEL_FIXTURES).parent_path() / "speech" / "headless-speechd")
            .string();
    std::string out = (folder / "speech" / "address").string();
    if (std::system(
            (script + " '" + (folder / "speech").string() + "' > '" + out + "' 2>&1").c_str()) != 0)
      return false;
    address = readFile(out);
    address = address.substr(address.find('=') + 1);
    while (!address.empty() && address.back() == '\n') address.pop_back();
    return true;
  }
  std::filesystem::path log() const { return folder / "speech" / "spoken.log"; }
};

bool speechDispatcherInstalled() {
  return std::system("command -v speech-dispatcher > /dev/null") == 0;
}

TEST(Speech, WithoutSpeechDispatcherTheTitleScreenSaysSoAndTheProgramRuns) {
  SpeechStation st;
  ASSERT_TRUE(st.sim.ready()) << st.sim.stderrText();
  std::string nowhere = "unix_socket:" + (st.folder / "no-such-socket").string();
  Varnmain vm(st.folder, [&] {
    setenv("VARNEL_ANNOUNCE", "speech-dispatcher", 1);
    setenv("SPEECHD_ADDRESS", nowhere.c_str(), 1);
    setenv("VARNEL_RIGCTLD", "off", 1);
  });
  // The warning is read while the pause line waits for its key.
  ASSERT_TRUE(vm.waitFor(harness::kPauseLine, 20s)) << vm.dump();
  EXPECT_TRUE(vm.waitFor("speech-dispatcher is not running", 1s)) << vm.dump();
  vm.type(" ");
  EXPECT_TRUE(vm.waitFor(harness::kFirstStatus)) << vm.dump();
  vm.type("\x1b[21~");  // F10
  EXPECT_TRUE(vm.waitForExit()) << vm.dump();
}

TEST(Speech, KeepsUpWithATurningDialAndLetsAQuestionThrough) {
  if (!speechDispatcherInstalled()) GTEST_SKIP() << "speech-dispatcher is not installed";
  SpeechStation st;
  ASSERT_TRUE(st.sim.ready()) << st.sim.stderrText();
  ASSERT_TRUE(st.startSpeechDispatcher()) << readFile(st.folder / "speech" / "address");
  Varnmain vm(st.folder, [&] {
    setenv("VARNEL_ANNOUNCE", "speech-dispatcher", 1);
    setenv("SPEECHD_ADDRESS", st.address.c_str(), 1);
    setenv("VARNEL_RIGCTLD", "off", 1);
  });
  ASSERT_TRUE(harness::startToStatus(vm));
  vm.pump(4s);

  // 150 steps of 10 Hz at ten a second: step k is on the radio k tenths of a second in.
  constexpr int kSteps = 150, kRate = 10;
  const double turnStart = wallSeconds();
  st.panel("turn a +" + std::to_string(kSteps) + " " + std::to_string(kRate));
  vm.pump(5s);
  vm.type("\x1bOR");  // F3
  ASSERT_TRUE(vm.waitFor("Src")) << vm.dump();
  const double questionShown = wallSeconds();
  vm.pump(4s);
  const double answered = wallSeconds();
  vm.type("Q");
  const double dialStopped = turnStart + static_cast<double>(kSteps) / kRate;
  ASSERT_TRUE(vm.waitFor("14.251.50 USB VA", 20s)) << vm.dump();
  vm.pump(std::chrono::milliseconds(
      static_cast<int>(std::max(0.0, dialStopped - wallSeconds()) * 1000) + 6000));
  vm.type("\x1b[21~");  // F10
  EXPECT_TRUE(vm.waitForExit()) << vm.dump();

  std::vector<Spoken> said = spokenLog(st.log());
  std::ostringstream heard;
  for (const Spoken& s : said)
    heard << s.start - turnStart << " .. " << (s.end ? s.end - turnStart : -1) << " " << s.text
          << "\n";
  const Spoken* question = nullptr;
  const Spoken* last = nullptr;
  for (const Spoken& s : said) {
    // speech-dispatcher says a line a sentence at a time: the question begins with its list's name.
    if (!question && s.text == "Source Mode.") question = &s;
    if (s.text == "14.2515 MHz USB") last = &s;
    // A frequency of the turn is true from its step on; it must not start 2 s after that.
    // While a command runs the program hears nothing of the dial (auto-information is
    // off), so what it says as the command ends is what its screen shows then.
    const bool commandEnding = s.start > questionShown && s.start < answered + 1.0;
    if (s.text.starts_with("14.25") && s.start > turnStart && s.start < dialStopped &&
        !commandEnding) {
      double hertz = std::stod(s.text) * 1e6;
      int step = static_cast<int>((hertz - 14250000) / 10 + 0.5);
      EXPECT_LT(s.start - (turnStart + static_cast<double>(step) / kRate), 2.0) << s.text << "\n"
                                                                                << heard.str();
    }
  }
  ASSERT_NE(question, nullptr) << heard.str();
  EXPECT_LT(question->start - questionShown, 0.5) << heard.str();
  EXPECT_GT(question->end, 0) << "the question was cut by the turning dial\n" << heard.str();
  ASSERT_NE(last, nullptr) << heard.str();
  EXPECT_LT(last->start - dialStopped, 1.0) << heard.str();
  std::cout << "heard, seconds from the start of the turn (dial stopped at "
            << dialStopped - turnStart << ", question shown at " << questionShown - turnStart
            << "):\n"
            << heard.str();
}

}  // namespace

namespace {

// varnspot takes VARNEL_ANNOUNCE as varnmain does: a new spot from the cluster is heard.
TEST(Speech, VarnspotSaysANewSpot) {
  if (!speechDispatcherInstalled()) GTEST_SKIP() << "speech-dispatcher is not installed";
  SpeechStation st;
  ASSERT_TRUE(st.startSpeechDispatcher()) << readFile(st.folder / "speech" / "address");
  harness::LoopbackStandIn cluster;
  cluster.setGreeting("login: ");
  Varnmain spot(st.folder,
                [&] {
                  setenv("VARNEL_ANNOUNCE", "speech-dispatcher", 1);
                  setenv("SPEECHD_ADDRESS", st.address.c_str(), 1);
                },
                "varnspot", {"127.0.0.1:" + std::to_string(cluster.port()), "n0call"});
  auto pumpUntil = [&](const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
      cluster.serve();
      if (done()) return true;
      spot.pump(20ms);
    }
    return false;
  };
  ASSERT_TRUE(pumpUntil([&] { return cluster.received().find("N0CALL\r\n") != std::string::npos; }))
      << spot.dump();
  cluster.send("DX de W1AW:      14025.0  JA1XYZ       CW up 1                        1234Z\r\n");
  const double sent = wallSeconds();
  auto heard = [&](const std::string& line) {
    for (const Spoken& s : spokenLog(st.log()))
      if (s.text == line) return true;
    return false;
  };
  ASSERT_TRUE(pumpUntil([&] { return heard("JA1XYZ, 14.025 CW, spotted by W1AW"); }))
      << spot.dump() << readFile(st.log());
  // Behind no more than the short words of the connection, not the address read out.
  for (const Spoken& s : spokenLog(st.log())) {
    if (s.text == "JA1XYZ, 14.025 CW, spotted by W1AW") {
      EXPECT_LT(s.start - sent, 4.0) << readFile(st.log());
    }
  }
  spot.type("q");
  EXPECT_TRUE(spot.waitForExit()) << spot.dump();
}

}  // namespace
