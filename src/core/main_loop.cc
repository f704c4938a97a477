#include "core/main_loop.h"

#include <cstdlib>

#include "core/announcing.h"
#include "core/key_table.h"
#include "core/radio_sharing.h"
#include "core/status_display.h"
#include "screen/drawing.h"

namespace core {

namespace {

// Enables the key, which runs a remembered press at once, then holds it again.
void serviceKey(ProgramContext& ctx, ClaimedKey key) {
  setKeysState(ctx, {key}, platform::KeyState::Enabled);
  setKeysState(ctx, {key}, platform::KeyState::Held);
}

bool pressHeld(ProgramContext& ctx, ClaimedKey key) {
  return ctx.key(key) >= 0 && ctx.events.keyPressHeld(ctx.key(key));
}

// Whether the key's command may run on the screen shown.
bool availableHere(const ProgramContext& ctx, const KeyCommand& row) {
  return row.service == LoopService::Command ||
         (row.service == LoopService::OperatingScreenOnly && ctx.operatingScreen());
}

// Whether the key service point takes this command key now.
bool serviced(const ProgramContext& ctx, const KeyCommand& row) {
  return !ctx.transmitting && availableHere(ctx, row);
}

bool transmitKey(const KeyCommand& row) { return row.service == LoopService::Transmit; }

// While a command runs, PgDn is refused at once (commands::transmitKey): held, it would
// key the radio when the command ends, long after the operator gave up on it. A press
// already held when the command starts is refused here too.
class RunningCommand {
 public:
  explicit RunningCommand(ProgramContext& ctx) : ctx_(ctx) {
    ctx_.commandRunning = true;
    setTransmitKeys(platform::KeyState::Enabled);
  }
  ~RunningCommand() {
    ctx_.commandRunning = false;
    setTransmitKeys(platform::KeyState::Held);
  }
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

 private:
  void setTransmitKeys(platform::KeyState state) {
    for (const KeyCommand& row : ctx_.programCommands.keys)
      if (transmitKey(row)) setKeysState(ctx_, {row.key}, state);
  }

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
  for (const KeyCommand& row : ctx.programCommands.keys)
    if ((transmitKey(row) || serviced(ctx, row)) && pressHeld(ctx, row.key)) return true;
  return false;
}

void keyServicePoint(ProgramContext& ctx) {
  const KeyCommands& keys = ctx.programCommands.keys;
  for (const KeyCommand& row : keys)
    if (serviced(ctx, row)) serviceCommandKey(ctx, row.key);
  for (const KeyCommand& row : keys)
    if (transmitKey(row)) serviceKey(ctx, row.key);
  // A command run here disabled the keys serviced before its own. They are held again at
  // once, so that a press while the next pass sends "ai1;" and reads the status is kept.
  for (const KeyCommand& row : keys) {
    platform::Events::KeyId id = ctx.key(row.key);
    if (id >= 0 && serviced(ctx, row) && ctx.events.keyState(id) != platform::KeyState::Held)
      ctx.events.setKeyState(id, platform::KeyState::Held);
  }
}

// The loop's keys are held from the moment the operating screen is drawn, so that a press
// while the first pass sends "ai1;" and reads the first status waits for its service point.
void holdLoopKeys(ProgramContext& ctx) {
  for (const KeyCommand& row : ctx.programCommands.keys)
    if (availableHere(ctx, row) || transmitKey(row))
      setKeysState(ctx, {row.key}, platform::KeyState::Held);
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
  screen::setNormalColour(video, ctx.screen);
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
