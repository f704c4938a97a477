/*
 * Builds the state the simulated radio starts with and derives from its identity the reply digits,
 * the channel form and the offset limit. powerOnState copies the preset table entry by entry, so a
 * row's position in the table is its channel number. No state is kept here: a call returns a fresh
 * RadioState by value.
 */
#include "sim/ts940_state.h"

namespace sim {

namespace {

struct Preset {
  std::int64_t hz;
  int mode;
  bool lockout;
};

// A station's memories across 160 m to 10 m, some broadcast and time signals, a few
// empty channels and some locked out of the scan. Modes: 1 LSB, 2 USB, 3 CW, 4 FM,
// 5 AM, 6 FSK.
constexpr std::array<Preset, kChannels> kPresets{{
    {1840000, 1, false},  {1815000, 3, false},  {3525000, 3, false},  {3790000, 1, false},
    {7030000, 3, false},  {7075000, 1, false},  {7040000, 6, false},  {10110000, 3, false},
    {10140000, 6, true},  {14025000, 3, false}, {14080000, 6, false}, {14195000, 2, false},
    {14230000, 2, false}, {14300000, 2, true},  {18075000, 3, false}, {18130000, 2, false},
    {21040000, 3, false}, {21300000, 2, false}, {24900000, 3, false}, {24950000, 2, false},
    {28050000, 3, false}, {28400000, 2, false}, {29000000, 5, false}, {29600000, 4, false},
    {5000000, 5, true},   {10000000, 5, false}, {15000000, 5, false}, {9580000, 5, false},
    {6070000, 5, true},   {3885000, 5, false},  {0, 0, false},        {0, 0, false},
    {7200000, 1, false},  {14070000, 6, false}, {21080000, 6, true},  {28120000, 6, false},
    {29520000, 4, true},  {0, 0, false},        {0, 0, false},        {0, 0, false},
}};

}  // namespace

std::string identityDigits(Identity identity) {
  switch (identity) {
    case Identity::id004: return "004";
    case Identity::id001: return "001";
    // id003 breaks out to the last return, which also covers a value outside the three
    // enumerators.
    case Identity::id003: break;
  }
  return "003";
}

bool bankedChannels(Identity identity) { return identity == Identity::id003; }

int offsetLimit(Identity identity) { return bankedChannels(identity) ? 9990 : 1280; }

RadioState powerOnState(Identity identity) {
  RadioState s;
  s.identity = identity;
  s.vfoHz = {14250000, 7050000};
  s.vfoMode = {2, 1};
  // Entry 12, 14230000 Hz in mode 2, becomes channel 12. The command and panel tests expect
  // certain presets, among them channels 0, 12, 13, 25 and 39.
  for (int n = 0; n < kChannels; ++n) {
    const Preset& p = kPresets[static_cast<std::size_t>(n)];
    s.memories[static_cast<std::size_t>(n)] = {p.hz, p.mode, p.lockout};
  }
  return s;
}

}  // namespace sim
