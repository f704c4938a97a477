#pragma once
// Other programs share the radio through the network protocol of share/: what they read
// comes from what the status display knows, and what they set runs at the main loop's
// serial service point as the function keys would send it.

#include "core/program_context.h"
#include "share/protocol.h"

namespace core {

// Listens where VARNEL_RIGCTLD says and puts on the title screen where it serves or why
// it cannot; the program runs the same either way. Each start-up opens it again if the
// failure box closed it.
void openSharing(ProgramContext& ctx);
void closeSharing(ProgramContext& ctx);

// The radio as the status display knows it, for the clients to read.
share::RadioState sharedState(const ProgramContext& ctx);

// The main loop's part: clients are answered once the first status has been shown, and
// one waiting set runs at each serial service point, by the program's runSharedSet.
// Whether one ran.
bool serveSharedSet(ProgramContext& ctx);
bool sharedSetWaiting(const ProgramContext& ctx);

// A command's wait for the operator's key (a question, a message): clients' sets run
// meanwhile, between the command's exchanges, as the radio's own knob may turn.
platform::KeyEvent waitForOperator(ProgramContext& ctx);

// Marks a stretch where a command waits on the operator, not on the radio (keyboard
// tuning between its steps): clients' sets run within it.
class OperatorWait {
 public:
  explicit OperatorWait(ProgramContext& ctx) : ctx_(ctx), was_(ctx.setsMayRun) {
    ctx.setsMayRun = true;
  }
  ~OperatorWait() { ctx_.setsMayRun = was_; }
  OperatorWait(const OperatorWait&) = delete;
  OperatorWait& operator=(const OperatorWait&) = delete;

 private:
  ProgramContext& ctx_;
  bool was_;
};

}  // namespace core
