#include "commands/transmit_command.h"

#include "core/status_display.h"

namespace commands {

void transmitToggle(core::ProgramContext& ctx) {
  if (!ctx.config.keyboardTransmitAllowed) return;
  setTransmit(ctx, !ctx.transmitting);
  ctx.keyboardKeyed = ctx.transmitting;
}

void setTransmit(core::ProgramContext& ctx, bool on) {
  ctx.transmitting = on;
  radio::send(ctx.link, on ? "TX;" : "RX;");
  // Drawn at once: the operator must see the change while it happens.
  core::drawReceiveTransmitPanels(ctx);
}

void transmitKey(core::ProgramContext& ctx) {
  if (!ctx.config.keyboardTransmitAllowed) return;
  if (ctx.commandRunning) {
    ctx.machine.beep();
    return;
  }
  transmitToggle(ctx);
}

}  // namespace commands
