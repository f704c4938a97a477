#include "core/key_table.h"

#include "commands/tuning_keys.h"
#include "commands/copy_command.h"
#include "commands/frequency_command.h"
#include "commands/increment_command.h"
#include "commands/mode_command.h"
#include "commands/select_command.h"
#include "commands/transmit_command.h"
#include "core/mode_commands.h"
#include "memories/files_command.h"
#include "memories/scan_command.h"
#include "memories/scan_pause.h"

namespace core {

namespace s = platform::scan;
constexpr std::uint8_t fn(int n) { return static_cast<std::uint8_t>(s::kF1 + n - 1); }

// Commands that arrive with their own features are added here as they are built.
const KeyDefinition kKeyTable[static_cast<std::size_t>(ClaimedKey::Count)] = {
    {ClaimedKey::F1, fn(1), false, commands::selectCommand},
    {ClaimedKey::F2, fn(2), false, commands::freqCommand},
    {ClaimedKey::F3, fn(3), false, commands::modeCommand},
    {ClaimedKey::F4, fn(4), false, commands::incrementCommand},
    {ClaimedKey::F5, fn(5), false, commands::copyCommand},
    {ClaimedKey::F6, fn(6), false, memories::filesCommand},
    {ClaimedKey::F7, fn(7), false, memories::scanCommand},
    {ClaimedKey::F8, fn(8), false, shellCommand},
    {ClaimedKey::F9, fn(9), false, displayCommand},
    {ClaimedKey::F10, fn(10), false, quitCommand},
    {ClaimedKey::PadUp, s::kUp, false, commands::upArrowKey},
    {ClaimedKey::ExtUp, s::kUp, true, commands::upArrowKey},
    {ClaimedKey::PadLeft, s::kLeft, false, commands::leftArrowKey},
    {ClaimedKey::ExtLeft, s::kLeft, true, commands::leftArrowKey},
    {ClaimedKey::PadRight, s::kRight, false, commands::rightArrowKey},
    {ClaimedKey::ExtRight, s::kRight, true, commands::rightArrowKey},
    {ClaimedKey::PadDown, s::kDown, false, commands::downArrowKey},
    {ClaimedKey::ExtDown, s::kDown, true, commands::downArrowKey},
    {ClaimedKey::PadPgDn, s::kPgDn, false, commands::transmitKey},
    {ClaimedKey::ExtPgDn, s::kPgDn, true, commands::transmitKey},
    {ClaimedKey::PadHome, s::kHome, false, commands::homeKey},
    {ClaimedKey::ExtHome, s::kHome, true, commands::homeKey},
    {ClaimedKey::Esc, s::kEsc, false, memories::scanEscapeKey},  // a scan's dwell enables it
};

void claimKeys(ProgramContext& ctx) {
  if (ctx.keysClaimed) return;
  ctx.keysClaimed = true;
  for (const KeyDefinition& def : kKeyTable) {
    std::size_t index = static_cast<std::size_t>(def.key);
    if (!def.command) {
      ctx.keyIds[index] = -1;  // not claimed: an ordinary keystroke
      continue;
    }
    Command command = def.command;
    ctx.keyIds[index] = ctx.events.claimKey(def.scan, def.extended, [&ctx, command] { command(ctx); });
  }
}

void setKeysState(ProgramContext& ctx, std::initializer_list<ClaimedKey> keys, platform::KeyState state) {
  for (ClaimedKey k : keys)
    if (ctx.key(k) >= 0) ctx.events.setKeyState(ctx.key(k), state);
}

void disableAllKeys(ProgramContext& ctx) {
  for (const KeyDefinition& def : kKeyTable)
    if (ctx.key(def.key) >= 0) ctx.events.setKeyState(ctx.key(def.key), platform::KeyState::Disabled);
}

}  // namespace core
