#pragma once
// The program's last word on a run-time fault that nothing else handles (a file that
// cannot be written, a full disk, a read-only folder): a report on the screen, then the
// end, with the terminal restored.

#include <string>

#include "core/program_context.h"

namespace core {

// Where in the program a fault happened; shown as the report's location number.
enum FaultSite : int {
  kSiteUnknown = 0,
  kSiteStartUp = 13,
  kSiteMemoryFile = 61,
};

[[noreturn]] void unexpectedErrorReport(ProgramContext& ctx, int errorNumber, int location,
                                        const std::string& deviceName, int deviceErrorCode);
// The error number a failed file operation shows (the numbers of the old BASIC errors).
int errorNumberOf(const platform::Status& status);
// Reports status when it failed; returns when it did not.
void reportIfFailed(ProgramContext& ctx, const platform::Status& status, int location);

}  // namespace core
