#include "radio/radio_link.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "radio/memory_channel.h"
#include "text/basic_text.h"

namespace radio {

namespace {

// The receive buffer, as far as it has been taken from the machine.
std::string& inbox(RadioLink& link) { return link.inboxText; }

void pull(RadioLink& link) {
  std::size_t waiting = link.machine.serialWaiting();
  if (waiting > 0) link.inboxText += link.machine.serialRead(waiting);
}

bool startsWithStatus(std::string_view s) { return s.size() >= 2 && s[0] == 'I' && s[1] == 'F'; }

// A status is "IF", 35 characters that hold neither ";" nor "IF", and ";". A run that
// begins "IF" and shows otherwise is a status cut short with what followed run into it.
bool brokenStatusAhead(std::string_view box) {
  if (!startsWithStatus(box)) return false;
  const std::size_t last = kStatusLength - 1;
  for (std::size_t i = 2; i < box.size() && i <= last; ++i) {
    if (i == last) return box[i] != ';';
    if (box[i] == ';' || box.substr(i, 2) == "IF") return true;
  }
  return false;
}

// Whether the box may still be the start of a status: "IF", or its "I" alone so far.
bool statusBegun(std::string_view box) { return startsWithStatus(box) || box == "I"; }

// Drops broken statuses and what stands in front of the next "IF"; a last "I" may be a
// status just begun.
void realignAtStatus(std::string& box) {
  for (;;) {
    if (!box.empty() && !startsWithStatus(box)) {
      std::size_t at = box.find("IF");
      if (at == std::string::npos) at = box.back() == 'I' ? box.size() - 1 : box.size();
      box.erase(0, at);
    }
    if (!brokenStatusAhead(box)) return;
    box.erase(0, 2);
  }
}

// A reply is known by the first two letters of its command ("MR" for a memory read).
// Complete status messages met in front of it are kept for the serial service point.
void keepStatusesInFront(RadioLink& link, std::string_view replyPrefix) {
  if (replyPrefix == "IF") return;
  std::string& box = inbox(link);
  while (box.size() >= static_cast<std::size_t>(kStatusLength) && startsWithStatus(box)) {
    link.keptStatus = box.substr(0, kStatusLength);
    box.erase(0, kStatusLength);
  }
}

std::string replyPrefixOf(std::string_view command) { return text::upper(text::left(command, 2)); }

// Waits until ready() under the three-second time-out. Returns false when the failure
// box ended the wait.
bool awaitInbox(RadioLink& link, const std::function<bool()>& ready) {
  link.events.stopTimer();
  bool failed = false;
  // Counted from when the command is out: time spent on the line is no radio's delay.
  link.events.armTimer(kReplyTimeOut + link.machine.serialSendingFor(), [&link, &failed] {
    communicationFailure(link);
    failed = true;
  });
  link.events.waitUntil([&] { return failed || ready(); });
  return !failed;
}

// Waits for `length` characters; false when the failure box ended the wait.
bool awaitCharacters(RadioLink& link, std::size_t length, std::string_view replyPrefix) {
  return awaitInbox(link, [&] {
    pull(link);
    keepStatusesInFront(link, replyPrefix);
    // A status still arriving in front of the reply is waited out, then kept.
    bool statusInFront = replyPrefix != "IF" && startsWithStatus(inbox(link));
    return inbox(link).size() >= length && !statusInFront;
  });
}

void afterReply(RadioLink& link) {
  link.events.stopTimer();
  if (link.scanActive) link.events.armTimer(std::chrono::seconds(1), link.hooks.clockRefresh);
}

// The waiting half of an exchange: the reply is known by replyPrefix.
std::optional<std::string> receiveReply(RadioLink& link, int replyLength,
                                        std::string_view replyPrefix) {
  std::size_t length = static_cast<std::size_t>(std::max(replyLength, 0));
  std::optional<std::string> reply;
  if (awaitCharacters(link, length, replyPrefix)) {
    reply = inbox(link).substr(0, length);
    inbox(link).erase(0, length);
  } else {
    // What came before the silence is a broken message; no later reply may start with it.
    inbox(link).clear();
  }
  afterReply(link);
  return reply;
}

}  // namespace

RadioLink::RadioLink(platform::Machine& m, platform::Events& e, LinkHooks h)
    : machine(m), events(e), hooks(std::move(h)) {
  if (!hooks.clockRefresh || !hooks.showFailureBox || !hooks.endAfterFailure ||
      !hooks.selectNormalColours)
    throw std::invalid_argument("the radio link needs all four of its hooks");
}

void RadioLink::discardInput() {
  pull(*this);
  inboxText.clear();
  keptStatus.clear();
}

void communicationFailure(RadioLink& link) {
  link.events.stopTimer();
  link.hooks.showFailureBox();
  platform::KeyEvent key = link.events.waitKey();
  if (key == platform::keys::esc) {
    link.hooks.endAfterFailure();
    link.machine.endProcess(0);
  }
  link.hooks.selectNormalColours();
  link.restartRequested = true;
  // What has arrived belongs to a broken exchange; no later reply may start with it.
  link.inboxText.clear();
}

platform::Status openRadioPort(RadioLink& link) {
  link.inboxText.clear();
  link.keptStatus.clear();
  // Any other digit names no port: guessing one could key up a radio not meant.
  if (link.portDigit != '1' && link.portDigit != '2')
    return platform::Status::failure(std::string("The configuration names port ") + link.portDigit +
                                     "; run varninst to choose port 1 or 2");
  return link.machine.openSerial(link.portDigit - '0');
}

void send(RadioLink& link, std::string_view command) {
  // Whoever keys the radio, a crash must not leave it transmitting: the farewell is armed
  // before "TX;" can go out and disarmed only once "RX;" has.
  std::string word = text::upper(command);
  if (word == "TX;") {
    std::string farewell;
    for (std::string_view closing : kClosingCommands) farewell += closing;
    link.machine.setCrashFarewell(farewell);
  }
  link.events.writeSerial(command);
  if (word == "RX;") link.machine.setCrashFarewell("");
}

void shortPause(RadioLink& link) { link.events.pause(kShortPause); }

std::optional<std::string> ask(RadioLink& link, std::string_view command, int replyLength) {
  std::string sent(command);
  // Only the lower-case read command is rewritten: one in upper case goes out as it is.
  if (link.identity.channelForm == ChannelForm::Banked && text::left(sent, 4) == "mr00")
    sent = bankedChannelRewrite(sent);
  send(link, sent);
  shortPause(link);
  return receiveReply(link, replyLength, replyPrefixOf(sent));
}

bool statusWaiting(RadioLink& link) {
  pull(link);
  return !link.inboxText.empty() || !link.keptStatus.empty();
}

std::optional<std::string> receiveStatus(RadioLink& link) {
  pull(link);
  std::string& box = inbox(link);
  const auto whole = static_cast<std::size_t>(kStatusLength);
  for (;;) {
    // What stands in front of the next "IF" is no status.
    realignAtStatus(box);
    // Only the newest complete status waiting is handled.
    while (box.size() >= whole && startsWithStatus(box)) {
      link.keptStatus = box.substr(0, whole);
      box.erase(0, whole);
      realignAtStatus(box);
    }
    if (!link.keptStatus.empty() && box.empty())
      return std::exchange(link.keptStatus, std::string());
    if (box.empty()) return std::nullopt;  // nothing but noise was waiting
    // A status has begun to arrive: wait for the rest of it, or for it to turn out broken
    // (then realign and go on).
    bool answered = awaitInbox(link, [&] {
      pull(link);
      return box.size() >= whole || brokenStatusAhead(box) || !statusBegun(box);
    });
    afterReply(link);
    if (!answered) {
      box.clear();  // what came before the silence is a broken message
      link.keptStatus.clear();
      return std::nullopt;
    }
    // An "I" that the next character shows to be no status is noise like any other.
    if (brokenStatusAhead(box) || !startsWithStatus(box)) continue;
    std::string status = box.substr(0, whole);
    box.erase(0, whole);
    link.keptStatus.clear();
    return status;
  }
}

}  // namespace radio
