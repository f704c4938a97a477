#include <cstdlib>
#include "core/announcing.h"
#include "core/key_table.h"
#include "core/radio_sharing.h"
#include "core/start_up.h"
#include "core/status_display.h"
#include "screen/drawing.h"

namespace core {

namespace {

// The keys the key service point enables in turn, in this order.
constexpr ClaimedKey kServicedKeys[] = {
    ClaimedKey::F1,    ClaimedKey::F2,      ClaimedKey::F3,     ClaimedKey::F4,       ClaimedKey::F5,
    ClaimedKey::F6,    ClaimedKey::F7,      ClaimedKey::F8,     ClaimedKey::F9,       ClaimedKey::F10,
    ClaimedKey::PadUp, ClaimedKey::ExtUp,   ClaimedKey::PadLeft, ClaimedKey::ExtLeft, ClaimedKey::PadRight,
    ClaimedKey::ExtRight, ClaimedKey::PadDown, ClaimedKey::ExtDown,
};
constexpr ClaimedKey kTransmitKeys[] = {ClaimedKey::PadPgDn, ClaimedKey::ExtPgDn};

// Enables the key, which runs a remembered press at once, then holds it again.
void serviceKey(ProgramContext& ctx, ClaimedKey key) {
  setKeysState(ctx, {key}, platform::KeyState::Enabled);
  setKeysState(ctx, {key}, platform::KeyState::Held);
}

bool pressHeld(ProgramContext& ctx, ClaimedKey key) {
  return ctx.key(key) >= 0 && ctx.events.keyPressHeld(ctx.key(key));
}

// Whether the key service point takes this key now.
bool serviced(ProgramContext& ctx, ClaimedKey key) {
  return !ctx.transmitting && (key != ClaimedKey::F7 || ctx.operatingScreen());
}

// While a command runs, PgDn is refused at once (commands::transmitKey): held, it would
// key the radio when the command ends, long after the operator gave up on it. A press
// already held when the command starts is refused here too.
class RunningCommand {
 public:
  explicit RunningCommand(ProgramContext& ctx) : ctx_(ctx) {
    ctx_.commandRunning = true;
    for (ClaimedKey key : kTransmitKeys) setKeysState(ctx_, {key}, platform::KeyState::Enabled);
  }
  ~RunningCommand() {
    ctx_.commandRunning = false;
    for (ClaimedKey key : kTransmitKeys) setKeysState(ctx_, {key}, platform::KeyState::Held);
  }
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

 private:
  ProgramContext& ctx_;
};

// serviceKey for a key whose command takes the keyboard while it runs.
void serviceCommandKey(ProgramContext& ctx, ClaimedKey key) {
  if (!pressHeld(ctx, key)) {
    serviceKey(ctx, key);
    return;
  }
  RunningCommand running(ctx);
  serviceKey(ctx, key);
}

// Whether the next pass has something to do, so that the loop must not block: "ai1;" to
// send after a command, the radio has spoken, a restart, or a remembered press to run.
bool workWaiting(ProgramContext& ctx) {
  if (!ctx.autoInfoOn || ctx.link.restartRequested || radio::statusWaiting(ctx.link)) return true;
  if (sharedSetWaiting(ctx)) return true;
  for (ClaimedKey key : kTransmitKeys)
    if (pressHeld(ctx, key)) return true;
  for (ClaimedKey key : kServicedKeys)
    if (serviced(ctx, key) && pressHeld(ctx, key)) return true;
  return false;
}

void keyServicePoint(ProgramContext& ctx) {
  for (ClaimedKey key : kServicedKeys)
    if (serviced(ctx, key)) serviceCommandKey(ctx, key);
  for (ClaimedKey key : kTransmitKeys) serviceKey(ctx, key);
  // A command run here disabled the keys serviced before its own. They are held again at
  // once, so that a press while the next pass sends "ai1;" and reads the status is kept.
  for (ClaimedKey key : kServicedKeys) {
    platform::Events::KeyId id = ctx.key(key);
    if (id >= 0 && serviced(ctx, key) && ctx.events.keyState(id) != platform::KeyState::Held)
      ctx.events.setKeyState(id, platform::KeyState::Held);
  }
}

// The loop's keys are held from the moment the operating screen is drawn, so that a press
// while the first pass sends "ai1;" and reads the first status waits for its service point.
void holdLoopKeys(ProgramContext& ctx) {
  for (ClaimedKey key : kServicedKeys)
    if (key != ClaimedKey::F7 || ctx.operatingScreen()) setKeysState(ctx, {key}, platform::KeyState::Held);
  for (ClaimedKey key : kTransmitKeys) setKeysState(ctx, {key}, platform::KeyState::Held);
}

}  // namespace

void mainLoop(ProgramContext& ctx) {
  holdLoopKeys(ctx);
  for (;;) {
    if (ctx.quitRequested) exitProgram(ctx);
    ctx.events.readKey();  // an ordinary keystroke here has no meaning
    if (!ctx.autoInfoOn) {
      radio::send(ctx.link, "ai1;");
      ++ctx.autoInfoTurns;
      ctx.statusesShownAtAutoInfo = ctx.statusesShown;
      radio::shortPause(ctx.link);
      ctx.autoInfoOn = true;
    }
    if (radio::statusWaiting(ctx.link)) statusHandler(ctx);
    serveSharedSet(ctx);  // a client's set, at the same point and never inside an exchange
    if (ctx.link.restartRequested) restartProgram(ctx);
    keyServicePoint(ctx);
    clockRefresh(ctx);
    fileNamesRefresh(ctx);
    showAnnouncerProblem(ctx);
    restCursorForReader(ctx);
    // Nothing spins while idle: wait for a key, the radio or the next second.
    if (!ctx.quitRequested) ctx.events.idle([&ctx] { return workWaiting(ctx); });
  }
}

void sendClosingCommands(ProgramContext& ctx) {
  for (std::string_view command : radio::kClosingCommands) radio::send(ctx.link, command);
}

void exitProgram(ProgramContext& ctx) {
  closeSharing(ctx);
  sendClosingCommands(ctx);
  ctx.announcer.say("Varnel ended; the radio is on receive");
  ctx.machine.closeSerial();
  platform::Video& video = ctx.video();
  screen::SetNormalColour(video, ctx.screen);
  video.setDrawPage(0);
  video.setShownPage(0);
  video.clear();
  endNow(ctx, 0);
}

void restartProgram(ProgramContext& ctx) {
  ctx.machine.closeSerial();
  ctx.machine.restartProcess();
  std::abort();
}

}  // namespace core
