/*
 * Ties the keys varnmain claims to the functions in commands/ and memories/ that serve them. run()
 * in varnmain.cc passes the table to core::ProgramContext, so the core gets the commands as data.
 * A row joins a key with its scan code, the flag that tells the extended key from the keypad one,
 * a label, the loop service it belongs to and its function. The table is a compile-time constant,
 * and its order is checked during the build.
 */
#include "varnmain/varnmain_commands.h"

#include "commands/copy_command.h"
#include "commands/frequency_command.h"
#include "commands/increment_command.h"
#include "commands/mode_command.h"
#include "commands/select_command.h"
#include "commands/shared_set.h"
#include "commands/shell_display_quit.h"
#include "commands/transmit_command.h"
#include "commands/tuning_keys.h"
#include "memories/files_command.h"
#include "memories/scan_command.h"
#include "memories/scan_pause.h"
#include "platform/key_event.h"

namespace varnmain {

namespace {

using core::ClaimedKey;
using core::LoopService;
namespace s = platform::scan;
// Scan code of function key n, for n from 1 to 10. The codes follow one another from kF1, so fn(3)
// is kF1 + 2; the sum is an int, hence the cast back to one byte.
constexpr std::uint8_t fn(int n) { return static_cast<std::uint8_t>(s::kF1 + n - 1); }

}  // namespace

// PadUp and ExtUp share a scan code and differ in the flag alone, so each has its own row although
// both call upArrowKey; the other pairs work likewise. The extern declaration in the header gives
// this constant external linkage; without that include a constexpr object would be local to this
// file.
constexpr core::ProgramCommands kCommands{
    {{
        {ClaimedKey::F1, fn(1), false, "Select", LoopService::Command, commands::selectCommand},
        {ClaimedKey::F2, fn(2), false, "Freq", LoopService::Command, commands::freqCommand},
        {ClaimedKey::F3, fn(3), false, "Mode", LoopService::Command, commands::modeCommand},
        {ClaimedKey::F4, fn(4), false, "Incrmt", LoopService::Command, commands::incrementCommand},
        {ClaimedKey::F5, fn(5), false, "Copy", LoopService::Command, commands::copyCommand},
        {ClaimedKey::F6, fn(6), false, "Files", LoopService::Command, memories::filesCommand},
        // No scanning from the files screen.
        {ClaimedKey::F7, fn(7), false, "Scan", LoopService::OperatingScreenOnly,
         memories::scanCommand},
        {ClaimedKey::F8, fn(8), false, "Shell", LoopService::Command, commands::shellCommand},
        {ClaimedKey::F9, fn(9), false, "Display", LoopService::Command, commands::displayCommand},
        {ClaimedKey::F10, fn(10), false, "Quit", LoopService::Command, commands::quitCommand},
        {ClaimedKey::PadUp, s::kUp, false, "", LoopService::Command, commands::upArrowKey},
        {ClaimedKey::ExtUp, s::kUp, true, "", LoopService::Command, commands::upArrowKey},
        {ClaimedKey::PadLeft, s::kLeft, false, "", LoopService::Command, commands::leftArrowKey},
        {ClaimedKey::ExtLeft, s::kLeft, true, "", LoopService::Command, commands::leftArrowKey},
        {ClaimedKey::PadRight, s::kRight, false, "", LoopService::Command, commands::rightArrowKey},
        {ClaimedKey::ExtRight, s::kRight, true, "", LoopService::Command, commands::rightArrowKey},
        {ClaimedKey::PadDown, s::kDown, false, "", LoopService::Command, commands::downArrowKey},
        {ClaimedKey::ExtDown, s::kDown, true, "", LoopService::Command, commands::downArrowKey},
        {ClaimedKey::PadPgDn, s::kPgDn, false, "", LoopService::Transmit, commands::transmitKey},
        {ClaimedKey::ExtPgDn, s::kPgDn, true, "", LoopService::Transmit, commands::transmitKey},
        // Home steers keyboard tuning only, which enables it.
        {ClaimedKey::PadHome, s::kHome, false, "", LoopService::None, commands::homeKey},
        {ClaimedKey::ExtHome, s::kHome, true, "", LoopService::None, commands::homeKey},
        // A scan's dwell enables it.
        {ClaimedKey::Esc, s::kEsc, false, "", LoopService::None, memories::scanEscapeKey},
    }},
    commands::runSharedSet,
    memories::abortRunningScan};
// A new key needs its row at the place its enumerator has in ClaimedKey; a row out of order stops
// the build here.
static_assert(core::inKeyOrder(kCommands.keys), "one row a claimed key, in ClaimedKey order");

}  // namespace varnmain
