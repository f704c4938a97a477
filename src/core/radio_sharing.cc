#include "core/radio_sharing.h"

#include <algorithm>
#include <cstdlib>

#include "core/status_display.h"
#include "screen/drawing.h"
#include "share/listen_address.h"
#include "text/basic_text.h"

namespace core {

namespace {

constexpr int kTitleRow = 20;  // free on the title screen
constexpr int kTitleWarningRow = 17;

// The frequency of a source line (0 VFO A, 1 VFO B, 2 memory) in hertz. The radio's last
// reply carries the hertz the display form drops; a typed set changes the line but not
// what the radio said, so the line wins when the two disagree beyond that.
std::int64_t lineHertz(const StatusBook& book, std::size_t i) {
  const std::int64_t shown = book.sourceLines[i].hertz.value_or(0);
  std::optional<std::int64_t> exact = i < 2 ? book.vfoFrequency[i].hertz
                                      : book.memoryReply
                                          ? std::optional(book.memoryReply->frequencyHz)
                                          : std::nullopt;
  return exact && *exact / 10 == shown / 10 ? *exact : shown;
}

int lineMode(const StatusBook& book, std::size_t i) { return book.sourceLines[i].shownMode(); }

platform::Micros transmitLimit(platform::Machine& machine) {
  auto text = machine.environment("VARNEL_RIGCTLD_TX_LIMIT");
  if (!text) return share::Server::kDefaultTransmitLimit;
  long seconds = std::strtol(text->c_str(), nullptr, 10);
  return seconds > 0 ? platform::Micros(std::chrono::seconds(seconds))
                     : share::Server::kDefaultTransmitLimit;
}

void printCentred(ProgramContext& ctx, int row, const std::string& text) {
  std::string line = text::left(text, 78);
  screen::printAt(ctx.video(), row, 1 + (80 - static_cast<int>(line.size())) / 2, line);
  ctx.announcer.say(line);
}

void showOnTitle(ProgramContext& ctx) {
  if (ctx.sharingLine.empty()) return;
  printCentred(ctx, kTitleRow, ctx.sharingLine);
  // The protocol has no password: whoever reaches the port can key the transmitter.
  if (ctx.sharingAddress && !share::isLoopback(ctx.sharingAddress->host)) {
    printCentred(ctx, kTitleWarningRow,
                 "Warning: anyone who can reach " +
                     share::describe(ctx.sharingAddress->host, ctx.sharing->port()) +
                     " controls the radio");
  }
}

// Drops the sets a status has shown: one taken after an "ai1;" sent after the set.
void forgetConfirmedSets(ProgramContext& ctx) {
  if (ctx.statusesShown == ctx.statusesShownAtAutoInfo) return;
  auto& sets = ctx.unconfirmedSets;
  sets.erase(std::remove_if(sets.begin(), sets.end(),
                            [&ctx](const ProgramContext::UnconfirmedSet& u) {
                              return u.autoInfoTurn < ctx.autoInfoTurns;
                            }),
             sets.end());
}

bool retunes(const share::SetRequest& set) {
  using Kind = share::SetRequest::Kind;
  return set.kind == Kind::Frequency || set.kind == Kind::Mode || set.kind == Kind::Source ||
         set.kind == Kind::Channel;
}

// What the program knows of the radio after a set, before a status says so: the next
// set, run before that status comes, builds on it (a mode set after a VFO set).
void takeIntoStatus(radio::RadioStatus& status, const share::SetRequest& set) {
  using Kind = share::SetRequest::Kind;
  switch (set.kind) {
    case Kind::Source:
      status.source = set.target == share::Source::VfoA   ? radio::Source::VfoA
                      : set.target == share::Source::VfoB ? radio::Source::VfoB
                                                          : radio::Source::Memory;
      break;
    case Kind::Channel:
      status.source = radio::Source::Memory;
      status.channel = set.channel;
      break;
    case Kind::Split: status.split = set.on; break;
    case Kind::Rit:
    case Kind::Xit:
      (set.kind == Kind::Rit ? status.rit : status.xit) = set.hertz != 0;
      if (set.hertz != 0) status.setOffset(static_cast<int>(set.hertz));
      break;
    default: break;  // frequencies and modes are in the display's lines already
  }
}

int runAndRemember(ProgramContext& ctx, const share::SetRequest& set) {
  int code = ctx.programCommands.runSharedSet(ctx, set);
  if (code != share::kOk) return code;
  // Answered at once: until the radio's status shows it, reads give what was set.
  ctx.unconfirmedSets.push_back({set, ctx.autoInfoTurns});
  takeIntoStatus(ctx.radioStatus, set);
  return code;
}

// At every service point: clients are served; while a command waits on the operator a
// set runs there; a set that retunes ends a scan as its abort does, and then runs.
void serviceSharing(ProgramContext& ctx) {
  ctx.sharing->service();
  if (ctx.scan) {
    auto next = ctx.sharing->nextSet();
    if (next && retunes(*next)) ctx.programCommands.abortScan(ctx);
  }
  if (ctx.setsMayRun && ctx.sharing->setWaiting()) {
    bool autoInfo = ctx.autoInfoOn;
    ctx.sharing->runNextSet(
        [&ctx](const share::SetRequest& set) { return runAndRemember(ctx, set); });
    // The command's own exchanges go on as it left them: auto-information stays off.
    if (!autoInfo) ctx.autoInfoOn = false;
  }
}

share::RadioState clientView(ProgramContext& ctx) {
  forgetConfirmedSets(ctx);
  share::RadioState s = sharedState(ctx);
  for (const auto& u : ctx.unconfirmedSets) share::applySet(s, u.set);
  return s;
}

}  // namespace

void openSharing(ProgramContext& ctx) {
  if (!ctx.sharing) {
    ctx.sharing = std::make_unique<share::Server>(ctx.machine, [&ctx] { return clientView(ctx); });
    ctx.sharing->setTransmitLimit(transmitLimit(ctx.machine));
    ctx.events.addBackgroundService([&ctx] { serviceSharing(ctx); },
                                    [&ctx] { return ctx.sharing->nextDue(); });
    std::string error;
    auto address =
        share::parseListenAddress(ctx.machine.environment("VARNEL_RIGCTLD").value_or(""), error);
    if (!address) ctx.sharingLine = error + ": not serving";
    if (address && !address->off) ctx.sharingAddress = address;
  }
  // Again after the failure box closed it; a port that would not open is not tried again.
  if (ctx.sharingAddress && !ctx.sharing->isOpen()) {
    platform::Status opened = ctx.sharing->open(*ctx.sharingAddress);
    ctx.sharingLine = opened ? "Other programs: Hamlib NET rigctl on " +
                                   share::describe(ctx.sharingAddress->host, ctx.sharing->port())
                             : "Hamlib NET rigctl not served: " + opened.message;
    if (!opened) ctx.sharingAddress.reset();
  }
  ctx.sharing->setPaused(true);
  showOnTitle(ctx);
}

void closeSharing(ProgramContext& ctx) {
  if (ctx.sharing) ctx.sharing->close();
}

share::RadioState sharedState(const ProgramContext& ctx) {
  const StatusBook& book = ctx.status;
  const radio::RadioStatus& status = ctx.radioStatus;
  share::RadioState s;
  s.vfoA = lineHertz(book, 0);
  s.vfoB = lineHertz(book, 1);
  s.modeA = lineMode(book, 0);
  s.modeB = lineMode(book, 1);
  s.memoryFrequency = lineHertz(book, 2);
  s.memoryMode = lineMode(book, 2);
  s.memoryChannel = status.channel;
  s.source = status.source;
  // Transmitting split, the radio names the VFO it transmits on as its source; clients
  // ask for the one it receives on.
  if (ctx.transmitting && status.split && s.source != share::Source::Memory)
    s.source = s.source == share::Source::VfoA ? share::Source::VfoB : share::Source::VfoA;
  s.split = status.split;
  s.rit = status.rit;
  s.xit = status.xit;
  s.offset = status.offsetHz;
  s.transmitting = ctx.transmitting;
  s.offsetLimit = ctx.link.identity.offsetLimitHz;
  s.keyboardTransmit = ctx.config.keyboardTransmitAllowed;
  s.keyboardKeyed = ctx.keyboardKeyed;
  return s;
}

bool sharedSetWaiting(const ProgramContext& ctx) {
  return ctx.sharing && ctx.sharing->setWaiting();
}

bool serveSharedSet(ProgramContext& ctx) {
  if (!ctx.sharing) return false;
  // Until the first status has been shown, the display knows nothing worth reading.
  ctx.sharing->setPaused(!ctx.status.vfoFrequency[0].hertz);
  return ctx.sharing->runNextSet(
      [&ctx](const share::SetRequest& set) { return runAndRemember(ctx, set); });
}

platform::KeyEvent waitForOperator(ProgramContext& ctx) {
  OperatorWait wait(ctx);
  return ctx.events.waitKey();
}

}  // namespace core
