/*
 * Answers one request line of the rigctld protocol from the radio state it is given. answerRequest
 * trims the line, finds the command in kCommands, takes off a leading VFO name, checks the
 * argument count and calls the handler, which returns an Outcome: values, an error code or a set.
 * A read is printed at once. A set comes back inside the Answer, and setReply adds the code to its
 * text once the result is known. applySet writes a set into a RadioState. Nothing is kept between
 * requests.
 */
#include "share/protocol.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "radio/frequency.h"

namespace share {
namespace {

// --- names ---

enum class Vfo { A, B, Memory, Current, Tx, None };

struct VfoName {
  const char* name;
  Vfo vfo;
};
// The word "None" maps to Vfo::Current and so is a valid name. Vfo::None is something else:
// parseVfo's result for a word that is not in this table.
constexpr VfoName kVfoNames[] = {
    {"VFOA", Vfo::A},      {"VFOB", Vfo::B},
    {"Main", Vfo::A},      {"Sub", Vfo::B},
    {"MainA", Vfo::A},     {"SubA", Vfo::B},
    {"MEM", Vfo::Memory},  {"currVFO", Vfo::Current},
    {"VFO", Vfo::Current}, {"RX", Vfo::Current},
    {"TX", Vfo::Tx},       {"None", Vfo::Current},  // what rigctl names when its user names none
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

Vfo parseVfo(std::string_view word) {
  for (const VfoName& v : kVfoNames)
    if (sameIgnoringCase(word, v.name)) return v.vfo;
  return Vfo::None;
}

// Hamlib's mode names against the radio's mode digits, with the usual passband of each.
struct ModeName {
  const char* name;
  int digit;
  int passband;
  unsigned bit;  // Hamlib's bit for the mode
};
// The digit is what RadioState and SetRequest carry; the name is what clients see. Both dumps walk
// this table, so its order is also the order of their mode lists.
constexpr ModeName kModes[] = {
    {"LSB", 1, 2400, 0x8},  {"USB", 2, 2400, 0x4}, {"CW", 3, 500, 0x2},
    {"FM", 4, 12000, 0x20}, {"AM", 5, 6000, 0x1},  {"RTTY", 6, 500, 0x10},
};

const ModeName* modeOfDigit(int digit) {
  for (const ModeName& m : kModes)
    if (m.digit == digit) return &m;
  return nullptr;
}

const ModeName* modeOfName(std::string_view name) {
  for (const ModeName& m : kModes)
    if (sameIgnoringCase(name, m.name)) return &m;
  // FSK is accepted as another name for digit 6, but a read answers with the table's name, RTTY.
  if (sameIgnoringCase(name, "FSK")) return modeOfDigit(6);
  return nullptr;
}

// --- the state, seen through a VFO ---

// The VFO the radio transmits on: the other one with split, else the one in use.
Source txSource(const RadioState& s) {
  // With a memory channel in use the split flag has no effect, and the answer is the memory
  // itself.
  if (s.split && s.source == Source::VfoA) return Source::VfoB;
  if (s.split && s.source == Source::VfoB) return Source::VfoA;
  return s.source;
}

// Turns a name into a real source by the state at this moment. Current takes the default branch,
// so a request that names no VFO acts on the one in use.
Source resolve(Vfo v, const RadioState& s) {
  switch (v) {
    case Vfo::A: return Source::VfoA;
    case Vfo::B: return Source::VfoB;
    case Vfo::Memory: return Source::Memory;
    case Vfo::Tx: return txSource(s);
    default: return s.source;
  }
}

std::int64_t frequencyOf(Source src, const RadioState& s) {
  switch (src) {
    case Source::VfoA: return s.vfoA;
    case Source::VfoB: return s.vfoB;
    default: return s.memoryFrequency;
  }
}

int modeOf(Source src, const RadioState& s) {
  switch (src) {
    case Source::VfoA: return s.modeA;
    case Source::VfoB: return s.modeB;
    default: return s.memoryMode;
  }
}

const char* vfoText(Source src) {
  switch (src) {
    case Source::VfoA: return "VFOA";
    case Source::VfoB: return "VFOB";
    default: return "MEM";
  }
}

// --- values typed by clients ---

// Decimal only: strtod would take "0x1000000" as hexadecimal.
std::optional<double> parseDecimal(std::string_view text) {
  if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The end pointer must reach the end of the text, which refuses "14.2MHz". Empty text needs its
  // own test, since there the end pointer already matches. isfinite refuses "inf" and "nan", which
  // strtod accepts.
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  // The bound keeps the later cast to a 64-bit integer within range.
  if (v < -1e12 || v > 1e12) return std::nullopt;
  return v;
}

// The radio tunes in 10 Hz steps: a set frequency is cut to the step below it, so that
// a client that sets f + 55 and reads it back learns the radio's resolution.
constexpr std::int64_t kTuningStep = 10;

std::optional<std::int64_t> parseHertz(std::string_view text) {
  auto v = parseDecimal(text);
  if (!v) return std::nullopt;
  // floor, not a cast, does the rounding: 14200055 / 10 = 1420005.5 becomes 1420005, then
  // 14200050. For a value such as -5 it gives -10, where a cast would give 0.
  return static_cast<std::int64_t>(std::floor(*v / kTuningStep)) * kTuningStep;
}

// Base 10 is fixed, so "010" is ten, and "0x10" is refused because the x is left over. A sign is
// accepted; a fraction is not.
std::optional<long> parseInteger(std::string_view text) {
  std::string s(text);
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

// The limits of the frequency the Freq command takes.
constexpr std::int64_t kLowestHertz = radio::kLowestHz;
constexpr std::int64_t kHighestHertz = radio::kHighestHz;

// --- one request ---

struct Request {
  Source vfo;  // resolved
  // The state is a reference and args are views into the request line, so a Request must not
  // outlive the answerRequest call that made it.
  const RadioState& state;
  std::vector<std::string_view> args;  // after the VFO
};

// What a handler gives back: values to print, or a code, or a set.
struct Outcome {
  int code = kOk;
  std::vector<std::string> values;
  // answerRequest looks at code first, then at set, and prints values and raw only when there is
  // neither an error nor a set.
  std::optional<SetRequest> set;
  std::string raw;  // printed as it stands (the dump)
};

Outcome fail(int code) { return Outcome{code, {}, {}, {}}; }
Outcome values(std::vector<std::string> v) { return Outcome{kOk, std::move(v), {}, {}}; }
Outcome setting(SetRequest r) { return Outcome{kOk, {}, r, {}}; }

using Handler = Outcome (*)(const Request&);

Outcome getFreq(const Request& r) { return values({std::to_string(frequencyOf(r.vfo, r.state))}); }

Outcome setFreq(const Request& r) {
  // A handler may index args without a check, because answerRequest calls it only with exactly
  // argCount of them. The handler `unavailable` is the exception, and it reads none.
  auto hz = parseHertz(r.args[0]);
  // The value has already been cut to the tuning step here, so the limits apply to the frequency
  // that would be sent, not to the one typed.
  if (!hz || *hz < kLowestHertz || *hz > kHighestHertz) return fail(kInvalid);
  return setting({SetRequest::Kind::Frequency, r.vfo, *hz});
}

std::vector<std::string> modeValues(int digit) {
  const ModeName* m = modeOfDigit(digit);
  // A digit outside the table still gives two values, so the reply keeps its number of lines.
  if (!m) return {"None", "0"};
  return {m->name, std::to_string(m->passband)};
}

Outcome getMode(const Request& r) { return values(modeValues(modeOf(r.vfo, r.state))); }

// Shared by set_mode and set_split_mode, which differ only in the target.
Outcome modeSet(Source target, std::string_view name, std::string_view passband) {
  const ModeName* m = modeOfName(name);
  // The passband is the filter's, which the radio chooses itself: checked, not sent.
  if (!m || !parseInteger(passband)) return fail(kInvalid);
  SetRequest set{SetRequest::Kind::Mode, target};
  set.mode = m->digit;
  return setting(set);
}

Outcome setMode(const Request& r) { return modeSet(r.vfo, r.args[0], r.args[1]); }

Outcome getVfo(const Request& r) { return values({vfoText(r.state.source)}); }

Outcome setVfo(const Request& r) {
  Vfo v = parseVfo(r.args[0]);
  if (v == Vfo::None) return fail(kInvalid);
  // "TX" becomes the transmitting VFO. "currVFO" becomes the source in use, which alreadySo then
  // answers with success and nothing to send.
  SetRequest set{SetRequest::Kind::Source, resolve(v, r.state)};
  return setting(set);
}

Outcome getPtt(const Request& r) { return values({r.state.transmitting ? "1" : "0"}); }

Outcome setPtt(const Request& r) {
  auto v = parseInteger(r.args[0]);
  if (!v || *v < 0 || *v > 3) return fail(kInvalid);  // 2 and 3: Hamlib's mic and data keying
  // This refuses 0 as well as 1 when keyboardTransmit is off. The value is checked first, so a
  // malformed one gets kInvalid either way.
  if (!r.state.keyboardTransmit) return fail(kRejected);
  SetRequest set{SetRequest::Kind::Transmit};
  set.on = *v != 0;
  return setting(set);
}

bool onVfo(const RadioState& s) { return s.source != Source::Memory; }

Outcome getSplit(const Request& r) {
  // With split off, the second value is the source in use.
  return values({r.state.split ? "1" : "0", vfoText(txSource(r.state))});
}

Outcome setSplit(const Request& r) {
  auto v = parseInteger(r.args[0]);
  Vfo tx = parseVfo(r.args[1]);
  if (!v || (*v != 0 && *v != 1) || tx == Vfo::None) return fail(kInvalid);
  // The radio splits only from a VFO, transmitting on the other one.
  if (!onVfo(r.state)) return fail(kUnavailable);
  // Just the words that mean A or B are compared. With VFOA in use, "S 1 VFOA" is unavailable,
  // while "S 1 VFOB" and "S 1 currVFO" go through. "S 0 VFOA" is accepted, since the name matters
  // only when split is turned on.
  bool namesTheVfoInUse = (tx == Vfo::A || tx == Vfo::B) && resolve(tx, r.state) == r.state.source;
  if (*v == 1 && namesTheVfoInUse) return fail(kUnavailable);
  SetRequest set{SetRequest::Kind::Split};
  set.on = *v == 1;
  return setting(set);
}

// The VFO a split transmit frequency or mode goes to: the one not in use.
std::optional<Source> otherVfo(const RadioState& s) {
  // Unlike txSource, this does not look at the split flag. The second VFO can therefore be set
  // before split is turned on, while the split reads go on answering for the VFO in use until
  // then.
  if (s.source == Source::VfoA) return Source::VfoB;
  if (s.source == Source::VfoB) return Source::VfoA;
  return std::nullopt;
}

Outcome getSplitFreq(const Request& r) {
  return values({std::to_string(frequencyOf(txSource(r.state), r.state))});
}

Outcome setSplitFreq(const Request& r) {
  auto other = otherVfo(r.state);
  // From a memory channel there is no other VFO, so the request is unavailable before its value is
  // even read.
  if (!other) return fail(kUnavailable);
  auto hz = parseHertz(r.args[0]);
  if (!hz || *hz < kLowestHertz || *hz > kHighestHertz) return fail(kInvalid);
  return setting({SetRequest::Kind::Frequency, *other, *hz});
}

Outcome getSplitMode(const Request& r) {
  return values(modeValues(modeOf(txSource(r.state), r.state)));
}

Outcome setSplitMode(const Request& r) {
  auto other = otherVfo(r.state);
  if (!other) return fail(kUnavailable);
  return modeSet(*other, r.args[0], r.args[1]);
}

Outcome getRit(const Request& r) {
  // RIT and XIT share one offset in the state. The flag decides whether it is reported, so RIT
  // reads 0 while off even when an offset is stored.
  return values({std::to_string(r.state.rit ? r.state.offset : 0)});
}
Outcome getXit(const Request& r) {
  return values({std::to_string(r.state.xit ? r.state.offset : 0)});
}

// One body for both offsets. Zero is a valid value, and it means off to alreadySo and applySet.
Outcome offsetSet(const Request& r, SetRequest::Kind kind) {
  auto v = parseInteger(r.args[0]);
  if (!v || std::labs(*v) > r.state.offsetLimit) return fail(kInvalid);
  SetRequest set{kind};
  set.hertz = *v;
  return setting(set);
}

Outcome setRit(const Request& r) { return offsetSet(r, SetRequest::Kind::Rit); }
Outcome setXit(const Request& r) { return offsetSet(r, SetRequest::Kind::Xit); }

Outcome getMem(const Request& r) { return values({std::to_string(r.state.memoryChannel)}); }

Outcome setMem(const Request& r) {
  auto v = parseInteger(r.args[0]);
  // Channels run from 0 to 39.
  if (!v || *v < 0 || *v > 39) return fail(kInvalid);
  SetRequest set{SetRequest::Kind::Channel};
  set.channel = static_cast<int>(*v);
  return setting(set);
}

Outcome getPowerstat(const Request&) { return values({"1"}); }
Outcome getLockMode(const Request&) { return values({"0"}); }
// answerRequest compares handlers with this function's address, so that an unsupported command
// gets kUnavailable however many arguments came with it.
Outcome unavailable(const Request&) { return fail(kUnavailable); }

// Hamlib's mode bits and VFO bits, for the dump.
constexpr unsigned kAllModes = 0x3f;                // AM CW USB LSB RTTY FM
// The value is 0x10000003: bits 0 and 1 for the two VFOs and bit 28 for the memory.
constexpr unsigned kVfos = 0x1 | 0x2 | (1u << 28);  // VFOA VFOB MEM

// The amateur bands the radio transmits on.
constexpr std::array<std::array<std::int64_t, 2>, 9> kTxBands{{
    {1'800'000, 2'000'000},
    {3'500'000, 4'000'000},
    {7'000'000, 7'300'000},
    {10'100'000, 10'150'000},
    {14'000'000, 14'350'000},
    {18'068'000, 18'168'000},
    {21'000'000, 21'450'000},
    {24'890'000, 24'990'000},
    {28'000'000, 29'700'000},
}};

// Eight hexadecimal digits with the prefix and the final NUL take 11 characters, which fits the
// buffer.
std::string hex(unsigned v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%x", v);
  return buffer;
}

Outcome dumpState(const Request& r) {
  // A client reads this dump by position, so the order of the lines and the number of fields on
  // each must stay as they are.
  std::string d = "1\n2\n0\n";  // protocol version, model (NET rigctl), ITU region
  // The receive range: one line, then a line of seven zeros that ends the list. The transmit
  // ranges below have the same shape and the same end.
  d += std::to_string(kLowestHertz) + " " + std::to_string(kHighestHertz) + " " + hex(kAllModes) +
       " -1 -1 " + hex(kVfos) + " 0x1\n0 0 0 0 0 0 0\n";
  for (const auto& band : kTxBands)
    d += std::to_string(band[0]) + " " + std::to_string(band[1]) + " " + hex(kAllModes) +
         " 5000 100000 " + hex(kVfos) + " 0x1\n";
  d += "0 0 0 0 0 0 0\n";
  // The 10 repeats kTuningStep and has to change with it. "0 0" ends the list of steps, as it does
  // the list of filters after the modes.
  d += hex(kAllModes) + " 10\n0 0\n";  // one tuning step: 10 Hz
  for (const ModeName& m : kModes) d += hex(m.bit) + " " + std::to_string(m.passband) + "\n";
  d += "0 0\n";
  std::string limit = std::to_string(r.state.offsetLimit);
  d += limit + "\n" + limit + "\n0\n0\n\n\n";  // RIT, XIT, IF shift, announces, preamp, attenuator
  d += "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n";       // functions, levels, parameters: none
  d += "vfo_ops=0x0\nptt_type=0x1\ntargetable_vfo=0x3\nhas_set_vfo=1\nhas_get_vfo=1\n"
       "has_set_freq=1\nhas_get_freq=1\nhas_set_conf=0\nhas_get_conf=0\nhas_power2mW=0\n"
       "has_mW2power=0\ntimeout=1000\nrig_model=2\ndone\n";
  Outcome o;
  // The dump goes in raw because its lines carry no labels and must keep their newlines whatever
  // separator the request chose.
  o.raw = d;
  return o;
}

// In the extended form this reply has neither a header nor a code. answerRequest and readAnswer
// both recognise it by this function's address.
Outcome chkVfo(const Request&) { return values({"1"}); }

Outcome getVfoInfo(const Request& r) {
  // The values must come in the order of the labels in the command's table row: Freq, Mode, Width,
  // Split, SatMode.
  std::vector<std::string> v = {std::to_string(frequencyOf(r.vfo, r.state))};
  for (std::string& m : modeValues(modeOf(r.vfo, r.state))) v.push_back(std::move(m));
  v.push_back(r.state.split ? "1" : "0");
  v.push_back("0");  // no satellite mode
  return values(v);
}

Outcome getInfo(const Request&) { return values({"Varnel varnmain, TS-940S"}); }

// What the dump says this server can do, in the order and words of Hamlib's caps dump;
// an operation is served when its command here does more than answer "unavailable".
struct Capability {
  const char* name;
  bool served;
};
// Nothing ties these rows to kCommands. A command that gains or loses a real handler needs its row
// changed here by hand.
constexpr Capability kCapabilities[] = {
    {"set Conf", false},
    {"get Conf", false},
    {"set Frequency", true},
    {"get Frequency", true},
    {"set Mode", true},
    {"get Mode", true},
    {"set VFO", true},
    {"get VFO", true},
    {"set PTT", true},
    {"get PTT", true},
    {"get DCD", false},
    {"set Repeater Duplex", false},
    {"get Repeater Duplex", false},
    {"set Repeater Offset", false},
    {"get Repeater Offset", false},
    {"set Split Freq", true},
    {"get Split Freq", true},
    {"set Split Mode", true},
    {"get Split Mode", true},
    {"set Split VFO", true},
    {"get Split VFO", true},
    {"set Tuning Step", false},
    {"get Tuning Step", false},
    {"set RIT", true},
    {"get RIT", true},
    {"set XIT", true},
    {"get XIT", true},
    {"set CTCSS", false},
    {"get CTCSS", false},
    {"set DCS", false},
    {"get DCS", false},
    {"set CTCSS Squelch", false},
    {"get CTCSS Squelch", false},
    {"set DCS Squelch", false},
    {"get DCS Squelch", false},
    {"set Power Stat", false},
    {"get Power Stat", true},
    {"Reset", false},
    {"get Ant", false},
    {"set Ant", false},
    {"set Transceive", false},
    {"get Transceive", false},
    {"set Func", false},
    {"get Func", false},
    {"set Level", false},
    {"get Level", false},
    {"set Param", false},
    {"get Param", false},
    {"send DTMF", false},
    {"recv DTMF", false},
    {"send Morse", false},
    {"send Voice", false},
    {"decode Events", false},
    {"set Bank", false},
    {"set Mem", true},
    {"get Mem", true},
    {"set Channel", false},
    {"get Channel", false},
    {"ctl Mem/VFO", false},
    {"Scan", false},
    {"get Info", true},
    {"get power2mW", false},
    {"get mW2power", false},
};

std::string kilohertz(int hertz) {
  char buffer[16];
  // For example, 9990 gives "9.990kHz". The longest result for a 32-bit int, "-2147483.648kHz",
  // has 15 characters and just fits with its NUL.
  std::snprintf(buffer, sizeof buffer, "%.3fkHz", hertz / 1000.0);
  return buffer;
}

Outcome dumpCaps(const Request& r) {
  std::string offset = kilohertz(r.state.offsetLimit);
  std::string d =
      "Caps dump for model: 2\nModel name:\tTS-940S\nMfg name:\tVarnel\nBackend status:\tStable\n"
      "Rig type:\tTransceiver\n";
  d += std::string("PTT type:\t") + (r.state.keyboardTransmit ? "Rig capable" : "None") + "\n";
  d += "Has targetable VFO: Y\nMax RIT: -" + offset + "/+" + offset + "\nMax XIT: -" + offset +
       "/+" + offset + "\n";
  d += "Mode list:";
  for (const ModeName& m : kModes) d += std::string(" ") + m.name;
  d += " \nVFO list: VFOA VFOB MEM \n";
  for (const Capability& c : kCapabilities) {
    // set PTT is the one row that also depends on the state, so it is picked out by name. The text
    // here must match the row's exactly.
    bool served = c.served && (std::string_view(c.name) != "set PTT" || r.state.keyboardTransmit);
    d += std::string("Can ") + c.name + ":\t" + (served ? "Y" : "N") + "\n";
  }
  d += "\nOverall backend warnings: 0\n";
  Outcome o;
  o.raw = d;
  return o;
}

// --- the command table ---

enum Flags : unsigned {
  kTakesVfo = 1,    // may name a VFO first
  kRead = 2,        // answers with values (no "RPRT 0" in the short form)
  kAlwaysCode = 4,  // ends with "RPRT 0" in the short form too, as rigctld's dump_caps does
};

struct Command {
  char letter;  // 0: long name only
  const char* name;
  unsigned flags;
  int argCount;
  Handler handler;
  // Places without a label are null, and readAnswer prints such a value bare.
  std::array<const char*, 5> labels;  // of the values, for the extended form
};

// Both lookups return the first match, so a letter or name must not appear twice. The letters q
// and Q are not free either: isQuit takes them before the table is searched. Rows with the handler
// `unavailable` have an argCount of 0, which also keeps their arguments out of the extended
// header.
constexpr Command kCommands[] = {
    {'f', "get_freq", kTakesVfo | kRead, 0, getFreq, {"Frequency"}},
    {'F', "set_freq", kTakesVfo, 1, setFreq, {}},
    {'m', "get_mode", kTakesVfo | kRead, 0, getMode, {"Mode", "Passband"}},
    {'M', "set_mode", kTakesVfo, 2, setMode, {}},
    {'v', "get_vfo", kRead, 0, getVfo, {"VFO"}},
    {'V', "set_vfo", 0, 1, setVfo, {}},
    {'t', "get_ptt", kTakesVfo | kRead, 0, getPtt, {"PTT"}},
    {'T', "set_ptt", kTakesVfo, 1, setPtt, {}},
    {'s', "get_split_vfo", kTakesVfo | kRead, 0, getSplit, {"Split", "TX VFO"}},
    {'S', "set_split_vfo", kTakesVfo, 2, setSplit, {}},
    {'i', "get_split_freq", kTakesVfo | kRead, 0, getSplitFreq, {"TX Frequency"}},
    {'I', "set_split_freq", kTakesVfo, 1, setSplitFreq, {}},
    {'x', "get_split_mode", kTakesVfo | kRead, 0, getSplitMode, {"TX Mode", "TX Passband"}},
    {'X', "set_split_mode", kTakesVfo, 2, setSplitMode, {}},
    {'j', "get_rit", kTakesVfo | kRead, 0, getRit, {"RIT"}},
    {'J', "set_rit", kTakesVfo, 1, setRit, {}},
    {'z', "get_xit", kTakesVfo | kRead, 0, getXit, {"XIT"}},
    {'Z', "set_xit", kTakesVfo, 1, setXit, {}},
    {'e', "get_mem", kTakesVfo | kRead, 0, getMem, {"Memory#"}},
    {'E', "set_mem", kTakesVfo, 1, setMem, {}},
    {0, "get_powerstat", kRead, 0, getPowerstat, {"Power Status"}},
    {0, "get_lock_mode", kRead, 0, getLockMode, {"Locked"}},
    {0, "dump_state", kRead, 0, dumpState, {}},
    {0, "chk_vfo", kRead, 0, chkVfo, {"ChkVFO"}},
    {0,
     "get_vfo_info",
     kTakesVfo | kRead,
     0,
     getVfoInfo,
     {"Freq", "Mode", "Width", "Split", "SatMode"}},
    {'_', "get_info", kRead, 0, getInfo, {"Info"}},
    {'1', "dump_caps", kRead | kAlwaysCode, 0, dumpCaps, {}},
    // Hamlib's commands that this radio has no function key for.
    {'L', "set_level", kTakesVfo, 0, unavailable, {}},
    {'l', "get_level", kTakesVfo, 0, unavailable, {}},
    {'U', "set_func", kTakesVfo, 0, unavailable, {}},
    {'u', "get_func", kTakesVfo, 0, unavailable, {}},
    {'P', "set_parm", 0, 0, unavailable, {}},
    {'p', "get_parm", 0, 0, unavailable, {}},
    {'G', "vfo_op", kTakesVfo, 0, unavailable, {}},
    {'g', "scan", kTakesVfo, 0, unavailable, {}},
    {'R', "set_rptr_shift", kTakesVfo, 0, unavailable, {}},
    {'r', "get_rptr_shift", kTakesVfo, 0, unavailable, {}},
    {'O', "set_rptr_offs", kTakesVfo, 0, unavailable, {}},
    {'o', "get_rptr_offs", kTakesVfo, 0, unavailable, {}},
    {'C', "set_ctcss_tone", kTakesVfo, 0, unavailable, {}},
    {'c', "get_ctcss_tone", kTakesVfo, 0, unavailable, {}},
    {'D', "set_dcs_code", kTakesVfo, 0, unavailable, {}},
    {'d', "get_dcs_code", kTakesVfo, 0, unavailable, {}},
    {'N', "set_ts", kTakesVfo, 0, unavailable, {}},
    {'n', "get_ts", kTakesVfo, 0, unavailable, {}},
    {'K', "set_split_freq_mode", kTakesVfo, 0, unavailable, {}},
    {'k', "get_split_freq_mode", kTakesVfo, 0, unavailable, {}},
    {'H', "set_channel", 0, 0, unavailable, {}},
    {'h', "get_channel", 0, 0, unavailable, {}},
    {'B', "set_bank", kTakesVfo, 0, unavailable, {}},
    {'Y', "set_ant", kTakesVfo, 0, unavailable, {}},
    {'y', "get_ant", kTakesVfo, 0, unavailable, {}},
    {'A', "set_trn", 0, 0, unavailable, {}},
    {'a', "get_trn", 0, 0, unavailable, {}},
    {'b', "send_morse", kTakesVfo, 0, unavailable, {}},
    {'w', "send_cmd", 0, 0, unavailable, {}},
    {'W', "send_cmd_rx", 0, 0, unavailable, {}},
    {'3', "dump_conf", 0, 0, unavailable, {}},
    {0, "set_powerstat", 0, 0, unavailable, {}},
    {0, "set_lock_mode", 0, 0, unavailable, {}},
    {0, "get_dcd", kTakesVfo, 0, unavailable, {}},
    {0, "get_rig_info", 0, 0, unavailable, {}},
    {0, "get_vfo_list", 0, 0, unavailable, {}},
    {0, "get_modes", 0, 0, unavailable, {}},
    {0, "set_vfo_opt", 0, 0, unavailable, {}},
};

const Command* findLetter(char c) {
  if (c == 0) return nullptr;  // the long-name-only commands have no letter, not a NUL one
  for (const Command& cmd : kCommands)
    if (cmd.letter == c) return &cmd;
  return nullptr;
}

const Command* findName(std::string_view name) {
  for (const Command& cmd : kCommands)
    if (name == cmd.name) return &cmd;
  return nullptr;
}

// The words are views into the text, so they are valid only as long as it is. Runs of blanks give
// no empty words.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

std::string rprt(int code) { return "RPRT " + std::to_string(code) + "\n"; }

Answer reply(std::string text) {
  Answer a;
  a.text = std::move(text);
  return a;
}

// Whether the radio already has what the set asks for: then nothing need be sent.
bool alreadySo(const SetRequest& set, const RadioState& s) {
  using Kind = SetRequest::Kind;
  // The value compared is the one to be sent: a frequency already cut to the step, a mode as its
  // digit.
  switch (set.kind) {
    case Kind::Frequency: return frequencyOf(set.target, s) == set.hertz;
    case Kind::Mode: return modeOf(set.target, s) == set.mode;
    case Kind::Source: return set.target == s.source;
    case Kind::Transmit: return set.on == s.transmitting;
    case Kind::Split: return set.on == s.split;
    // "J 0" is already so whenever RIT is off, whatever offset is stored. "J 120" is already so
    // only with RIT on and the offset at 120.
    case Kind::Rit: return s.rit == (set.hertz != 0) && (set.hertz == 0 || s.offset == set.hertz);
    case Kind::Xit: return s.xit == (set.hertz != 0) && (set.hertz == 0 || s.offset == set.hertz);
    // The right channel number is not enough: from a VFO the set must still go out to move the
    // radio to the memory.
    case Kind::Channel: return s.source == Source::Memory && s.memoryChannel == set.channel;
  }
  return false;
}

// A transmission is not retuned under the operator: frequency, mode, VFO and split wait
// for receive, and the operator's own transmission is theirs to end.
bool refusedWhileTransmitting(const SetRequest& set, const RadioState& s) {
  using Kind = SetRequest::Kind;
  if (set.kind == Kind::Transmit) return s.keyboardKeyed && !set.on;
  // RIT and XIT are left out of the list, so the offset can be changed during a transmission.
  bool retunes = set.kind == Kind::Frequency || set.kind == Kind::Mode ||
                 set.kind == Kind::Source || set.kind == Kind::Split || set.kind == Kind::Channel;
  return retunes && s.transmitting;
}

// The characters that begin an extended request, and what ends each record of its reply.
char separatorOf(char c) {
  // 0 means the short form, and callers test for it to tell the two forms apart.
  switch (c) {
    case '+': return '\n';
    case ';':
    case '|':
    case ',': return c;
    default: return 0;
  }
}

// The request without its line ending and leading blanks.
std::string_view trimmedRequest(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  std::size_t first = 0;
  while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first]))) ++first;
  line.remove_prefix(first);
  return line;
}

