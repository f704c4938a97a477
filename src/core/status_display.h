#pragma once
// What the radio is doing, on screen: the source list with the roles of VFO A, VFO B and
// the memory channel, the receive and transmit panels, the RIT/XIT offset line, the VBT
// and slope readouts, the clock and the memory-file names. Every status message rebuilds
// the whole display off screen; the bookkeeping in StatusBook only decides which source
// lines, bars and the memory-table highlight need building again.

#include "core/program_context.h"

namespace core {

// Start-up: blank source lines ("VA", "VB" and nothing for the memory line) and a last
// shown channel that no status can match, so the first status builds everything.
void initialiseStatusDisplay(ProgramContext& ctx);

// The serial service point's handler: reads the waiting status (nothing is drawn when
// only noise was waiting), asks the radio for the VFO and memory frequencies (and the
// readouts of a radio that has them) and redraws the display.
void statusHandler(ProgramContext& ctx);

// The receive and transmit panels from the last status; the transmit toggle redraws them
// after switching the radio. Leaves the normal colours selected.
void drawReceiveTransmitPanels(ProgramContext& ctx);

// The time and date where the layout shows them, each only when its text changed. Safe
// in the middle of typed input: the colours and the input cursor are put back.
void clockRefresh(ProgramContext& ctx);

// The current (and, on the memory-files screen, the reserve) memory-file name, when it
// changed. Prints in whatever colours are in force.
void fileNamesRefresh(ProgramContext& ctx);

}  // namespace core
