#pragma once
// The TS-940S as the far end of the serial line, written from the radio's side: it reads
// ";"-terminated commands in either letter case, answers those that have an answer, sends
// its status message of its own accord while auto-information is on, and has a front
// panel through which an operator (or a test) turns the dial and presses buttons. Unknown
// and malformed commands are ignored, as the radio ignores them.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/line_peer.h"
#include "sim/ts940_state.h"

namespace sim {

// Faults an operator can put on the line from the front panel.
struct LineFaults {
  bool silent = false;               // hears and obeys, sends nothing
  std::optional<std::size_t> cutTo;  // the next message leaves cut to this many characters
  bool hungUp = false;               // the line is cut for good
};

class Ts940 : public platform::LinePeer {
 public:
  explicit Ts940(Identity identity = Identity::id003);

  std::string receive(std::string_view bytes, platform::Micros at) override;
  std::optional<platform::Micros> nextEvent() const override;
  std::string advance(platform::Micros at) override;
  bool hungUp() const override { return faults_.hungUp; }

  // One front-panel line (see front_panel.cc for the words). Returns "" when the line was
  // taken, else what is wrong with it; a bad line changes nothing.
  std::string panel(std::string_view line, platform::Micros at);

  const RadioState& state() const { return state_; }
  const LineFaults& faults() const { return faults_; }
  // The 38-character status message for the present state (the reply to "if;").
  std::string statusMessage() const;

 private:
  using Handler = std::string (Ts940::*)(std::string_view params);
  struct CommandEntry {
    const char* name;  // two letters, upper case
    Handler handler;
  };
  static const CommandEntry kCommands[];

  // A turning-dial step or a message already made, due at a time.
  struct Event {
    int vfo = -1;  // a dial step on this VFO, or -1 for `text`
    int steps = 0;
    std::string text;
    bool isMessage = true;  // subject to silence and cutting (garbage is not)
  };

  std::string command(std::string_view text);
  std::string emit(std::string text);
  void queue(platform::Micros at, Event event);
  // Runs a change; while auto-information is on a change is followed by a status message.
  template <typename Change>
  std::string changed(Change change);

  // Memory-channel field (three characters) in the identity's form; nullopt if malformed.
  std::optional<int> parseChannel(std::string_view field) const;
  std::string channelField(int channel) const;
  bool dialVfo(int vfo, int steps);

  std::string idCommand(std::string_view p);
  std::string ifCommand(std::string_view p);
  std::string aiCommand(std::string_view p);
  std::string faCommand(std::string_view p);
  std::string fbCommand(std::string_view p);
  std::string vfoFrequency(int vfo, std::string_view p);
  std::string fnCommand(std::string_view p);
  std::string mdCommand(std::string_view p);
  std::string mrCommand(std::string_view p);
  std::string mwCommand(std::string_view p);
  std::string mcCommand(std::string_view p);
  std::string spCommand(std::string_view p);
  std::string atCommand(std::string_view p);
  std::string vbCommand(std::string_view p);
  std::string shCommand(std::string_view p);
  std::string slCommand(std::string_view p);
  std::string setting(const char* name, int RadioState::*field, std::string_view p);
  std::string rtCommand(std::string_view p);
  std::string xtCommand(std::string_view p);
  std::string rcCommand(std::string_view p);
  std::string ruCommand(std::string_view p);
  std::string rdCommand(std::string_view p);
  std::string stepOffset(int delta, std::string_view p);
  std::string txCommand(std::string_view p);
  std::string rxCommand(std::string_view p);
  std::string loCommand(std::string_view p);

  RadioState state_;
  LineFaults faults_;
  std::string pending_;  // a command still arriving
  std::multimap<platform::Micros, Event> events_;
};

}  // namespace sim