bool isQuit(std::string_view line) {
  // The line must not be empty. A letter directly after the q makes it something else: "quit" is
  // looked up in the table and answered as not implemented.
  return (line[0] == 'q' || line[0] == 'Q') &&
         (line.size() == 1 || std::isspace(static_cast<unsigned char>(line[1])));
}

// The command a request names, by its letter or by "\name", and what follows the name.
struct NamedCommand {
  const Command* command = nullptr;
  std::string_view rest;
};

NamedCommand namedCommandOf(std::string_view line) {
  // A letter needs no blank after it: "F14200000" leaves "14200000" as the rest, the same argument
  // as in "F 14200000". The line must not be empty here either.
  if (line[0] != '\\') return {findLetter(line[0]), line.substr(1)};
  std::size_t end = 1;
  while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
  return {findName(line.substr(1, end - 1)), line.substr(end)};
}

// A first argument naming a VFO is the command's VFO, or dropped when the command takes
// none and has an argument too many: a client in VFO mode names one where none is taken.
struct VfoArgument {
  Vfo vfo = Vfo::Current;
  bool named = false;
};

VfoArgument takeVfoArgument(const Command& command, std::vector<std::string_view>& args) {
  // Without a VFO name the default stands, which is the current VFO, not named.
  if (args.empty() || parseVfo(args[0]) == Vfo::None) return {};
  if (command.flags & kTakesVfo) {
    VfoArgument taken{parseVfo(args[0]), true};
    args.erase(args.begin());
    return taken;
  }
  // For set_vfo the VFO name is itself the argument: "V VFOB" keeps its one word, while "V VFOA
  // VFOB" drops the first. A dropped name does not count as named.
  if (args.size() > static_cast<std::size_t>(command.argCount)) args.erase(args.begin());
  return {};
}

