/*
 * Holds the installer's wording as compile-time constants, apart from the code that asks and acts.
 * A Question is shown first and, where the operator must pick, a numbered list follows; the typed
 * digit is then compared in code. The numbers and the stated defaults are plain text here, so
 * changing one means changing the code that reads the answer too.
 */
#pragma once
// What the installer says: each question with its line budget (how many rows it may
// need before the screen is cleared for it) and its choice list.

#include <array>
#include <string_view>

namespace installer {

// The text is a view and owns nothing. The constants below point at literals, which last for the
// whole run; a Question built from a temporary string must not outlive it.
struct Question {
  std::string_view text;
  int budget;
};

namespace texts {
// Wraps to two lines at 76 characters, which with the four choices makes six rows, within the
// budget of 10.
inline constexpr Question kTask{
    "During this installation, you may select Varnel features, read TS-940S memories into a "
    "file, or do both.  Which would you like to do (default=1)?",
    10};
inline constexpr Question kExistingFile{
    "There is a VARNMAIN.DEF file already on disk.  Do you want to delete it and continue "
    "with a new installation (default=1)?",
    8};
inline constexpr Question kPort{
    "Is your transceiver connected to communication (RS-232) port 1 or 2 (default=1)?", 5};
inline constexpr Question kMemoryFile{
    "What do you choose for the name of the initial disk file of TS-940S memories that the "
    "Varnel will use (default=DEFAULT)?",
    5};
inline constexpr Question kShell{
    "What is the name of the program you want to be able to run while the Varnel is "
    "resident (default=COMMAND)?",
    5};
inline constexpr Question kColourMonitor{
    "Are you using a color graphics adapter and color monitor (default=1)?", 7};
// Wraps to four lines, which with the six colour choices makes ten rows, within the budget of 13.
inline constexpr Question kColours{
    "You may choose color combinations of your preference.  For LCD displays, bear in mind "
    "that video is often reversed (white on black appears as black on white).  Which of the "
    "following color configurations do you want (default=1)?",
    13};
inline constexpr Question kHighlight{
    "Highlighted (emphasized) characters may be shown by either intensity or reversed "
    "video.  Some LCD screens do not show intensity highlighting.  Which type of "
    "highlighting do you prefer (default=1)?",
    9};
inline constexpr Question kLockout{
    "The Varnel lets you switch your TS-940S between transmit and receive from the "
    "keyboard.  To prohibit possible illegal operation while you learn to use the program, "
    "do you want to lock out this feature until a later installation (default=1)?",
    9};
inline constexpr Question kSummary{
    "This completes questions about your installation of Varnel features. Your choices have "
    "been the following.",
    14};
// Asks for no rows of its own, so that it does not call for the summary to be cleared away.
inline constexpr Question kPerform{
    "You may perform the installation, redo it, or abort it now (default=1)", 0};
inline constexpr Question kReadNow{
    "If your TS-940S is connected, you may now load the 40 memories into a file. Do you want "
    "to read memories into a file now (default=1)?",
    8};
// The question speaks of a new name first, but choice 1, the default, is the installed name.
inline constexpr Question kWhichName{
    "Do you want to select a new file name or use the name you selected during feature "
    "installation (default=1)?",
    8};
// Not the end of the run: after the key, readMemories goes on to ask for a name and a port.
inline constexpr Question kNoConfig{
    "There is no valid feature-installation file (VARNMAIN.DEF) on disk.  Press any key to "
    "continue.",
    4};
// readMemories puts in "DEFAULT" itself when the answer is empty, so the two must agree.
inline constexpr Question kReadName{
    "What name do you want to give the disk file for memories read from the transceiver "
    "(default=DEFAULT)?",
    5};
inline constexpr Question kReadPort{"What port is your TS-940S connected to (default=1)?", 5};
// Shown before the port is opened, with no wait for a key.
inline constexpr Question kStandBy{"Reading all 40 memories takes a few seconds.  Please stand by.",
                                   3};
// The key press ends the reading with ReadOutcome::ended, as the text tells the operator.
inline constexpr Question kNotResponding{
    "Your TS-940S is not responding to Varnel commands.  You must exit the installation and "
    "check all connections.  Press any key to exit.",
    6};
inline constexpr Question kComplete{"Your installation of the Varnel is complete.  Press any key.",
                                    5};

inline constexpr std::array<std::string_view, 4> kTaskChoices{
    "1. Do both features and memories", "2. Select features only", "3. Read memories only",
    "4. Abort all installation"};
inline constexpr std::array<std::string_view, 2> kExistingFileChoices{
    "1. Delete the file and continue the installation",
    "2. Exit the installation to preserve the file"};
// Numbered the other way round from kYesNo: "2" is yes here and no there, so swapping the lists
// turns the answer round.
inline constexpr std::array<std::string_view, 2> kNoYes{"1. No", "2. Yes"};
// In the order of FeatureAnswers::scheme, which counts from 1: scheme 4 is the entry at index 3,
// "4. Cyan on blue".
inline constexpr std::array<std::string_view, 6> kColourChoices{
    "1. White on black", "2. Black on white", "3. White on blue",
    "4. Cyan on blue",   "5. Green on black", "6. White on green"};
inline constexpr std::array<std::string_view, 2> kHighlightChoices{"1. Reverse video",
                                                                   "2. Intensity"};
inline constexpr std::array<std::string_view, 2> kYesNo{"1. Yes", "2. No"};
// Labels for the values of summaryValues, matched by position, so both must keep one order. With
// too few texts the array would still compile and end in empty labels.
inline constexpr std::array<std::string_view, 7> kSummaryItems{
    "Com Port", "Memory File", "Shell File", "Color Monitor", "Colors", "Highlight", "KBD Xmit"};
inline constexpr std::array<std::string_view, 3> kPerformChoices{
    "1. Perform the feature installation", "2. Redo the feature installation",
    "3. Abort the feature installation"};
inline constexpr std::array<std::string_view, 2> kWhichNameChoices{
    "1. Use the file name already installed", "2. Select a new file name"};
}  // namespace texts

}  // namespace installer
