/*
 * Brackets a menu command between a prologue, which quiets the radio's automatic reports and turns
 * off the command keys, and an epilogue, which puts the screen back. CommandScope ties the two to
 * a C++ scope, so an early return still restores the panel, while an exception passing through
 * skips the restoring. The autoInfoOn flag in the context is the state both halves leave behind
 * for the main loop.
 */
#include "commands/command_scope.h"

#include <chrono>
#include <exception>

#include "core/key_table.h"
#include "core/menu_bar.h"
#include "core/status_display.h"
#include "screen/drawing.h"
#include "screen/layouts.h"

namespace commands {

using core::ClaimedKey;

CommandScope::CommandScope(core::ProgramContext& ctx)
    : ctx_(ctx), exceptionsBefore_(std::uncaught_exceptions()) {
  commandPrologue(ctx);
}

CommandScope::~CommandScope() {
  // Comparing counts, rather than testing for a nonzero one, keeps the epilogue working for a
  // scope built while another exception is already unwinding.
  if (std::uncaught_exceptions() == exceptionsBefore_) commandEpilogue(ctx_);
}

void commandPrologue(core::ProgramContext& ctx) {
  radio::send(ctx.link, "ai0;");
  ctx.autoInfoOn = false;
  armClockAndDisableKeys(ctx);
  screen::setEmphasisColour(ctx.video(), ctx.screen);
  if (ctx.operatingScreen()) screen::drawDoubleBox(ctx.video(), screen::kMenuPanel);
}

void commandEpilogue(core::ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  screen::setNormalColour(video, ctx.screen);
  ctx.cursorVisible = false;
  screen::moveTo(video, 1, 1);
  ctx.events.stopTimer();
  // The letters belong to this command's lists; keys disabled later (keyboard tuning,
  // Display) must not type them.
  ctx.events.clearFunctionKeyLetters();
  if (ctx.operatingScreen()) screen::restoreMenuPanel(video, ctx.screen);
  ctx.autoInfoOn = false;
  core::drawMenuBar(ctx);
}

void armClockAndDisableKeys(core::ProgramContext& ctx) {
  // The callback holds ctx by reference, so the context must outlive the timer; commandEpilogue
  // stops it.
  ctx.events.armTimer(std::chrono::seconds(1), [&ctx] { core::clockRefresh(ctx); });
  // Not PgDn: while a command runs the main loop has it refuse a press with a beep.
  core::setKeysState(ctx,
                     {ClaimedKey::F1, ClaimedKey::F2, ClaimedKey::F3, ClaimedKey::F4,
                      ClaimedKey::F5, ClaimedKey::F6, ClaimedKey::F7, ClaimedKey::F8,
                      ClaimedKey::F9, ClaimedKey::F10, ClaimedKey::PadUp, ClaimedKey::PadDown,
                      ClaimedKey::PadLeft, ClaimedKey::PadRight, ClaimedKey::Esc, ClaimedKey::ExtUp,
                      ClaimedKey::ExtDown, ClaimedKey::ExtLeft, ClaimedKey::ExtRight},
                     platform::KeyState::Disabled);
}

}  // namespace commands