// As a server in VFO mode echoes the request: name, VFO, then the arguments.
std::string extendedHeader(const Command& command, std::string_view vfoWord,
                           const std::vector<std::string_view>& args, char separator) {
  std::string header = std::string(command.name) + ":";
  if (command.flags & kTakesVfo) header.append(" ").append(vfoWord);
  // Bounded by both counts, as the header is made before the count is checked: missing arguments
  // are not read and extra ones not echoed. "+M USB 2400" gives "set_mode: currVFO,USB 2400".
  for (std::size_t i = 0; i < args.size() && i < static_cast<std::size_t>(command.argCount); ++i)
    header.append(i == 0 ? "," : " ").append(args[i]);
  header += separator;
  return header;
}

// A read's values, labelled in the extended form, and the code where one is answered.
std::string readAnswer(const Command& command, const Outcome& outcome, std::string text,
                       char separator) {
  const bool extended = separator != 0;
  // With "+f" the value prints as "Frequency: 14200000" and a newline, with ";f" the newline
  // becomes ";", and with "f" it is the bare number on its line. A dump has no values here, as its
  // text came in with the header.
  for (std::size_t i = 0; i < outcome.values.size(); ++i) {
    const char* label = i < command.labels.size() ? command.labels[i] : nullptr;
    if (extended && label) text += std::string(label) + ": ";
    text += outcome.values[i] + (extended ? separator : '\n');
  }
  // In the short form a read ends with its values and no code, except where kAlwaysCode asks for
  // one. In the extended form the code closes every reply but chk_vfo's.
  bool answersCode = extended ? command.handler != chkVfo
                              : !(command.flags & kRead) || (command.flags & kAlwaysCode);
  if (answersCode) text += rprt(kOk);
  return text;
}

}  // namespace

