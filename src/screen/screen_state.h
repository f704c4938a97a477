#pragma once
// The drawing state kept for the whole run: the colour pairs, the display mode, the last
// bar readings and the memory entries to show. The program context holds one. What the
// screen layer cannot reach itself (the timer, the status display's remembered texts,
// whether a reserve file is open) comes in as hooks that the program context gives when
// it is built; the screen's own tests leave them empty, and an empty hook does nothing
// (or answers false).

#include <array>
#include <functional>
#include <string>

namespace screen {

inline constexpr int kMemoryCount = 40;

// The colour choices of the configuration, already decoded (the configuration reader
// works them out): normal pair, highlight style, plain black-and-white scheme.
struct ColourScheme {
  int normalFg = 7;
  int normalBg = 0;
  bool reverseStyle = true;  // false: intensity
  bool plain = false;        // no second page: every step is drawn where it is seen
};

struct ColourPair {
  int fg = 7;
  int bg = 0;
  bool operator==(const ColourPair&) const = default;
};

struct BoxRect {
  int top = 1;
  int bottom = 25;
  int left = 1;
  int right = 80;
  bool operator==(const BoxRect&) const = default;
};

// One memory set as it is shown: per channel the 17-character full text (operating
// screen) and the 15-character compact text (memory-files screen). The memory sets own
// these; the screen only reads them.
struct MemoryEntryTexts {
  std::array<std::string, kMemoryCount> full;
  std::array<std::string, kMemoryCount> compact;
};

enum class DisplayMode { Operating, MemoryFiles };
// Which memory set and file an operation works on.
enum class Side { Current, Reserve };

struct ScreenState {
  // Colours: fixed after start-up except `current`.
  ColourPair normal;
  ColourPair emphasis{0, 7};
  ColourPair current;
  bool reverseStyle = true;
  bool plain = false;

  DisplayMode displayMode = DisplayMode::Operating;

  // The last readings drawn as bars, so that a full redraw shows them again. drawVbtBar
  // and drawSlopeBars record what they draw.
  int vbtSetting = 0;
  int slopeLow = 0;
  int slopeHigh = 0;

  // The transceiver's current memory channel, 0 to 39; anything else highlights nothing.
  int memoryChannel = 0;

  // The two sets to show; a missing set draws nothing.
  const MemoryEntryTexts* currentSet = nullptr;
  const MemoryEntryTexts* reserveSet = nullptr;

  // True while a reserve memory file is open (its name is not empty).
  std::function<bool()> reserveFileOpen;
  // Switches the timer event off before the memory table is drawn.
  std::function<void()> stopTimer;
  // Makes the status display forget its remembered date and file-name texts, so that its
  // next refresh writes them into the memory-files screen.
  std::function<void()> forgetFilesScreenTexts;
};

// Sets the normal and emphasis pairs, the style and the plain flag from the scheme; the
// emphasis pair is the foreground + 8 on the same background under intensity, the
// background on the foreground under reverse video. The current pair becomes the normal
// pair.
void applyColourScheme(ScreenState& state, const ColourScheme& scheme);

}  // namespace screen
