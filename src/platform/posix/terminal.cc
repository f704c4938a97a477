/*
 * Keeps a curses screen in step with a Video or a FullScreen by drawing the cells that differ from
 * a remembered copy. The constructor asks terminfo, saves the terminal's modes and starts curses;
 * resized forgets what is shown, so that the next render draws everything. active_ and suspended_
 * guard the calls that reach curses. The variables at file level serve the exit and crash
 * handlers, which are plain functions with no object of their own.
 */
#include "platform/posix/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/posix/cp437.h"
#include "platform/posix/screen_diff.h"
#include "platform/posix/signal_relay.h"

// term.h names terminfo's numbers as macros; FullScreen's columns() is meant here.
#undef columns

namespace platform::posix {
namespace {

// The terminal as it was before curses, and the sequences that undo curses' modes: what
// a crash handler can still send without curses' help.
termios savedModes{};
// Stays false when stdin is not a terminal; the crash handler then leaves the modes alone instead
// of setting zeros.
bool haveSavedModes = false;
char resetSequence[256];
std::size_t resetLength = 0;
// Nonzero while curses holds the screen. The crash handler reads and writes it, hence a type that
// a signal cannot catch half written.
volatile std::sig_atomic_t cursesActive = 0;
Terminal* current = nullptr;

// Uses write and tcsetattr, which POSIX allows in a signal handler, where endwin is not allowed.
// Clearing the flag at the end makes a second call do nothing.
void emergencyRestore() {
  if (!cursesActive) return;
  if (resetLength > 0) {
    ssize_t ignored = ::write(STDOUT_FILENO, resetSequence, resetLength);
    (void)ignored;
  }
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  cursesActive = 0;
}

// exit() does not destroy local objects, so a Terminal still alive then is stopped here. The
// destructor clears the pointer, after which this does nothing.
void stopAtExit() {
  if (current) current->stop();
}

// Needs the terminal description that newterm loads. The strings are copied because a crash is no
// time to ask terminfo.
void captureResetSequence() {
  resetLength = 0;
  // In sending order: plain attributes, normal cursor, keypad mode off, and last the return from
  // the alternate screen.
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    char* s = tigetstr(const_cast<char*>(cap));
    // tigetstr gives null for a capability the terminal lacks and -1 for a name that is not a
    // string capability.
    if (!s || s == reinterpret_cast<char*>(-1)) continue;
    std::size_t n = std::strlen(s);
    // A sequence goes in whole or not at all, since half an escape sequence would garble the
    // terminal: with 250 bytes used, one of 10 does not fit in 256.
    if (resetLength + n > sizeof resetSequence) break;
    std::memcpy(resetSequence + resetLength, s, n);
    resetLength += n;
  }
}

// Application-keypad sequences of the numeric keypad that terminfo may not name.
struct KeypadSequence {
  const char* sequence;
  int code;
};
constexpr KeypadSequence kKeypadSequences[] = {
    {"\033Ox", keypad::kUp},     {"\033Or", keypad::kDown},   {"\033Ot", keypad::kLeft},
    {"\033Ov", keypad::kRight},  {"\033Ow", keypad::kHome},   {"\033Os", keypad::kPgDn},
    {"\033Oy", keypad::kPgUp},   {"\033Oq", keypad::kEnd},    {"\033Ou", keypad::kCentre},
    {"\033Op", keypad::kInsert}, {"\033On", keypad::kDelete}, {"\033OM", keypad::kEnter},
};

// How long curses waits after Esc for the rest of a key sequence. Its own default of a second
// would make a lone Esc feel stuck.
constexpr int kEscDelayMs = 25;

// Why the terminal named by TERM cannot show the screen, or nothing when it can. Asked of
// terminfo before curses starts, so that a refusal leaves the terminal untouched.
std::optional<std::string> unusableTerminal() {
  const char* term = std::getenv("TERM");
  if (!term || !*term)
    return "TERM is not set: set it to the terminal's type (xterm-256color, say)";
  const std::string named = std::string("TERM=") + term;
  int error = 0;
  // With a place for the error, setupterm returns; given null it would print a message and end the
  // program.
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    return named + " is a terminal type this system does not know (see toe -a)";
  }
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool placesCursor = cup && cup != reinterpret_cast<char*>(-1);
  // Frees the description loaded for this question; newterm loads its own. The cup pointer belongs
  // to it, so the answer is worked out first.
  del_curterm(cur_term);
  if (!placesCursor) {
    return named +
           " cannot place the cursor, which the full screen needs: use a terminal "
           "that can and set TERM to its type (xterm-256color, say)";
  }
  return std::nullopt;
}

}  // namespace

