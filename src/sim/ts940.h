#pragma once
// The TS-940S as the far end of the serial line, written from the radio's side: it reads
// ";"-terminated commands in either letter case, answers those that have an answer, sends
// its status message of its own accord while auto-information is on, and has a front
// panel through which an operator (or a test) turns the dial and presses buttons. Unknown
// and malformed commands are ignored, as the radio ignores them.

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // 0 (the default): everything leaves at once.
  void setCharacterTime(platform::Micros characterTime) override { characterTime_ = characterTime; }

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

  // A front-panel line cut into its lowered words, with its word's usage.
  struct PanelLine {
    std::string_view typed;
    std::vector<std::string> words;
    std::string usage;
    platform::Micros at;
    std::size_t args() const { return words.size() - 1; }
    std::string_view arg(std::size_t i) const {
      return i < words.size() ? words[i] : std::string_view();
    }
  };
  using PanelHandler = std::string (Ts940::*)(const PanelLine& line);
  struct PanelWord {
    const char* verb;
    const char* usage;
    PanelHandler handler;
  };
  static const PanelWord kPanelWords[];

  // A change made from the panel at once: its status message leaves when the line is free.
  template <typename Change>
  std::string changeAtOnce(Change change);
  std::string dialWord(const PanelLine& line);
  std::string turnWord(const PanelLine& line);
  std::string freqWord(const PanelLine& line);
  std::string modeWord(const PanelLine& line);
  std::string sourceWord(const PanelLine& line);
  std::string channelWord(const PanelLine& line);
  std::string switchWord(const PanelLine& line);
  std::string offsetWord(const PanelLine& line);
  std::string silentWord(const PanelLine& line);
  std::string cutWord(const PanelLine& line);
  std::string garbageWord(const PanelLine& line);
  std::string hangupWord(const PanelLine& line);

  // A turning dial's step, due at a time.
  struct DialStep {
    int vfo = 0;
    int steps = 0;
  };
  // What waits for the line, in order. Like the radio, which builds its status message
  // when the line is free, a status is made as it leaves, so that at most one waits and
  // it is always up to date.
  struct Outgoing {
    enum Kind { Status, Message, Raw } kind;  // Raw (garbage) is no message: no fault applies
    std::string text;
  };

  void command(std::string_view text);
  std::string emit(std::string text);
  void queueStatus();
  void queueMessage(std::string text, Outgoing::Kind kind = Outgoing::Message);
  // What begins to leave by `at`: one message at a time while the line is paced.
  std::string sendWaiting(platform::Micros at);
  // Runs a change; while auto-information is on a change is followed by a status message.
  template <typename Change>
  void changed(Change change);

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
  std::multimap<platform::Micros, DialStep> steps_;
  std::deque<Outgoing> outbox_;
  platform::Micros characterTime_{0};
  // The time of the call being served, and when the line is next free: not before then.
  platform::Micros now_{0};
  platform::Micros lineFree_{0};
};

}  // namespace sim
