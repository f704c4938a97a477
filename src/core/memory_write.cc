/*
 * Matches on an upper-cased copy of the first four characters, so "mw00" is rewritten too for a
 * banked radio; other commands go out unchanged.
 */
#include "core/memory_write.h"

#include <string>

#include "radio/memory_channel.h"
#include "text/basic_text.h"

namespace core {

void sendMemoryWrite(ProgramContext& ctx, std::string_view command) {
  std::string head = text::upper(text::left(command, 4));
  if (ctx.link.identity.channelForm == radio::ChannelForm::Banked &&
      (head == "MW00" || head == "MW 0"))
    radio::send(ctx.link, radio::bankedChannelRewrite(command));
  else
    radio::send(ctx.link, command);
}

}  // namespace core