Answer answerRequest(std::string_view line, const RadioState& state) {
  line = trimmedRequest(line);
  // Blank lines and comments get an empty Answer: no text at all, not even a code.
  if (line.empty() || line[0] == '#') return Answer{};

  const char separator = separatorOf(line[0]);
  const bool extended = separator != 0;
  if (extended) line.remove_prefix(1);
  // The separator may have been the whole line. The calls below read line[0], so this test has to
  // come before them.
  if (line.empty()) return reply(rprt(kInvalid));
  if (isQuit(line)) return Answer{rprt(kOk), std::nullopt, true};

  const auto [command, rest] = namedCommandOf(line);
  if (!command) return reply(rprt(kNotImplemented));

  std::vector<std::string_view> args = words(rest);
  // This removes the VFO word from args, so it must run before the header is made and the
  // arguments are counted.
  const VfoArgument vfo = takeVfoArgument(*command, args);
  const std::size_t argCount = static_cast<std::size_t>(command->argCount);

  std::string header;
  // The VFO word is gone from args by now, so the header takes it from the rest again, spelled as
  // the client typed it.
  if (extended && command->handler != chkVfo)
    header = extendedHeader(*command, vfo.named ? words(rest)[0] : "currVFO", args, separator);
  if (args.size() < argCount) return reply(header + rprt(kInvalid));
  if (args.size() > argCount && command->handler != unavailable)
    return reply(header + rprt(kInvalid));

  Request request{resolve(vfo.vfo, state), state, args};
  Outcome outcome = command->handler(request);
  if (outcome.code != kOk) return reply(header + rprt(outcome.code));
  if (outcome.set) {
    // Tested before the refusal, so a client that sets the present frequency during a transmission
    // gets success, not a rejection.
    if (alreadySo(*outcome.set, state)) return reply(header + rprt(kOk));
    if (refusedWhileTransmitting(*outcome.set, state)) return reply(header + rprt(kRejected));
    // The text holds just the header, which is empty in the short form. The code is left out
    // because the set has not been carried out yet.
    return Answer{header, outcome.set, false};
  }
  return reply(readAnswer(*command, outcome, header + outcome.raw, separator));
}

