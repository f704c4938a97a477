#pragma once
// The scan table in the lower-left panel: the six entries of one kind with their lock,
// begin, end and dwell or speed, under "Scan Groups" while scanning and "Edit Groups"
// while editing.

#include <string>

#include "core/program_context.h"
#include "files/scan_record.h"

namespace memories {

// Off screen, then shown at once; in the colours in force.
void drawScanTable(core::ProgramContext& ctx, const files::ScanRecords& table, files::ScanKind kind,
                   bool editing);

// The table as it is said, in the screen's own words: the title with the headings, then
// one line an entry ("Grp 0L, Begin 12, End 15, Dly 03", the empty parts left out).
std::string spokenScanTitle(files::ScanKind kind, bool editing);
std::string spokenScanEntry(const files::ScanRecords& table, files::ScanKind kind, int entry);
// Says the title and every entry, as drawScanTable shows them.
void SayScanTable(core::ProgramContext& ctx, const files::ScanRecords& table, files::ScanKind kind,
                  bool editing);

struct ScanState;
// The running scan's table of this kind, drawn unless the panel shows it, said the first
// time this scan shows it.
void ShowRunningScanTable(core::ProgramContext& ctx, ScanState& state, files::ScanKind kind);

// A memory entry's frequency and mode as said: "18.130 MHz USB".
std::string spokenEntryFrequency(const std::string& full);

// "Group" or "Range".
std::string kindWord(files::ScanKind kind);

// The number in a begin, end, dwell or speed text ("" and blanks are 0).
int scanValue(const std::string& text);
// Whether a begin or end text names one of the 40 memory channels.
bool namesChannel(const std::string& text);

// The 23-dash separator above the scan's progress lines.
void drawScanSeparator(core::ProgramContext& ctx);

}  // namespace memories
