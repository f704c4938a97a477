#pragma once
// The frame every menu command runs in, and the step of it that Display and keyboard
// tuning share: the clock refresh on and the command keys off.

#include "core/program_context.h"

namespace commands {

// The frame of one menu command: commandPrologue when it begins ("ai0;", the clock
// refresh on, the claimed keys off, the panel framed), commandEpilogue however it returns
// (panel and menu bar back, clock refresh stopped, the next main-loop pass switches
// auto-information on again). When the process ends inside the command, nothing more is
// drawn.
class CommandScope {
 public:
  explicit CommandScope(core::ProgramContext& ctx);
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  core::ProgramContext& ctx_;
  int exceptionsBefore_;
};

void commandPrologue(core::ProgramContext& ctx);
void commandEpilogue(core::ProgramContext& ctx);
void armClockAndDisableKeys(core::ProgramContext& ctx);

}  // namespace commands
