/*
 * Claims the program's keys with the event layer and keeps their ids in ctx.keyIds, through which
 * the two setters change key states.
 */
#include "core/key_table.h"

namespace core {

void claimKeys(ProgramContext& ctx) {
  if (ctx.keysClaimed) return;
  ctx.keysClaimed = true;
  for (const KeyCommand& row : ctx.programCommands.keys) {
    // Copied out of the row, so that the stored handler holds the command itself and not a
    // reference to the row.
    Command command = row.command;
    ctx.keyIds[static_cast<std::size_t>(row.key)] =
        ctx.events.claimKey(row.scan, row.extended, [&ctx, command] { command(ctx); });
  }
}

void setKeysState(ProgramContext& ctx, std::initializer_list<ClaimedKey> keys,
                  platform::KeyState state) {
  for (ClaimedKey k : keys)
    if (ctx.key(k) >= 0) ctx.events.setKeyState(ctx.key(k), state);
}

void disableAllKeys(ProgramContext& ctx) {
  for (const KeyCommand& row : ctx.programCommands.keys)
    if (ctx.key(row.key) >= 0)
      ctx.events.setKeyState(ctx.key(row.key), platform::KeyState::Disabled);
}

}  // namespace core
