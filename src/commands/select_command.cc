/*
 * Turns an answer to the source question into radio commands. selectCommand asks and parses, and
 * selectSource does the sending, which a client's set also reaches with an answer built elsewhere.
 */
#include "commands/select_command.h"

#include "commands/command_scope.h"
#include "commands/field_editor.h"
#include "commands/menu.h"
#include "commands/source_answer.h"
#include "radio/memory_channel.h"
#include "screen/memory_entries.h"
#include "text/basic_text.h"

namespace commands {

void selectSource(core::ProgramContext& ctx, const SourceAnswer& answer) {
  radio::RadioLink& link = ctx.link;
  switch (answer.kind) {
    case SourceAnswer::Vfo: radio::send(link, useSourceCommand(answer.vfo)); break;
    case SourceAnswer::Letter:
      // S sends nothing while a memory channel is in use (source 2). Q matches neither letter and
      // so sends nothing either.
      if (answer.letter == 'S' && sourceInUse(ctx) != 2)
        radio::send(link, ctx.radioStatus.split ? "sp0;" : "sp1;");
      else if (answer.letter == 'T')
        radio::send(link, "AT1;");
      break;
    case SourceAnswer::Channel:
      // A reserve entry exists only on disk: the radio has nothing to select.
      if (answer.reserve) break;
      radio::send(link,
                  radio::selectMemoryChannelCommand(answer.digits, link.identity.channelForm));
      radio::send(link, "fn2;");
      // The highlight leaves the channel of the last status and goes to the one in the answer.
      screen::moveMemoryHighlight(ctx.video(), ctx.screen, ctx.radioStatus.channel, answer.channel);
      break;
    case SourceAnswer::None: break;
  }
}

void selectCommand(core::ProgramContext& ctx) {
  CommandScope scope(ctx);
  selectSource(ctx,
               parseSourceAnswer(
                   askQuestion(ctx, {"ABMSTQ", "Source", 1, MenuStyle::List, &kSourceSelectionMenu},
                               FieldKind::ChoiceOrChannel)
                       .text));
}

}  // namespace commands
