#include "platform/posix/speech_dispatcher_link.h"

#include <cstdlib>

namespace platform::posix {

namespace {

constexpr const char* kClientName = "varnel";

SPDConnection* connect(const char* name, std::string& why) {
  char* error = nullptr;
  SPDConnection* c = spd_open2(kClientName, name, nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  if (!c) why = error ? error : "no connection";
  std::free(error);
  return c;
}

// speech-dispatcher takes UTF-8 only; our lines are plain words, and anything beyond
// ASCII in them is screen drawing.
std::string asciiOnly(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80) out += c;
  }
  return out;
}

}  // namespace

SpeechDispatcherLink::~SpeechDispatcherLink() { close(); }

Status SpeechDispatcherLink::open() {
  close();
  problem_.clear();
  std::string why;
  state_ = connect("state", why);
  if (state_) messages_ = connect("messages", why);
  if (!messages_) {
    close();
    return Status::failure("speech-dispatcher is not running or not installed (" + why + ")");
  }
  return Status::success();
}

bool SpeechDispatcherLink::lost(const char* what) {
  close();
  problem_ = std::string("speech-dispatcher did not take ") + what;
  return false;
}

bool SpeechDispatcherLink::say(std::string_view line, Urgency urgency) {
  if (!state_ || !messages_) return false;
  std::string text = asciiOnly(line);
  if (text.empty()) return true;
  switch (urgency) {
    case Urgency::kState:
      // Cancelling first: the newest state is the only one worth hearing.
      if (spd_cancel(state_) != 0 || spd_say(state_, SPD_TEXT, text.c_str()) < 0)
        return lost("a state line");
      return true;
    case Urgency::kStateContinued:
      if (spd_say(state_, SPD_TEXT, text.c_str()) < 0) return lost("a state line");
      return true;
    case Urgency::kMessage:
      // A state line left waiting behind a message would be heard after it, when the
      // radio may have moved on; the program says the state afresh when it next learns it.
      if (spd_cancel(state_) != 0 || spd_say(messages_, SPD_MESSAGE, text.c_str()) < 0)
        return lost("a message");
      return true;
    case Urgency::kTyped: {
      // One character is said by its name ("dot"); a key's name as words.
      int r = text.size() == 1 ? spd_char(messages_, SPD_IMPORTANT, text.c_str())
                               : spd_say(messages_, SPD_IMPORTANT, text.c_str());
      if (r < 0) return lost("a typed key");
      return true;
    }
  }
  return true;
}

void SpeechDispatcherLink::hush() {
  if (!state_ || !messages_) return;
  if (spd_cancel(state_) != 0 || spd_cancel(messages_) != 0) lost("a stop");
}

void SpeechDispatcherLink::close() {
  if (state_) spd_close(state_);
  if (messages_) spd_close(messages_);
  state_ = nullptr;
  messages_ = nullptr;
}

}  // namespace platform::posix
