#pragma once
// The arrow keys and Home. From the main loop an arrow starts a keyboard-tuning mode;
// while a mode runs, every arrow and Home acts on that mode instead. The mode loops
// inside the handler of the key that started it, and the events never enter a running
// handler again: that key's own presses are remembered there, and the mode's waits take
// them (tuningPause, waitWhilePaused).

#include "core/program_context.h"
#include "platform/time.h"

namespace commands {

enum class TuningKey { Up, Down, Left, Right, Home };

enum class TuningMode { Frequency, Offset };

// What a running mode knows; the key handlers touch nothing else.
struct TuningState {
  TuningMode mode = TuningMode::Frequency;
  int direction = 1;
  int step = 1;  // hertz, signed
  bool paused = false;
  bool ended = false;
  bool restore = false;  // frequency tuning: send the starting text back
  platform::Micros pauseLength = platform::loopPasses(32001);  // offset tuning: between steps
  int markRow = 1, markColumn = 1;
  screen::ColourPair markColour;  // the arrow is redrawn in the colours it was drawn in
};

// The commands of the key table.
void upArrowKey(core::ProgramContext& ctx);
void downArrowKey(core::ProgramContext& ctx);
void leftArrowKey(core::ProgramContext& ctx);
void rightArrowKey(core::ProgramContext& ctx);
// Nothing outside keyboard tuning.
void homeKey(core::ProgramContext& ctx);

// Marks state as the running mode until the guard goes.
class RunningTuning {
 public:
  RunningTuning(core::ProgramContext& ctx, TuningState& state);
  ~RunningTuning();
  RunningTuning(const RunningTuning&) = delete;
  RunningTuning& operator=(const RunningTuning&) = delete;

 private:
  core::ProgramContext& ctx_;
};

void enableTuningKeys(core::ProgramContext& ctx);
// The claimed keys as a command leaves them: disabled, Home with them, the clock stopped.
void endTuningKeys(core::ProgramContext& ctx);

// Waits that serve the tuning keys, the starting one included.
void tuningPause(core::ProgramContext& ctx, platform::Micros duration);
// While paused; also ends when the mode has ended, which a key may do while paused.
void waitWhilePaused(core::ProgramContext& ctx, const TuningState& state);

// The direction arrow (0x18 up, 0x19 down) at the mark, in the mark's colours; the
// colours in force are kept.
char arrowOf(int direction);
void drawTuningMark(core::ProgramContext& ctx, const TuningState& state, char glyph);
// "A direction key": takes the direction, redraws the arrow when resuming, toggles paused.
void directionKey(core::ProgramContext& ctx, TuningState& state, int direction);

}  // namespace commands