// The order matters: the locale comes before curses, which takes its character encoding from it,
// and the modes are saved before newterm changes them.
Terminal::Terminal() : pairs_(0, nullptr) {
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  haveSavedModes = tcgetattr(STDIN_FILENO, &savedModes) == 0;
  if (auto problem = unusableTerminal()) throw std::runtime_error(*problem);
  set_escdelay(kEscDelayMs);
  // newterm returns null on failure, where initscr would end the program.
  if (!newterm(nullptr, stdout, stdin)) {
    throw std::runtime_error(std::string("cannot use this terminal (TERM=") +
                             (std::getenv("TERM") ? std::getenv("TERM") : "") + ")");
  }
  active_ = true;
  current = this;
  captureResetSequence();
  // Set after the sequences are complete, so that the crash handler does not send a half-filled
  // buffer.
  cursesActive = 1;
  signals::setCrashRestore(emergencyRestore);
  // One registration serves the whole process, however many Terminals follow one another: the
  // handler looks up the current one.
  static bool atExitSet = false;
  if (!atExitSet) {
    std::atexit(stopAtExit);
    atExitSet = true;
  }

  cbreak();
  noecho();
  // Enter then arrives as a carriage return and is not turned into a newline, which keeps it apart
  // from Ctrl-J.
  nonl();
  intrflush(stdscr, FALSE);
  ::keypad(stdscr, TRUE);
  // Makes wget_wch return ERR at once when no key waits; readKey depends on it.
  nodelay(stdscr, TRUE);
  // Ctrl-S and Ctrl-Q are keys here, not flow control.
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) == 0) {
    t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
    // Records the modes with flow control off as the program's own, so that they come back after
    // curses leaves and returns.
    def_prog_mode();
  }
  // Keep terminfo's own names (KEY_A1, KEY_C3, ...); replace the codes handed out for
  // extended names (xterm's ka2, kb1, ...), which have no fixed meaning to decode.
  for (const auto& k : kKeypadSequences) {
    int existing = key_defined(k.sequence);
    // key_defined also gives -1 when the sequence is the start of a longer one; such a sequence is
    // left as it is.
    if (existing == 0 || existing > KEY_MAX) define_key(k.sequence, k.code);
  }
  if (has_colors() && start_color() == OK) {
    colours_ = COLORS >= 16 ? 16 : 8;
    // COLOR_PAIR has eight bits for the pair number in a chtype, so numbers from 0 to 255 are all
    // that drawCell can pass that way.
    int maxPairs = COLOR_PAIRS < 256 ? COLOR_PAIRS : 256;
    pairs_ = ColourPairs(
        maxPairs, [](short pair, short fg, short bg) { return init_pair(pair, fg, bg) == OK; });
  }
  curs_set(0);
  cursorShown_ = 0;
  resized();
}

Terminal::~Terminal() {
  stop();
  if (current == this) current = nullptr;
}

void Terminal::stop() {
  if (!active_) return;
  // A suspended terminal has had its endwin already. A second one could disturb whoever holds the
  // terminal now.
  if (!suspended_) endwin();
  active_ = false;
  suspended_ = false;
  // Cleared after endwin, so that a crash in the middle of it still restores the terminal.
  cursesActive = 0;
}

void Terminal::suspend() {
  if (!active_ || suspended_) return;
  def_prog_mode();
  endwin();
  suspended_ = true;
  cursesActive = 0;
}

void Terminal::resume() {
  if (!active_ || !suspended_) return;
  reset_prog_mode();
  suspended_ = false;
  cursesActive = 1;
  // The window may have changed while the child ran. suspended_ must be false by now, or checkSize
  // would return at once.
  checkSize();
  // Needed at an unchanged size too, because the child has written over the screen.
  resized();
}

void Terminal::resized() {
  tooSmall_ = LINES < kRows || COLS < kColumns;
  knownValid_ = false;
  // Matches neither 0 nor 1, so the next render sets the cursor whatever it should be.
  cursorShown_ = -1;
  // On curscr this makes the next refresh clear the terminal and repaint all of it.
  clearok(curscr, TRUE);
  erase();
  if (tooSmall_) showTooSmall();
}

void Terminal::showTooSmall() {
  attrset(A_NORMAL);
  mvaddnstr(0, 0, kTooSmall, COLS);
  curs_set(0);
  refresh();
}