void applySet(RadioState& s, const SetRequest& set) {
  using Kind = SetRequest::Kind;
  // Turning one off leaves the stored offset alone. Turning one on overwrites the offset they
  // share: with RIT on at 120, setting XIT to 200 moves RIT to 200 too.
  auto offsetTo = [&s](bool& on, std::int64_t hertz) {
    on = hertz != 0;
    if (on) s.offset = static_cast<int>(hertz);
  };
  switch (set.kind) {
    case Kind::Frequency:
      (set.target == Source::VfoA   ? s.vfoA
       : set.target == Source::VfoB ? s.vfoB
                                    : s.memoryFrequency) = set.hertz;
      break;
    case Kind::Mode:
      (set.target == Source::VfoA   ? s.modeA
       : set.target == Source::VfoB ? s.modeB
                                    : s.memoryMode) = set.mode;
      break;
    case Kind::Source: s.source = set.target; break;
    case Kind::Transmit: s.transmitting = set.on; break;
    case Kind::Split: s.split = set.on; break;
    case Kind::Rit: offsetTo(s.rit, set.hertz); break;
    case Kind::Xit: offsetTo(s.xit, set.hertz); break;
    case Kind::Channel:
      // Choosing a channel also leaves the VFO, which matches what alreadySo expects of a finished
      // channel set.
      s.source = Source::Memory;
      s.memoryChannel = set.channel;
      break;
  }
}

// Completes the Answer of a set: the header kept from the request, then the code of the result.
std::string setReply(const Answer& answer, int code) { return answer.text + rprt(code); }

}  // namespace share
