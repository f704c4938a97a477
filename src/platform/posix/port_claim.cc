/*
 * Takes and gives up exclusive use of an open port, and finds out which process has it when that
 * fails. claimPort and releasePort work on a descriptor, while portHolder starts from a device
 * path. It searches /proc/locks through flockHolderIn first, then falls back to UUCP lock files,
 * whose pid counts only if that process is alive.
 */
#include "platform/posix/port_claim.h"

#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform::posix {
namespace {

// Runs of blanks count as one separator, as the columns of /proc/locks are padded. The words are
// views into line and must not outlive its text.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// True only if the whole text is a number: "12x" and an empty text both fail, as does a value too
// large for T.
template <typename T>
bool numberOf(std::string_view text, T& value, int base = 10) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && end == text.data() + text.size();
}

// Reads to the end instead of asking for a size, which /proc reports as 0. A file that cannot be
// opened gives an empty text.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs to
// another user. Pids of 0 and below are ruled out first, because kill takes them as process
// groups.
bool running(long pid) {
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The pid of a UUCP lock file: ten characters of ASCII, or a binary int from older tools.
std::optional<long> lockFilePid(const std::string& text) {
  long pid = 0;
  std::string_view digits = text;
  while (!digits.empty() && (digits.front() == ' ')) digits.remove_prefix(1);
  while (!digits.empty() && (digits.back() == '\n' || digits.back() == ' '))
    digits.remove_suffix(1);
  // Text is tried first: "      4711" and a newline lose their padding and give 4711. Only what
  // does not parse and is exactly as long as an int is read as binary.
  if (numberOf(digits, pid)) return pid;
  if (text.size() == sizeof(int)) {
    int binary = 0;
    text.copy(reinterpret_cast<char*>(&binary), sizeof binary);
    return binary;
  }
  return std::nullopt;
}

}  // namespace

int claimPort(int fd) {
  // The lock comes first, so a claim that is refused does not touch the line's exclusive mode.
  // LOCK_NB makes flock fail at once instead of waiting for the holder.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno;
  // A device that is no tty cannot be made exclusive; the lock is what counts.
  ::ioctl(fd, TIOCEXCL);
  return 0;
}

void releasePort(int fd) { ::ioctl(fd, TIOCNXCL); }

// Lines such as "3: FLOCK  ADVISORY  WRITE 4711 00:19:7 0 EOF"; a waiter's line has "->"
// after the number.
std::optional<long> flockHolderIn(std::string_view procLocks, unsigned long deviceMajor,
                                  unsigned long deviceMinor, unsigned long inode) {
  while (!procLocks.empty()) {
    std::size_t end = procLocks.find('\n');
    std::string_view line = procLocks.substr(0, end);
    procLocks.remove_prefix(end == std::string_view::npos ? procLocks.size() : end + 1);
    std::vector<std::string_view> w = wordsOf(line);
    // In a waiter's line the "->" moves FLOCK to the third word, so this test passes over it as
    // well as over POSIX record locks.
    if (w.size() < 6 || w[1] != "FLOCK") continue;
    std::string_view file = w[5];
    std::size_t colon1 = file.find(':');
    std::size_t colon2 = file.find(':', colon1 + 1);
    if (colon1 == std::string_view::npos || colon2 == std::string_view::npos) continue;
    // For "00:19:7" the major and minor numbers are hexadecimal, 0 and 0x19 (25), but the inode is
    // decimal, 7.
    unsigned long major = 0, minor = 0, node = 0;
    long pid = 0;
    if (!numberOf(file.substr(0, colon1), major, 16) ||
        !numberOf(file.substr(colon1 + 1, colon2 - colon1 - 1), minor, 16) ||
        !numberOf(file.substr(colon2 + 1), node) || !numberOf(w[4], pid)) {
      continue;
    }
    if (major == deviceMajor && minor == deviceMinor && node == inode && pid > 0) return pid;
  }
  return std::nullopt;
}

std::optional<long> portHolder(const std::string& device) {
  struct stat st {};
  if (::stat(device.c_str(), &st) == 0) {
    // st_dev is the file system the device node lives on, not the device's own number; /proc/locks
    // identifies the locked file that way.
    if (auto pid = flockHolderIn(readAll("/proc/locks"), major(st.st_dev), minor(st.st_dev),
                                 static_cast<unsigned long>(st.st_ino))) {
      return pid;
    }
  }
  std::error_code ec;
  // Resolves links, so a name under /dev/serial/by-id leads to the lock file of the real device,
  // such as LCK..ttyUSB0.
  std::string name = std::filesystem::canonical(device, ec).filename().string();
  if (ec || name.empty()) return std::nullopt;
  for (const char* folder : {"/run/lock", "/var/lock"}) {
    std::filesystem::path file = std::filesystem::path(folder) / ("LCK.." + name);
    if (!std::filesystem::exists(file, ec)) continue;
    // A lock file left behind by a process that has ended is passed over, and the next folder is
    // still tried.
    if (auto pid = lockFilePid(readAll(file)); pid && running(*pid)) return pid;
  }
  return std::nullopt;
}

}  // namespace platform::posix
