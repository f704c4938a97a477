/*
 * Copies the radio's 40 memories over the serial port into a memory file. readMemories settles the
 * file name and port with the operator, opens the port, lets the "id;" answer pick the command
 * form and uses "if;" to check the link. For each channel it then builds a read command, tests the
 * reply against that same command and turns it into a fixed-width entry. The entries gather in
 * memory and are written after the last one passes, so a failure at channel 20 leaves no
 * half-filled file.
 */
#include "installer/memory_reading.h"

#include <algorithm>
#include <array>

#include "files/frequency_forms.h"
#include "files/mode_table.h"
#include "files/record_files.h"
#include "installer/exchange.h"
#include "text/basic_text.h"

namespace installer {

namespace {

// Reply lengths in characters, the closing ';' included: "ID004;" is 6, and a memory reply is 2 +
// 1 + 3 + 11 + 1 + 5 + 1 = 24.
constexpr std::size_t kIdLength = 6, kStatusLength = 38, kMemoryReplyLength = 24;

std::string twoDigits(int n) { return text::padLeft(text::decimalText(n), 2, '0'); }

// Shows a problem (a port that will not open, a file that cannot be written) and waits.
void reportProblem(Dialogue& dialogue, const std::string& message) {
  // The joined text is a temporary that ends with this statement; the 4 is its row budget.
  dialogue.ShowText({message + "  Press any key.", 4});
  dialogue.beep(3);
  dialogue.waitAnyKey();
}

// An empty answer becomes "1", which has to agree with the default named in kReadPort.
std::string askPort(Dialogue& dialogue) {
  dialogue.ShowText(texts::kReadPort);
  std::string port = dialogue.AskChoice(AnswerMode::number, 2);
  return port.empty() ? "1" : port;
}

// Returns the outcome as well as showing the page, so a failing step can leave readMemories in one
// statement.
ReadOutcome notResponding(Dialogue& dialogue) {
  dialogue.ShowText(texts::kNotResponding);
  dialogue.waitAnyKey();
  return ReadOutcome::ended;
}

}  // namespace

// "ID004;" and "ID001;" radios number their channels plainly, as varnmain reads them too;
// any other answer, or none, is taken for the banked form.
ChannelForm channelFormOf(std::string_view identification) {
  return identification == "ID004;" || identification == "ID001;" ? ChannelForm::direct : ChannelForm::banked;
}

std::string memoryReadCommand(ChannelForm form, int channel) {
  const std::string d = twoDigits(channel);
  if (form == ChannelForm::direct) return "mr00" + d + ";";
  // The bank digit is the tens digit plus one, followed by a 0 and the units: channel 12 gives
  // "mr0202;", channel 39 "mr0409;".
  return "mr0" + text::decimalText(text::digitValue(d[0]) + 1) + "0" + d.substr(1) + ";";
}

bool wellFormedMemoryReply(std::string_view reply, std::string_view readCommand) {
  auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // The length is tested first, because substr throws when its start lies past the end. mid counts
  // from 1 and substr from 0, so both pick the same channel field, "105" for "mr0105;". The
  // fifteen digits are that field, the frequency and the mode.
  return reply.size() == kMemoryReplyLength && reply.substr(0, 2) == "MR" &&
         reply.substr(3, 3) == text::mid(readCommand, 4, 3) && digits(reply.substr(3, 15)) &&
         reply.find(';') == kMemoryReplyLength - 1;
}

std::string memoryEntryOf(std::string_view reply, int channel) {
  // Each form keeps its width, so even a cut reply gives an entry in the right layout.
  const std::string frequency = files::formatFrequencyText(reply, 10);
  // charAt and digitAt count from 1, so the lockout is character 19, right after the mode digit. A
  // reply cut before it is marked with "." like a locked channel.
  const char lockout = text::charAt(reply, 19);
  const bool scanned = lockout == '0' || lockout == ' ';
  const std::string mode = files::modeNameOf(text::digitAt(reply, 18));
  return text::fitRight(twoDigits(channel) + " " + (scanned ? " " : ".") + frequency + " " + mode,
                        files::kMemoryRecordLength);
}

ReadOutcome readMemories(Dialogue& dialogue) {
  platform::Machine& machine = dialogue.machine();
  platform::Events& events = dialogue.events();

  dialogue.ShowText(texts::kReadNow);
  dialogue.ShowChoices(33, texts::kYesNo);
  // Just "2" declines; an empty answer goes on, as the default promises.
  if (dialogue.AskChoice(AnswerMode::number, 2) == "2") return ReadOutcome::completed;

  dialogue.ShowText(texts::kWhichName);
  dialogue.ShowChoices(24, texts::kWhichNameChoices);
  const bool newName = dialogue.AskChoice(AnswerMode::number, 2) == "2";

  std::string name;
  std::string port = "1";
  if (!newName) {
    files::ConfigRecord config;
    if (files::loadConfig(machine.folder(), config)) {
      name = text::trimRight(config.currentMemoryFile);
      port = config.serialPort;
    } else {
      dialogue.ShowText(texts::kNoConfig);
      dialogue.waitAnyKey();
    }
  }
  // A stored name that is all blanks is empty after trimming and is asked for like a new one, and
  // the port with it.
  if (newName || name.empty()) {
    dialogue.ShowText(texts::kReadName);
    name = dialogue.AskChoice(AnswerMode::name);
    if (name.empty()) name = "DEFAULT";
    port = askPort(dialogue);
  } else if (port != "1" && port != "2") {
    // A stored digit that names neither port is asked about, never guessed at.
    port = askPort(dialogue);
  }

  dialogue.ShowText(texts::kStandBy);
  if (platform::Status opened = machine.openSerial(text::digitValue(text::charAt(port, 1)));
      !opened) {
    reportProblem(dialogue, "The port com" + text::left(port, 1) +
                                " cannot be opened: " + opened.message + ".");
    return notResponding(dialogue);
  }

  // A missing answer is not an error here, since it still selects a form; the "if;" exchange below
  // decides whether the radio is there.
  const ChannelForm form = channelFormOf(exchange(events, "id;", kIdLength).reply);
  sendCommand(events, "ai0;");
  if (exchange(events, "if;", kStatusLength).timedOut) return notResponding(dialogue);

  files::MemoryRecords records;
  for (int n = 0; n < static_cast<int>(files::kMemoryCount); ++n) {
    const std::string command = memoryReadCommand(form, n);
    Exchanged read = exchange(events, command, kMemoryReplyLength);
    if (read.timedOut) return notResponding(dialogue);
    // A broken reply is a failed read too: the same beeps, and no junk in the file.
    if (!wellFormedMemoryReply(read.reply, command)) {
      for (int i = 0; i < 3; ++i) machine.beep();
      return notResponding(dialogue);
    }
    records[static_cast<std::size_t>(n)] = files::memoryRecordOf(memoryEntryOf(read.reply, n));
  }

  const std::string file = files::memoryFileNameOf(name);
  platform::Status written = files::writeMemoryFile(machine.folder(), file, records);
  // The port is closed before the write status is looked at, so both outcomes release it.
  machine.closeSerial();
  if (!written) {
    reportProblem(dialogue,
                  "The memory file " + file + " could not be written: " + written.message + ".");
    return ReadOutcome::ended;
  }
  return ReadOutcome::completed;
}

}  // namespace installer
