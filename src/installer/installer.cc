/*
 * Runs the whole installation as one dialogue: the title page, the task choice, then the feature
 * questions, the memory reading or both. Steps that can stop the run report a Flow, and
 * runInstaller turns it into going on, tidying up and ending, or ending at once. Folder, screen
 * and serial port are all reached through the Dialogue's machine. An old configuration is deleted
 * before the questions start, while the new files are written only after the summary is accepted,
 * so aborting there leaves no configuration behind.
 */
#include "installer/installer.h"

#include <array>
#include <optional>

#include "files/record_files.h"
#include "installer/dialogue.h"
#include "installer/memory_reading.h"
#include "installer/title_screen.h"
#include "text/basic_text.h"

namespace installer {

namespace {

// endProgram closes the port and clears the screen before the end; endAtOnce returns with both
// left as they are.
enum class Flow { goOn, endProgram, endAtOnce };

std::string orDefault(std::string answer, std::string_view fallback) {
  return answer.empty() ? std::string(fallback) : answer;
}

// Every field gets a fallback, so later code can count on non-empty strings.
FeatureAnswers askFeatures(Dialogue& d) {
  FeatureAnswers a;
  d.showText(texts::kPort);
  a.port = orDefault(d.askChoice(AnswerMode::number, 2), "1");
  d.showText(texts::kMemoryFile);
  a.memoryFile = orDefault(d.askChoice(AnswerMode::name), "DEFAULT");
  d.showText(texts::kShell);
  a.shell = orDefault(d.askChoice(AnswerMode::name), std::string(8, ' '));
  d.showText(texts::kColourMonitor);
  d.showChoices(33, texts::kNoYes);
  a.colourMonitor = orDefault(d.askChoice(AnswerMode::number, 2), "1");
  d.showText(texts::kColours);
  d.showChoices(28, texts::kColourChoices);
  // The fallback guarantees a first character to index. The upper limit of 6 has to agree with the
  // colour tables, because scheme - 1 indexes them without a check.
  a.scheme = text::digitValue(orDefault(d.askChoice(AnswerMode::number, 6), "1")[0]);
  d.showText(texts::kHighlight);
  d.showChoices(28, texts::kHighlightChoices);
  a.highlight = orDefault(d.askChoice(AnswerMode::number, 2), "1");
  d.showText(texts::kLockout);
  d.showChoices(33, texts::kYesNo);
  a.lockout = orDefault(d.askChoice(AnswerMode::number, 2), "1");
  return a;
}

void reportProblem(Dialogue& d, const std::string& message) {
  d.showText({message + "  Press any key.", 4});
  d.beep(3);
  d.waitAnyKey();
}

// An existing configuration is either deleted or kept by ending the installer.
Flow checkExistingConfiguration(Dialogue& d) {
  platform::Folder& folder = d.machine().folder();
  std::optional<std::uintmax_t> length = folder.length(files::kConfigFileName);
  // An empty file counts as no configuration, so the operator is not asked about it.
  if (!length || *length == 0) return Flow::goOn;
  d.showText(texts::kExistingFile);
  d.showChoices(20, texts::kExistingFileChoices);
  // Only "2" keeps the file; any other answer, an empty one included, goes on to the deletion.
  if (d.askChoice(AnswerMode::number, 2) == "2") return Flow::endAtOnce;
  if (platform::Status removed = folder.remove(files::kConfigFileName); !removed) {
    reportProblem(d, "VARNMAIN.DEF could not be deleted: " + removed.message + ".");
    return Flow::endProgram;
  }
  return Flow::goOn;
}

Flow writeFeatures(Dialogue& d, const FeatureAnswers& a) {
  platform::Folder& folder = d.machine().folder();
  // The scheme counts from 1 and the table from 0: scheme 4 takes entry 3. A scheme of 0 would
  // turn into a huge index in the cast.
  const auto& scheme = files::colourSchemes[static_cast<std::size_t>(a.scheme - 1)];
  const files::ConfigRecord record =
      files::installerConfigRecord(a.port, a.memoryFile, a.shell, scheme, a.highlight, a.lockout);
  if (platform::Status saved = files::saveConfig(folder, record); !saved) {
    reportProblem(d, "VARNMAIN.DEF could not be written: " + saved.message + ".");
    return Flow::endProgram;
  }
  // The configuration is already on disk here and stays there if this second file fails.
  if (platform::Status saved = files::writeDefaultScanFile(folder); !saved) {
    reportProblem(d, "scanmems.def could not be written: " + saved.message + ".");
    return Flow::endProgram;
  }
  return Flow::goOn;
}

// Questions, summary, and perform, redo or abort.
Flow featureInstallation(Dialogue& d) {
  for (;;) {
    // Asked again on each redo, but after a deletion in the first round there is normally nothing
    // left to ask about.
    if (Flow f = checkExistingConfiguration(d); f != Flow::goOn) return f;
    const FeatureAnswers answers = askFeatures(d);

    d.clearScreen();
    d.drawScreenBox(1, platform::kRows, 1, platform::kColumns);
    d.showText(texts::kSummary);
    const auto values = summaryValues(answers);
    d.showChoices(25, texts::kSummaryItems, values);
    d.showText(texts::kPerform);
    d.showChoices(25, texts::kPerformChoices);
    const std::string choice = d.askChoice(AnswerMode::number, 3);
    // Redo starts from fresh defaults; no earlier answer is carried over.
    if (choice == "2") continue;
    // Abort also skips the memory reading when both tasks were chosen. Any answer but "2" and "3"
    // performs the installation.
    if (choice == "3") return Flow::endProgram;
    return writeFeatures(d, answers);
  }
}

void completion(Dialogue& d) {
  d.showText(texts::kComplete);
  d.beep();
  d.waitAnyKey();
}

// Shared by the ordinary end and the termination handler, so it can run before a port has been
// opened.
void endOfProgram(Dialogue& d) {
  d.machine().closeSerial();
  d.clearScreen();
  d.video().locate(1, 1);
  d.video().showCursor(true);
}

}  // namespace

std::array<std::string, 7> summaryValues(const FeatureAnswers& a) {
  // Drops the first three characters of the menu text. A text shorter than that would make substr
  // throw.
  const std::string_view colours =
      texts::kColourChoices[static_cast<std::size_t>(a.scheme - 1)].substr(3);
  // The order has to match kSummaryItems, which is shown beside these values.
  return {a.port,
          a.memoryFile,
          a.shell,
          a.colourMonitor == "2" ? "Color" : "Mono",
          std::string(colours),
          a.highlight == "2" ? "Intensity" : "Reverse video",
          a.lockout == "2" ? "Enabled" : "Disabled"};
}

int runInstaller(platform::Machine& machine) {
  platform::Events events(machine);
  Dialogue d(machine, events);
  // Set before the first page so that a termination during any question still restores the screen.
  // The handler refers to d and machine, so both must outlive its use.
  events.setTerminationHandler([&] {
    endOfProgram(d);
    machine.endProcess(1);
  });

  showTitleScreen(d);
  d.showText(texts::kTask);
  d.showChoices(25, texts::kTaskChoices);
  const std::string task = orDefault(d.askChoice(AnswerMode::number, 4), "1");

  if (task == "1" || task == "2") {
    switch (featureInstallation(d)) {
      case Flow::endAtOnce: return 0;
      case Flow::endProgram: endOfProgram(d); return 0;
      case Flow::goOn: break;
    }
  }
  if (task == "2") {
    completion(d);
  } else if (task != "4") {
    // Reached by tasks "1" and "3". Choosing not to read also counts as completed, so the
    // completion page still appears; a failed reading has shown its own message.
    if (readMemories(d) == ReadOutcome::completed) completion(d);
  }
  endOfProgram(d);
  return 0;
}

}  // namespace installer
