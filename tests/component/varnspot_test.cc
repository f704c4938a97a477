// varnspot on the simulated machine (screen, keys, announcer, virtual clock) against
// stand-ins on loopback for the DX cluster and the radio server: what the cluster sends,
// and how it fails, in; the screen, the announcements and what reached the servers out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "harness/loopback_stand_in.h"
#include "platform/simulated/simulated_machine.h"
#include "spot/spot_app.h"

namespace {

using namespace std::chrono_literals;
using harness::LoopbackStandIn;
using platform::KeyEvent;

// Line shapes of the three cluster programs, written from their manuals.
constexpr const char* kSpiderSpot =
    "DX de W1AW:      14025.0  JA1XYZ       CW up 1                        1234Z\r\n";
// A state follows the time here, as a grid square does in the next one, so the time is not always
// the last thing on a spot's line.
constexpr const char* kArSpot =
    "DX de K1TTT:     21074.0  PY2XX        FT8 -12dB                      1235Z MA\r\n";
constexpr const char* kCcSpot =
    "DX de DL8LAS-#:   7012.1  OH2BH        CW 22 dB 28 WPM CQ             1236Z JO43\r\n";

class SpotRun {
 public:
  // setUp works on the machine before the program is built, so whatever it sets, such as the
  // terminal size or an announcer that fails, is already there when the program starts.
  explicit SpotRun(std::function<void(platform::SimulatedMachine&)> setUp = {})
      : folder_(std::filesystem::temp_directory_path()), machine_(folder_, nullptr) {
    machine_.setEnvironment("VARNEL_ANNOUNCE", "say");
    if (setUp) setUp(machine_);
    spot::SpotOptions options{{"127.0.0.1", cluster.port()}, "W1AW", {"127.0.0.1", rig.port()}};
    app_ = std::make_unique<spot::SpotApp>(machine_, options);
  }

  // Runs the program, serving the stand-ins, until done() holds or 10 s of real time pass.
  bool until(const std::function<bool()>& done) {
    // The limit is in real time because virtual time runs far ahead of it: a test can sit through
    // minutes of retry pauses well inside these 10 s.
    auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
      cluster.serve();
      rig.serve();
      if (!ended_ && !app_->step()) ended_ = true;
      // Asked before the wait below, so a test that reads now() after until() gets the virtual
      // time of the pass in which the condition first held.
      if (done()) return true;
      // The wait ends at the latest after one network look, so the sockets are served again even
      // when no key comes.
      if (!ended_) machine_.waitForInput(machine_.now() + spot::SpotApp::kNetworkLook);
      // Real time for the loopback traffic to get through. At half a millisecond a pass, the 10 s
      // allow at most 20,000 passes.
      usleep(500);
    }
    return false;
  }
  // Rows are joined with line breaks, so text that runs over from one row to the next is not
  // found.
  bool shows(const std::string& text) {
    return until([&] { return screen().find(text) != std::string::npos; });
  }
  // Compares whole lines, and against all the announcements the machine holds, not just new ones:
  // a line already said earlier satisfies it at once.
  bool said(const std::string& line) {
    return until([&] {
      for (const platform::Announcement& a : machine_.announcements())
        if (a.line == line) return true;
      return false;
    });
  }
  void press(KeyEvent key) { machine_.press(key); }
  void type(std::string_view keys) {
    for (char c : keys) machine_.press(platform::keys::character(c));
  }
  std::string row(int r) { return machine_.fullScreen().rowText(r); }
  int attr(int r, int column) { return machine_.fullScreen().cell(r, column).attr; }
  std::string screen() {
    std::string s;
    for (int r = 1; r <= machine_.fullScreen().rows(); ++r) s += row(r) + "\n";
    return s;
  }
  bool ended() const { return ended_; }
  platform::SimulatedMachine& machine() { return machine_; }

  LoopbackStandIn cluster;
  LoopbackStandIn rig;

 private:
  // Order matters from here down: machine_ is constructed from folder_, and app_, built on
  // machine_, is destroyed before it.
  std::filesystem::path folder_;
  platform::SimulatedMachine machine_;
  std::unique_ptr<spot::SpotApp> app_;
  bool ended_ = false;
};

