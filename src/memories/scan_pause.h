#pragma once
// The ways a scan listens to the operator: Esc is a claimed key during a dwell, whose
// count stands still while the pause dialogue runs, and held from one dwell to the next;
// after a range step the keyboard is read instead. The dialogue's answer (Esc, ENTER or
// any other key) decides whether and how the scan ends.

#include "core/program_context.h"
#include "memories/scan_state.h"

namespace memories {

// The Esc entry of the key table: the pause dialogue of the running scan, if any.
void scanEscapeKey(core::ProgramContext& ctx);

// The running scan, if any, stopped as Esc then Esc in the pause dialogue stop it.
void abortRunningScan(core::ProgramContext& ctx);

// Marks state as the running scan until the guard goes.
class RunningScan {
 public:
  RunningScan(core::ProgramContext& ctx, ScanState& state);
  ~RunningScan();
  RunningScan(const RunningScan&) = delete;
  RunningScan& operator=(const RunningScan&) = delete;

 private:
  core::ProgramContext& ctx_;
};

// Stays on a group channel for 0.8 s per unit of the dwell value, with Esc claimed;
// ends early when the pause dialogue stops the scan. Esc is held afterwards.
void dwell(core::ProgramContext& ctx, ScanState& state, int dwellValue);

// After a range step: a waiting or held Esc opens the pause dialogue, any other key is
// dropped.
void takeRangeStepKey(core::ProgramContext& ctx, ScanState& state);

void pauseDialogue(core::ProgramContext& ctx, ScanState& state);

}  // namespace memories
