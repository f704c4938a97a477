#include "installer/memory_reading.h"

#include <algorithm>
#include <array>

#include "files/frequency_forms.h"
#include "files/mode_table.h"
#include "files/record_files.h"
#include "installer/exchange.h"
#include "radio/memory_channel.h"
#include "radio/memory_reply.h"
#include "radio/status_message.h"
#include "text/basic_text.h"

namespace installer {

namespace {

// Shows a problem (a port that will not open, a file that cannot be written) and waits.
void reportProblem(Dialogue& dialogue, const std::string& message) {
  dialogue.showText({message + "  Press any key.", 4});
  dialogue.beep(3);
  dialogue.waitAnyKey();
}

std::string askPort(Dialogue& dialogue) {
  dialogue.showText(texts::kReadPort);
  std::string port = dialogue.askChoice(AnswerMode::number, 2);
  return port.empty() ? "1" : port;
}

ReadOutcome notResponding(Dialogue& dialogue) {
  dialogue.showText(texts::kNotResponding);
  dialogue.waitAnyKey();
  return ReadOutcome::ended;
}

}  // namespace

// Unlike varnmain, which takes only "ID003;" for the banked radio, the installer reads
// every radio it does not know in the banked form: the memory reading began on the banked
// radio, and only the two radios known to number plainly ("ID004;", "ID001;") are read
// the other way. A radio that gave no answer still gets its forty reads tried.
radio::ChannelForm channelFormOf(std::string_view identification) {
  return identification == "ID004;" || identification == "ID001;" ? radio::ChannelForm::Plain
                                                                  : radio::ChannelForm::Banked;
}

std::string memoryReadCommand(radio::ChannelForm form, int channel) {
  return "mr0" + radio::memoryChannelField(radio::channelDigits(channel), form) + ";";
}

std::string memoryEntryOf(std::string_view reply, int channel) {
  // Each form keeps its width, so even a cut reply gives an entry in the right layout.
  const std::string frequency = files::formatFrequencyText(reply, 10);
  const char lockout = text::charAt(reply, 19);
  const bool scanned = lockout == '0' || lockout == ' ';
  const std::string mode = files::modeNameOf(text::digitAt(reply, 18));
  return text::fitRight(
      radio::channelDigits(channel) + " " + (scanned ? " " : ".") + frequency + " " + mode,
      files::kMemoryRecordLength);
}

ReadOutcome readMemories(Dialogue& dialogue) {
  platform::Machine& machine = dialogue.machine();
  platform::Events& events = dialogue.events();

  dialogue.showText(texts::kReadNow);
  dialogue.showChoices(33, texts::kYesNo);
  if (dialogue.askChoice(AnswerMode::number, 2) == "2") return ReadOutcome::completed;

  dialogue.showText(texts::kWhichName);
  dialogue.showChoices(24, texts::kWhichNameChoices);
  const bool newName = dialogue.askChoice(AnswerMode::number, 2) == "2";

  std::string name;
  std::string port = "1";
  if (!newName) {
    files::ConfigRecord config;
    if (files::loadConfig(machine.folder(), config)) {
      name = text::trimRight(config.currentMemoryFile);
      port = config.serialPort;
    } else {
      dialogue.showText(texts::kNoConfig);
      dialogue.waitAnyKey();
    }
  }
  if (newName || name.empty()) {
    dialogue.showText(texts::kReadName);
    name = dialogue.askChoice(AnswerMode::name);
    if (name.empty()) name = "DEFAULT";
    port = askPort(dialogue);
  } else if (port != "1" && port != "2") {
    // A stored digit that names neither port is asked about, never guessed at.
    port = askPort(dialogue);
  }

  dialogue.showText(texts::kStandBy);
  if (platform::Status opened = machine.openSerial(text::digitValue(text::charAt(port, 1)));
      !opened) {
    reportProblem(dialogue, "The port com" + text::left(port, 1) +
                                " cannot be opened: " + opened.message + ".");
    return notResponding(dialogue);
  }

  const radio::ChannelForm form =
      channelFormOf(exchange(events, "id;", radio::kIdentificationReplyLength).reply);
  sendCommand(events, "ai0;");
  if (exchange(events, "if;", radio::kStatusLength).timedOut) return notResponding(dialogue);

  files::MemoryRecords records;
  for (int n = 0; n < static_cast<int>(files::kMemoryCount); ++n) {
    const std::string command = memoryReadCommand(form, n);
    Exchanged read = exchange(events, command, radio::kMemoryReplyLength);
    if (read.timedOut) return notResponding(dialogue);
    // A broken reply is a failed read too: the same beeps, and no junk in the file.
    if (!radio::wellFormedMemoryReply(read.reply, text::mid(command, 4, 3))) {
      for (int i = 0; i < 3; ++i) machine.beep();
      return notResponding(dialogue);
    }
    records[static_cast<std::size_t>(n)] = files::memoryRecordOf(memoryEntryOf(read.reply, n));
  }

  const std::string file = files::memoryFileNameOf(name);
  platform::Status written = files::writeMemoryFile(machine.folder(), file, records);
  machine.closeSerial();
  if (!written) {
    reportProblem(dialogue,
                  "The memory file " + file + " could not be written: " + written.message + ".");
    return ReadOutcome::ended;
  }
  return ReadOutcome::completed;
}

}  // namespace installer
