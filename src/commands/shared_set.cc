#include "commands/shared_set.h"

#include <string>

#include "commands/increment_command.h"
#include "commands/select_command.h"
#include "commands/source_value.h"
#include "commands/transmit_command.h"
#include "radio/frequency.h"
#include "radio/memory_channel.h"

namespace commands {

namespace {

// A set begins as a menu command does: auto-information off, so that nothing comes
// between a read and its reply; the main loop switches it on again.
void autoInfoOff(core::ProgramContext& ctx) {
  radio::send(ctx.link, "ai0;");
  ctx.autoInfoOn = false;
}

SourceAnswer answerFor(const core::ProgramContext& ctx, share::Source source) {
  SourceAnswer a;
  if (source == share::Source::Memory) {
    a.kind = SourceAnswer::Channel;
    a.channel = ctx.radioStatus.channel;
    a.digits = ctx.radioStatus.channelText();
  } else {
    a.kind = SourceAnswer::Vfo;
    a.vfo = source == share::Source::VfoA ? 0 : 1;
    a.letter = source == share::Source::VfoA ? 'A' : 'B';
  }
  a.text = a.kind == SourceAnswer::Vfo ? std::string(1, a.letter) : a.digits;
  return a;
}

SourceAnswer channelAnswer(int channel) {
  SourceAnswer a;
  a.kind = SourceAnswer::Channel;
  a.channel = channel;
  a.digits = radio::channelDigits(channel);
  a.text = a.digits;
  return a;
}

// The offset in 10 Hz units, as Incrmt takes it, and RIT or XIT on exactly when it is
// not zero, as Hamlib's clients expect of a RIT or XIT set.
void setOffset(core::ProgramContext& ctx, std::int64_t hertz, bool on, const char* onCommand,
               const char* offCommand) {
  autoInfoOff(ctx);
  stepOffsetTo(ctx, static_cast<int>((hertz + (hertz < 0 ? -5 : 5)) / 10));
  bool want = hertz != 0;
  if (want != on) radio::send(ctx.link, want ? onCommand : offCommand);
}

}  // namespace

int runSharedSet(core::ProgramContext& ctx, const share::SetRequest& set) {
  using Kind = share::SetRequest::Kind;
  const radio::RadioStatus& status = ctx.radioStatus;
  if (set.kind == Kind::Transmit) {
    if (!ctx.config.keyboardTransmitAllowed) return share::kRejected;
    // The operator's transmission: a client may ask for what it already is, no more.
    if (ctx.keyboardKeyed) return set.on ? share::kOk : share::kRejected;
    if (set.on != ctx.transmitting) setTransmit(ctx, set.on);
    return share::kOk;
  }
  // While the radio transmits the command keys rest, and the clients' sets retune
  // nothing (the offsets excepted, which Incrmt steps also then).
  if (ctx.transmitting && set.kind != Kind::Rit && set.kind != Kind::Xit) return share::kRejected;
  switch (set.kind) {
    case Kind::Frequency:
    case Kind::Mode: {
      bool frequency = set.kind == Kind::Frequency;
      autoInfoOff(ctx);
      setSourceValue(ctx, answerFor(ctx, set.target),
                     frequency ? radio::wireFrequency(set.hertz) : std::to_string(set.mode),
                     frequency ? SourceValue::Frequency : SourceValue::Mode);
      break;
    }
    case Kind::Source:
      autoInfoOff(ctx);
      selectSource(ctx, answerFor(ctx, set.target));
      break;
    case Kind::Channel:
      autoInfoOff(ctx);
      selectSource(ctx, channelAnswer(set.channel));
      break;
    case Kind::Split:
      if (status.onMemory()) return share::kUnavailable;
      if (set.on == status.split) return share::kOk;
      autoInfoOff(ctx);
      radio::send(ctx.link, set.on ? "sp1;" : "sp0;");
      break;
    case Kind::Rit: setOffset(ctx, set.hertz, status.rit, "rt1;", "rt0;"); break;
    case Kind::Xit: setOffset(ctx, set.hertz, status.xit, "xt1;", "xt0;"); break;
    case Kind::Transmit: break;
  }
  return ctx.link.restartRequested ? share::kTimedOut : share::kOk;
}

}  // namespace commands
