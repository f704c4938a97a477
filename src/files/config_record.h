#pragma once
// The configuration record of "VARNMAIN.DEF": the installer's answers in 29 bytes of text.
// The record keeps its fields as raw text, trailing spaces included, so that a rewrite
// after a memory-file command gives back every other byte exactly as it was read; the
// values the control program works with are derived from it separately.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace files {

inline constexpr std::string_view kConfigFileName = "VARNMAIN.DEF";
inline constexpr std::size_t kConfigRecordLength = 29;

struct ConfigRecord {
  std::string serialPort;         // offset 0, 1: "1" or "2"
  std::string currentMemoryFile;  // offset 1, 8: base name, no extension
  std::string reserveMemoryFile;  // offset 9, 8: all spaces = no reserve file
  std::string shellProgram;       // offset 17, 8: all spaces = the command interpreter
  std::string backgroundColour;   // offset 25, 1: digit 0-7
  std::string foregroundColour;   // offset 26, 1: digit 0-7
  std::string highlightStyle;     // offset 27, 1: "1" reverse video, "2" intensity
  std::string keyboardTransmit;   // offset 28, 1: "1" locked out, "2" available

  bool operator==(const ConfigRecord&) const = default;
};

// Nothing unless bytes is exactly one record long.
std::optional<ConfigRecord> parseConfigRecord(std::string_view bytes);
// Exactly 29 bytes; each field cut or filled with spaces to its width.
std::string configRecordBytes(const ConfigRecord& record);

struct ColourPair {
  int foreground = 0;
  int background = 0;
  bool operator==(const ColourPair&) const = default;
};

// What the control program reads out of the record at start-up.
struct ConfigValues {
  char portDigit = ' ';  // as stored: the device is "com" followed by it
  int portNumber = 0;
  ColourPair normalColours;
  ColourPair emphasisColours;
  bool plainBlackAndWhite = false;  // white on black or black on white
  int highlightStyle = 0;           // 2 intensity; anything else reverse video
  std::string shellProgram;         // trailing spaces removed; empty = interpreter
  bool keyboardTransmitAllowed = false;
  std::string currentMemoryFile;  // base names, trailing spaces removed
  std::string reserveMemoryFile;  // empty = no reserve file
};

ConfigValues deriveConfigValues(const ConfigRecord& record);

// The six colour combinations the installer offers, in its order.
struct ColourScheme {
  std::string_view name;
  int foreground;
  int background;
};
extern const std::array<ColourScheme, 6> colourSchemes;

// The record the installer writes from its answers: no reserve file, and the scheme's
// background digit ahead of its foreground digit.
ConfigRecord installerConfigRecord(std::string_view port, std::string_view memoryFile,
                                   std::string_view shellProgram, const ColourScheme& scheme,
                                   std::string_view highlightStyle,
                                   std::string_view keyboardTransmit);

}  // namespace files
