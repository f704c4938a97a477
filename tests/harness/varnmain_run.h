#pragma once
// A whole varnmain on the simulated machine, talking to the in-process radio, in a
// folder of its own: keys in, screen, wire and files out.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/simulated/simulated_machine.h"
#include "sim/ts940.h"

namespace harness {

// A temporary folder, removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Copies every file of tests/fixtures/<name> in.
  void copyFixture(const std::string& name);
  void write(const std::string& name, const std::string& bytes);
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

enum class Ending { Ended, Restarted, Stopped };

struct VarnmainRun {
  explicit VarnmainRun(sim::Identity identity = sim::Identity::id003);

  // Runs the program until it ends, restarts itself or reaches the virtual time limit.
  Ending run(platform::Micros limit);
  int endStatus = -1;
  std::string stopReason;

  // Presses a key a moment after the screen shows a text somewhere (checked at every wait).
  void pressWhenShown(const std::string& cp437Text, platform::KeyEvent key);
  // Runs at every wait, after the presses above: a script that looks at the screen and acts.
  void everyWait(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Gets past the start-up pause at once.
  void passStartUpPause() {
    pressWhenShown("Press any key to continue", platform::keys::character(' '));
  }

  // The shown page: a row's CP437 bytes (80), a cell, and whether a text appears anywhere.
  std::string row(int n) const;
  std::string text(int row, int column, int length) const;
  platform::Cell cell(int row, int column) const;
  bool shows(const std::string& cp437Text) const;
  std::string screenDump() const;  // for failure messages, as UTF-8

  TempFolder folder;
  sim::Ts940 radio;
  platform::SimulatedMachine machine;

 private:
  struct Trigger {
    std::string text;
    platform::KeyEvent key;
    bool done = false;
  };
  std::vector<Trigger> triggers_;
  std::vector<std::function<void()>> steps_;
};

// CP437 to UTF-8 through the terminal's own table, for readable failure messages.
std::string utf8(const std::string& cp437);

}  // namespace harness
