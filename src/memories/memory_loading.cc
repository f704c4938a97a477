/*
 * Brings the radio into line with the current memory file: the file is read into the current set,
 * the display is redrawn from that set, and each channel's text is turned into a write command and
 * sent. Callers must have put the new file name into ctx.sets beforehand.
 */
#include "memories/memory_loading.h"

#include "core/error_report.h"
#include "core/memory_sets.h"
#include "core/memory_write.h"
#include "core/status_display.h"
#include "files/frequency_forms.h"
#include "files/mode_table.h"
#include "radio/memory_channel.h"
#include "screen/drawing.h"
#include "text/basic_text.h"

namespace memories {

std::string loadingWriteCommand(const std::string& fullText) {
  // The text has fixed columns: number in 1 and 2, frequency in 5 to 13, mode in the last three.
  // Fitting it to 17 characters first keeps a short text from shifting the mode.
  std::string full = text::fitRight(fullText, 17);
  return "MW00" + text::left(full, 2) + files::displayToWireFrequency(text::mid(full, 5, 9)) +
         files::modeDigitOf(text::right(full, 3)) + "00000;";
}

void loadTransceiverMemories(core::ProgramContext& ctx) {
  platform::Video& video = ctx.video();
  if (ctx.operatingScreen()) {
    screen::moveTo(video, ctx.cursorRow + 1, 6);
  } else {
    screen::printAt(video, ctx.cursorRow, 1, std::string(80, ' '));
    screen::moveTo(video, ctx.cursorRow, 1);
  }
  video.print("Loading XCVR");
  ctx.announcer.say("Loading XCVR");
  screen::setNormalColour(video, ctx.screen);

  core::reportIfFailed(ctx, core::loadMemorySet(ctx, screen::Side::Current), core::kSiteMemoryFile);
  screen::OffscreenDrawing drawing(video, ctx.screen);
  screen::setNormalColour(video, ctx.screen);
  core::redrawMemoryDisplay(ctx);

  // A banked radio is moved off its memory channel while its memories are written.
  bool switchedToVfoA = false;
  if (ctx.radioStatus.onMemory() && ctx.link.identity.channelForm == radio::ChannelForm::Banked) {
    radio::send(ctx.link, "fn0;");
    switchedToVfoA = true;
  }
  for (int n = 0; n < screen::kMemoryCount; ++n) {
    core::sendMemoryWrite(
        ctx, loadingWriteCommand(ctx.sets.currentSet.full[static_cast<std::size_t>(n)]));
    // A pause of zero means that the next write may follow at once.
    if (ctx.link.identity.memoryWritePause > platform::Micros(0))
      ctx.events.pause(ctx.link.identity.memoryWritePause);
  }
  if (switchedToVfoA) radio::send(ctx.link, "fn2;");
  core::fileNamesRefresh(ctx);
}

}  // namespace memories
