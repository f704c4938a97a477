/*
 * Gives up the radio port and the screen while a shell runs, switches between the two screens, and
 * asks for the program's end. Shell and Display both send ai0 first and finish in
 * redrawAfterModeChange, which draws whatever display mode ctx.screen holds, so the mode must be
 * set before that call. When the port cannot be opened again after the shell, the redraw is
 * skipped and a restart is requested instead.
 */
#include "commands/shell_display_quit.h"

#include "commands/command_scope.h"
#include "core/clock_texts.h"
#include "core/failure_box.h"
#include "core/menu_bar.h"
#include "core/radio_sharing.h"
#include "screen/drawing.h"
#include "screen/layouts.h"

namespace commands {

namespace {

// A shell that could not be started: say so and let the operator read it.
void reportShellFailure(core::ProgramContext& ctx, const std::string& program,
                        const std::string& why) {
  platform::Video& video = ctx.video();
  screen::setNormalColour(video, ctx.screen);
  video.clear();
  // An empty program means none was located, so the configured name is reported.
  std::string name = program.empty() ? ctx.config.shellProgram : program;
  screen::printAt(video, 1, 1, "The shell program " + name + " could not be started:");
  // Cut to one row of 80 columns; the announcement below carries the whole reason.
  screen::printAt(video, 2, 1, why.substr(0, 80));
  screen::printAt(video, 4, 1, "Press any key to return to the Varnel.");
  ctx.announcer.say("The shell program " + name + " could not be started: " + why +
                    ". Press any key to return to the Varnel.");
  // Keys typed before the message appeared must not dismiss it.
  ctx.events.discardKeys(100);
  core::waitForOperator(ctx);
}

}  // namespace

void shellCommand(core::ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  // Has to go out before closeSerial, while there is still a port to send on.
  radio::send(ctx.link, "ai0;");
  video.clear();
  ctx.autoInfoOn = false;
  ctx.machine.closeSerial();

  std::string program = ctx.machine.locateShell(ctx.config.shellProgram);
  if (program.empty()) {
    reportShellFailure(ctx, "", "it is not on the search path");
  } else {
    // The screen is the shell's now: the operator hears where they are and how back.
    ctx.announcer.say("Shell " + program + ". Ending it returns to the Varnel");
    platform::ChildResult result = ctx.machine.runChild(program, {});
    if (!result.started)
      reportShellFailure(ctx, program, result.message);
    else
      ctx.announcer.say("Shell ended");
  }

  platform::Status reopened = radio::openRadioPort(ctx.link);
  if (!reopened) {
    // The adapter went away while the shell ran: say so; any key starts the program again.
    core::showPortFailure(ctx, reopened.message);
    ctx.link.restartRequested = true;
    return;
  }

  video.setShownPage(0);
  video.setDrawPage(0);
  screen::setNormalColour(video, ctx.screen);
  video.clear();
  // Page 0 is cleared above in either case; page 1 is cleared too unless the screen is plain, so
  // no old contents come back with it.
  if (!ctx.screen.plain) {
    video.setDrawPage(1);
    screen::setNormalColour(video, ctx.screen);
    video.clear();
  }
  redrawAfterModeChange(ctx);
}

void displayCommand(core::ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  radio::send(ctx.link, "ai0;");
  ctx.autoInfoOn = false;
  armClockAndDisableKeys(ctx);
  video.clear();
  screen::setNormalColour(video, ctx.screen);
  ctx.screen.displayMode =
      ctx.operatingScreen() ? screen::DisplayMode::MemoryFiles : screen::DisplayMode::Operating;
  redrawAfterModeChange(ctx);
  std::string reserve =
      ctx.sets.reserveMemoryFileName.empty() ? "none" : ctx.sets.reserveMemoryFileName;
  // The mode has already been switched, so this names the screen now shown and not the one just
  // left.
  ctx.announcer.say(ctx.operatingScreen()
                        ? "Operating screen"
                        : "Memory files screen. Current file " + ctx.sets.currentMemoryFileName +
                              ", reserve " + reserve);
}

void redrawAfterModeChange(core::ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  screen::OffscreenDrawing drawing(video, ctx.screen);
  video.clear();
  screen::redrawScreen(video, ctx.screen);
  if (ctx.operatingScreen()) {
    const std::string& name = ctx.sets.currentMemoryFileName;
    // Centres the name in the 12 columns from 16: 8 characters give (12 - 8) / 2 + 16 = column 18,
    // and 12 characters start at 16.
    screen::printAt(video, 10, (12 - static_cast<int>(name.size())) / 2 + 16, name);
    screen::printAt(video, 10, 34, core::dateText(ctx.machine.localTime()));
  }
  ctx.events.stopTimer();
  screen::moveTo(video, 1, 1);
  core::drawMenuBar(ctx);
}

// Just raises the flag; nothing is closed or saved here.
void quitCommand(core::ProgramContext& ctx) { ctx.quitRequested = true; }

}  // namespace commands