// Logged in as the cluster asks, with its option negotiation refused.
void logIn(SpotRun& run) {
  // Telnet: DO ECHO and WILL SUPPRESS-GO-AHEAD, to be answered with WONT and DONT. The hex escape
  // ends at the W only because W is no hex digit; a greeting starting with A to F would be
  // swallowed into it.
  run.cluster.setGreeting("\xff\xfd\x01\xff\xfb\x03Welcome to GB7XX\r\nPlease enter your call: ");
  ASSERT_TRUE(run.until([&] {
    return run.cluster.received().find("W1AW\r\n") != std::string::npos;
  })) << run.screen();
  // Compared whole: nothing but the two refusals may go out before the call.
  EXPECT_EQ(run.cluster.received(), std::string("\xff\xfc\x01\xff\xfe\x03W1AW\r\n"));
}

TEST(Varnspot, ListsTheSpotsOfEachClusterProgramNewestFirstAndSaysThem) {
  SpotRun run;
  logIn(run);
  // Five lines in one send, of which three become spots. The WWV line goes to the Cluster row, and
  // the one on 144300.0 is dropped because the radio cannot tune there.
  run.cluster.send(
      std::string(kSpiderSpot) + "WWV de W0MU <18>:   SFI=156, A=8, K=2\r\n" + kArSpot +
      "DX de W3LPL:    144300.0  K1JT         too high for the radio     1237Z\r\n" + kCcSpot);
  ASSERT_TRUE(run.shows("3 of 3 spots")) << run.screen();
  EXPECT_EQ(run.row(2).substr(0, 60),
            "Time       kHz  DX call      Spotter    Mode    Comment     ");
  EXPECT_EQ(run.row(3).substr(0, 60),
            "1236Z   7012.1  OH2BH        DL8LAS-#   CW      CW 22 dB 28 ");
  // The mode is read out of the comment, which is itself left whole, so FT8 appears twice.
  EXPECT_EQ(run.row(4).substr(0, 60),
            "1235Z  21074.0  PY2XX        K1TTT      FT8     FT8 -12dB   ");
  EXPECT_EQ(run.row(5).substr(0, 60),
            "1234Z  14025.0  JA1XYZ       W1AW       CW      CW up 1     ");
  EXPECT_NE(run.screen().find("Cluster: WWV de W0MU <18>:   SFI=156, A=8, K=2"), std::string::npos);
  EXPECT_EQ(run.screen().find("K1JT"), std::string::npos);
  // The address is shown; heard, it would hold up the first spots for seconds.
  EXPECT_NE(
      run.row(1).find("Connected to 127.0.0.1:" + std::to_string(run.cluster.port()) + " as W1AW"),
      std::string::npos)
      << run.row(1);
  EXPECT_TRUE(run.said("Connected to the cluster as W1AW"));
  // Spoken in MHz without trailing zeros: 14025.0 kHz becomes 14.025, and 7012.1 becomes 7.0121.
  EXPECT_TRUE(run.said("JA1XYZ, 14.025 CW, spotted by W1AW"));
  EXPECT_TRUE(run.said("PY2XX, 21.074 FT8, spotted by K1TTT"));
  EXPECT_TRUE(run.said("OH2BH, 7.0121 CW, spotted by DL8LAS-#"));

  // The same DX again within 1 kHz: one line, brought up to date and to the top.
  run.cluster.send(
      "DX de G4ABC:     14025.5  JA1XYZ       QSX up 2                       1240Z\r\n");
  // 14025.5 is 0.5 kHz from the first JA1XYZ spot, so time, frequency and spotter are replaced and
  // the count stays at 3.
  ASSERT_TRUE(run.shows("1240Z  14025.5  JA1XYZ       G4ABC")) << run.screen();
  EXPECT_NE(run.row(3).find("JA1XYZ"), std::string::npos);
  EXPECT_NE(run.screen().find("3 of 3 spots"), std::string::npos);
}