void Terminal::checkSize() {
  if (!active_ || suspended_) return;
  winsize ws{};
  // A size of zero means that the system does not know it; the size curses has is kept.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
  if (ws.ws_row == LINES && ws.ws_col == COLS) return;
  // Unlike resizeterm, this puts no KEY_RESIZE in the input, so resized is called directly.
  resize_term(ws.ws_row, ws.ws_col);
  resized();
}

void Terminal::drawCell(int row, int column, const Cell& cell) {
  CellStyle style = styleFor(cell.attr, colours_);
  attr_t attrs = (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL) |
                 (style.underline ? A_UNDERLINE : A_NORMAL);
  short pair = 0;
  // Pair 0 is white on black already, which leaves room for every other combination.
  if (colours_ && !(style.foreground == COLOR_WHITE && style.background == COLOR_BLACK)) {
    pair = pairs_.pairFor(style.foreground, style.background);
  }
  if (utf8_) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.ch)), 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvadd_wch(row, column, &cc);
    return;
  }
  cp437::Fallback f = cp437::fallback(cell.ch);
  chtype ch = static_cast<unsigned char>(f.ascii);
  if (f.acs && acs_map[static_cast<unsigned char>(f.acs)]) ch = NCURSES_ACS(f.acs);
  mvaddch(row, column, ch | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
}

void Terminal::render(const Video& video) {
  if (!active_ || suspended_ || tooSmall_) return;
  if (knownValid_ && generation_ == video.generation()) return;
  const Page& page = video.shown();
  for (const CellRun& run : changedRuns(knownValid_ ? &known_ : nullptr, page)) {
    const auto& row = page[static_cast<std::size_t>(run.row)];
    for (int c = run.column; c < run.column + run.length; ++c) {
      drawCell(run.row, c, row[static_cast<std::size_t>(c)]);
    }
  }
  known_ = page;
  knownValid_ = true;
  generation_ = video.generation();
  int visible = video.cursorVisible() ? 1 : 0;
  // Comes after the drawing, which moves the curses cursor too. Video counts from 1 and curses
  // from 0: row 1, column 1 is move(0, 0).
  if (visible) move(video.cursorRow() - 1, video.cursorColumn() - 1);
  if (visible != cursorShown_) {
    curs_set(visible);
    cursorShown_ = visible;
  }
  refresh();
}

ScreenSize Terminal::size() const {
  if (!active_) return {};
  return {LINES, COLS};
}

// Only what changed is sent; columns and rows the terminal does not have are left out
// until the program has caught up with a resize.
void Terminal::render(const FullScreen& screen) {
  if (!active_ || suspended_ || tooSmall_) return;
  if (knownValid_ && generation_ == screen.generation()) return;
  const ScreenSize size = screen.size();
  const bool sameSize = knownValid_ && knownFullSize_ == size;
  // The old copy has another row length, so its cells no longer line up; it starts afresh and
  // every cell within the window is drawn.
  if (!sameSize) knownFull_.assign(static_cast<std::size_t>(size.rows * size.columns), Cell{});
  for (int r = 1; r <= size.rows && r <= LINES; ++r) {
    for (int c = 1; c <= size.columns && c <= COLS; ++c) {
      Cell cell = screen.cell(r, c);
      // Row by row from 0: with 100 columns, row 2 and column 3 are at 1 * 100 + 2 = 102.
      Cell& known = knownFull_[static_cast<std::size_t>((r - 1) * size.columns + (c - 1))];
      if (sameSize && known == cell) continue;
      drawCell(r - 1, c - 1, cell);
      known = cell;
    }
  }
  knownFullSize_ = size;
  knownValid_ = true;
  generation_ = screen.generation();
  if (cursorShown_ != 0) {
    curs_set(0);
    cursorShown_ = 0;
  }
  refresh();
}

std::optional<TerminalKey> Terminal::readKey() {
  if (!active_ || suspended_) return std::nullopt;
  for (;;) {
    wint_t wc = 0;
    int r = wget_wch(stdscr, &wc);
    if (r == ERR) return std::nullopt;
    // The return value tells keys from characters, because the numbers overlap: KEY_RESIZE is 410,
    // which is also the letter U+019A. TerminalKey carries the same distinction on.
    if (r == KEY_CODE_YES && wc == KEY_RESIZE) {
      resized();
      continue;
    }
    return TerminalKey{static_cast<int>(wc), r == KEY_CODE_YES};
  }
}

void Terminal::beep() {
  if (active_ && !suspended_) ::beep();
}

}  // namespace platform::posix