TEST(Varnspot, GarbageLongLinesAndAFloodStayBoundedAndTheKeysStillWork) {
  SpotRun run;
  logIn(run);
  std::string flood;
  // Frequencies repeat every 300 spots but each call is different, so no two spots merge and all
  // 1500 count against the limit.
  for (int i = 0; i < 1500; ++i)
    flood += "DX de W1AW:  " + std::to_string(14000 + i % 300) + ".0  K" + std::to_string(i) +
             "AA  CW  1234Z\r\n";
  run.cluster.send(std::string(10'000, 'x') + "\r\n");
  constexpr char kBinary[] = "DX de \x01\x02\xfe\xfd junk 1234Z\r\n\x00\x7f\x80\r\n";
  run.cluster.send(std::string(kBinary, sizeof kBinary - 1));  // the NUL inside too
  run.cluster.send("DX de W1AW: 14025.0 " + std::string(6000, 'Y') + " 1234Z\r\n");
  run.cluster.send(flood);
  // K1499AA is the last spot of the flood; once it shows, everything sent before it has been read.
  ASSERT_TRUE(run.until([&] {
    return run.cluster.sentAll() && run.screen().find("K1499AA") != std::string::npos;
  })) << run.screen();
  // The list keeps 1000 spots, so the 500 oldest of the flood are gone.
  ASSERT_TRUE(run.shows("1000 of 1000 spots")) << run.screen();
  for (int r = 3; r <= 20; ++r)
    EXPECT_EQ(run.row(r).find("YYYY"), std::string::npos);  // no call of 6000 letters
  run.type("q");
  EXPECT_TRUE(run.until([&] { return run.ended(); }));
}

// A terminal larger than 80 x 25 holds more spots and more of each comment, and the
// list follows the window as it is resized.
TEST(Varnspot, ALargerTerminalIsFilledAndResizesAreFollowed) {
  SpotRun run([](platform::SimulatedMachine& m) { m.setTerminalSize({40, 132}); });
  logIn(run);
  const std::string comment = "CW up 1 listening for the west coast only, then Europe";
  std::string spots;
  for (int i = 0; i < 40; ++i)
    spots += "DX de W1AW:  " + std::to_string(14000 + i) + ".0  K" + std::to_string(i) + "AA  " +
             comment + " 1234Z\r\n";
  run.cluster.send(spots);
  ASSERT_TRUE(run.shows("40 of 40 spots")) << run.screen();
  // Seven rows are not spots: two at the top and five at the bottom. 40 rows leave 33 for spots (3
  // to 35), 30 leave 23 (3 to 25), and 25 leave 18 (3 to 20).
  EXPECT_EQ(run.row(40).substr(0, 10), "Enter Tune");
  EXPECT_EQ(run.row(39).substr(0, 8), "Showing:");
  EXPECT_EQ(run.row(37).substr(0, 8), "Cluster:");
  EXPECT_EQ(run.row(3).substr(0, 22), "1234Z  14039.0  K39AA ");
  EXPECT_EQ(run.row(35).substr(0, 22), "1234Z  14007.0  K7AA  ");  // 33 rows of spots
  EXPECT_EQ(run.row(3).size(), 132u);
  EXPECT_NE(run.row(3).find(comment), std::string::npos) << run.row(3);

  // The cursor starts on K39AA at the top, and 39 - 33 = 6, so it lands on K6AA. That is one past
  // the last row shown, so the list scrolls by one and K6AA takes row 35.
  run.press(platform::keys::pgDn(true));  // a page of the larger list: 33 spots on
  ASSERT_TRUE(run.said("K6AA, 14.006 CW, spotted by W1AW at 1234Z, " + comment)) << run.screen();
  ASSERT_TRUE(run.until([&] { return run.attr(35, 1) == 0x70; })) << run.screen();
  EXPECT_EQ(run.row(35).substr(0, 22), "1234Z  14006.0  K6AA  ");

  run.machine().setTerminalSize({30, 100});
  ASSERT_TRUE(run.until([&] { return run.row(30).substr(0, 10) == "Enter Tune"; })) << run.screen();
  EXPECT_EQ(run.row(3).size(), 100u);
  EXPECT_EQ(run.row(29).substr(0, 8), "Showing:");
  EXPECT_EQ(run.row(25).substr(0, 22), "1234Z  14006.0  K6AA  ");  // the cursor's line still shown
  EXPECT_EQ(run.attr(25, 1), 0x70);
  EXPECT_EQ(run.row(31), "");

  run.machine().setTerminalSize({20, 60});  // too small: the screen stays at 80 x 25
  ASSERT_TRUE(run.until([&] { return run.row(25).substr(0, 10) == "Enter Tune"; })) << run.screen();
  EXPECT_EQ(run.row(3).size(), 80u);
  EXPECT_EQ(run.row(20).substr(0, 22), "1234Z  14006.0  K6AA  ");  // the last of 18 rows of spots
  EXPECT_EQ(run.attr(20, 1), 0x70);
}

TEST(Varnspot, ASpotCutIntoPiecesIsOneSpot) {
  SpotRun run;
  logIn(run);
  std::string spot = kSpiderSpot;
  for (char c : spot) {
    run.cluster.send(std::string(1, c));
    // A condition that holds at once gives exactly one pass, so each character is served, and the
    // program stepped, before the next is sent.
    run.until([] { return true; });
  }
  ASSERT_TRUE(run.shows("1 of 1 spots")) << run.screen();
  EXPECT_NE(run.row(3).find("JA1XYZ"), std::string::npos);
}

TEST(Varnspot, ALostClusterIsSaidAndTriedAgainAfterGrowingPauses) {
  SpotRun run;
  logIn(run);
  run.cluster.send(kSpiderSpot);
  ASSERT_TRUE(run.shows("JA1XYZ"));
  // Must come before the cut: with the port still listening, the first retry would get through and
  // the pauses would never grow.
  run.cluster.stopListening();
  run.cluster.cut();
  ASSERT_TRUE(run.shows("Trying again in 1 s")) << run.screen();
  EXPECT_NE(run.row(1).find("Cluster lost: the server closed the connection."), std::string::npos)
      << run.row(1);
  ASSERT_TRUE(run.shows("Trying again in 2 s")) << run.screen();
  // Taken as the 2 s message appears. The 4 s message comes only once that pause has run out and
  // the next attempt has failed, hence at least 2 s of virtual time and less than 3.
  platform::Micros twoAt = run.machine().now();
  ASSERT_TRUE(run.shows("Trying again in 4 s")) << run.screen();
  EXPECT_GE(run.machine().now() - twoAt, 2s);
  EXPECT_LT(run.machine().now() - twoAt, 3s);
  // The pauses double from 1 s up to 32 s, then stop at 60 instead of 64.
  for (const char* pause : {"8 s", "16 s", "32 s", "60 s"})
    ASSERT_TRUE(run.shows(std::string("again in ") + pause));
  platform::Micros sixtyAt = run.machine().now();
  // More than 61 s on, the 60 s pause has run out and another attempt has failed, so the row shows
  // the pause that followed it.
  ASSERT_TRUE(run.until([&] { return run.machine().now() - sixtyAt > 61s; }));
  EXPECT_NE(run.row(1).find("again in 60 s"), std::string::npos)
      << run.row(1);  // no longer than a minute
  // The announcement must equal row 1 without its first 11 characters and trailing blanks. With
  // the last character at index 70, the length is 70 - 10 = 60, which covers 11 to 70.
  EXPECT_TRUE(run.said(run.row(1).substr(11, run.row(1).find_last_not_of(' ') - 10)));
  EXPECT_NE(run.screen().find("JA1XYZ"), std::string::npos);  // the list goes on
}

TEST(Varnspot, TheClusterBackAfterACutIsLoggedIntoAgain) {
  SpotRun run;
  logIn(run);
  run.cluster.cut();
  ASSERT_TRUE(run.until([&] {
    return run.cluster.connections() == 2 &&
           run.cluster.received().find("W1AW\r\n") != std::string::npos;
  })) << run.screen();
  run.cluster.send(kArSpot);
  EXPECT_TRUE(run.shows("PY2XX")) << run.screen();
}

TEST(Varnspot, KeysFilterMoveAndTuneThroughTheRadioServer) {
  SpotRun run;
  logIn(run);
  run.cluster.send(std::string(kSpiderSpot) + kArSpot + kCcSpot +
                   "DX de N0AX:     14195.0  JA2ABC       SSB 59                        1237Z\r\n");
  ASSERT_TRUE(run.shows("4 of 4 spots")) << run.screen();

  run.type("5");  // 20 m
  // 14025.0 and 14195.0 are the two on 20 m; of these only JA1XYZ is CW, which leaves 1 when c is
  // added.
  ASSERT_TRUE(run.shows("Showing: 20 m; 2 of 4 spots")) << run.screen();
  EXPECT_TRUE(run.said("20 m, 2 spots"));
  run.type("c");
  ASSERT_TRUE(run.shows("Showing: 20 m, CW only; 1 of 4 spots")) << run.screen();
  run.type("c0");  // the same key again, then all bands
  ASSERT_TRUE(run.shows("Showing: All bands; 4 of 4 spots")) << run.screen();
  run.type("/ja");
  ASSERT_TRUE(run.shows("Call: JA_")) << run.screen();
  run.press(platform::keys::enter);
  ASSERT_TRUE(run.shows("calls with JA; 2 of 4 spots")) << run.screen();

  // Newest first, the filtered list has JA2ABC on row 3 and JA1XYZ on row 4, so one step down
  // reaches JA1XYZ.
  run.press(platform::keys::down(true));
  ASSERT_TRUE(run.said("JA1XYZ, 14.025 CW, spotted by W1AW at 1234Z, CW up 1")) << run.screen();
  EXPECT_EQ(run.row(4).substr(0, 20), "1234Z  14025.0  JA1X");
  EXPECT_EQ(run.attr(4, 1), 0x70);

  run.press(platform::keys::enter);
  ASSERT_TRUE(run.until([&] { return run.rig.received() == "F 14025000\nM CW 0\n"; }))
      << run.rig.received();
  run.rig.send("RPRT 0\nRPRT 0\n");
  ASSERT_TRUE(run.shows("Radio: Tuned to JA1XYZ, 14.025 CW")) << run.screen();
  EXPECT_TRUE(run.said("Tuned to JA1XYZ, 14.025 CW"));

  run.press(platform::keys::up(true));  // JA2ABC, phone on 20 m: USB
  run.press(platform::keys::enter);
  ASSERT_TRUE(run.until([&] { return run.rig.received() == "F 14195000\nM USB 0\n"; }))
      << run.rig.received();
  // The first answer is for the frequency, the second for the mode. The refusal must be reported
  // even though the mode succeeded.
  run.rig.send("RPRT -9\nRPRT 0\n");  // varnmain's answer to a retune while transmitting
  ASSERT_TRUE(run.shows("Radio: The radio is busy transmitting")) << run.screen();
  EXPECT_TRUE(run.said("The radio is busy transmitting"));

  // A server that takes the request and never answers.
  run.press(platform::keys::enter);
  ASSERT_TRUE(run.until([&] { return !run.rig.received().empty(); }));
  EXPECT_TRUE(run.shows("did not answer")) << run.screen();

  run.press(platform::keys::function(10));
  EXPECT_TRUE(run.until([&] { return run.ended(); }));
}

TEST(Varnspot, TheCursorStaysOnItsSpotWhileOthersComeIn) {
  SpotRun run;
  logIn(run);
  run.cluster.send(std::string(kSpiderSpot) + kArSpot + kCcSpot);  // OH2BH, PY2XX, JA1XYZ
  ASSERT_TRUE(run.shows("3 of 3 spots")) << run.screen();
  run.press(platform::keys::down(true));
  ASSERT_TRUE(run.said("PY2XX, 21.074 FT8, spotted by K1TTT at 1235Z, FT8 -12dB"));
  run.cluster.send("DX de N0AX:     14195.0  JA2ABC       SSB 59                        1237Z\r\n");
  ASSERT_TRUE(run.shows("4 of 4 spots")) << run.screen();
  EXPECT_EQ(run.row(5).substr(0, 22), "1235Z  21074.0  PY2XX ");
  EXPECT_EQ(run.attr(5, 1), 0x70);
  // OH2BH, above the cursor, brought up to date: the cursor stays on PY2XX.
  run.cluster.send(
      "DX de G4ABC:      7012.3  OH2BH        CW                             1238Z\r\n");
  // OH2BH moves from row 4 to row 3 and JA2ABC from 3 to 4, so PY2XX below them keeps row 5.
  ASSERT_TRUE(run.shows("1238Z   7012.3  OH2BH")) << run.screen();
  EXPECT_EQ(run.row(5).substr(0, 22), "1235Z  21074.0  PY2XX ");
  EXPECT_EQ(run.attr(5, 1), 0x70);
  // Tuning shows that the selection itself stayed on PY2XX, not just the highlight.
  run.press(platform::keys::enter);
  EXPECT_TRUE(run.until([&] { return run.rig.received() == "F 21074000\nM USB 0\n"; }))
      << run.rig.received();
}

TEST(Varnspot, NoRadioServerIsSaidPlainlyAndTheListGoesOn) {
  SpotRun run;
  int port = run.rig.port();
  run.rig.stopListening();
  logIn(run);
  run.cluster.send(kSpiderSpot);
  ASSERT_TRUE(run.shows("JA1XYZ"));
  run.press(platform::keys::enter);
  std::string expected = "No radio at 127.0.0.1:" + std::to_string(port) + ": start varnmain first";
  ASSERT_TRUE(run.shows("Radio: " + expected)) << run.screen();
  EXPECT_TRUE(run.said(expected));
  // A failed tune must leave the cluster connection alone, so a later spot still arrives.
  run.cluster.send(kArSpot);
  EXPECT_TRUE(run.shows("PY2XX")) << run.screen();
}

TEST(Varnspot, AnAnnouncerThatCannotStartIsShownAndNothingElseStops) {
  SpotRun run([](platform::SimulatedMachine& m) { m.setAnnouncerStartFailure("no such program"); });
  // Waited for before any login, since the failure has to show without help from the cluster.
  EXPECT_TRUE(run.shows("Radio: Announcer not started: no such program")) << run.screen();
  logIn(run);
  run.cluster.send(kSpiderSpot);
  EXPECT_TRUE(run.shows("JA1XYZ")) << run.screen();
}

}  // namespace
