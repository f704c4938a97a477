/*
 * Sets up and takes down the two ways into the simulator: a pseudo-terminal behind a symbolic
 * link, and a named pipe. The open functions return an empty string on success or a message built
 * from errno. They store each descriptor as soon as they have it, so after a failure the matching
 * close function can still release what was opened.
 */
#include "sim/pty_link.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

std::string failure(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

std::string openPtyLink(const std::string& linkPath, PtyLink& link) {
  struct stat st {};
  // lstat() looks at the link itself, so a link whose target is gone still counts as a link and
  // can be replaced.
  if (lstat(linkPath.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
    return linkPath + " exists and is not a symbolic link; refusing to replace it";
  link.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (link.master < 0) return failure("posix_openpt");
  if (grantpt(link.master) != 0 || unlockpt(link.master) != 0) return failure("grantpt/unlockpt");
  const char* name = ptsname(link.master);
  if (!name) return failure("ptsname");
  link.slavePath = name;
  link.slave = open(name, O_RDWR | O_NOCTTY);
  if (link.slave < 0) return failure("open " + link.slavePath);
  termios t{};
  if (tcgetattr(link.slave, &t) != 0) return failure("tcgetattr");
  cfmakeraw(&t);
  // cfmakeraw() has already set 8 data bits without parity; CLOCAL ignores modem control lines and
  // CSTOPB asks for the second stop bit.
  t.c_cflag |= CLOCAL | CREAD | CSTOPB;
  cfsetispeed(&t, B4800);
  cfsetospeed(&t, B4800);
  if (tcsetattr(link.slave, TCSANOW, &t) != 0) return failure("tcsetattr");
  int flags = fcntl(link.master, F_GETFL);
  fcntl(link.master, F_SETFL, flags | O_NONBLOCK);
  // symlink() fails on a path that exists, so the old link has to go first.
  if (lstat(linkPath.c_str(), &st) == 0 && unlink(linkPath.c_str()) != 0)
    return failure("unlink " + linkPath);
  if (symlink(link.slavePath.c_str(), linkPath.c_str()) != 0) return failure("symlink " + linkPath);
  // Set only once the link is made, so that closing after an earlier failure leaves the path
  // alone.
  link.linkPath = linkPath;
  return {};
}

void closePtyLink(PtyLink& link) {
  if (!link.linkPath.empty()) {
    char target[4096];
    ssize_t n = readlink(link.linkPath.c_str(), target, sizeof target - 1);
    // readlink() does not terminate the text, hence the explicit length. A link that meanwhile
    // points at another terminal stays.
    if (n >= 0 && std::string(target, static_cast<std::size_t>(n)) == link.slavePath)
      unlink(link.linkPath.c_str());
    link.linkPath.clear();
  }
  if (link.slave >= 0) close(link.slave);
  if (link.master >= 0) close(link.master);
  link.slave = link.master = -1;
}

std::string openPanelPipe(const std::string& path, PanelPipe& pipe) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (!S_ISFIFO(st.st_mode)) return path + " exists and is not a named pipe";
  } else {
    if (mkfifo(path.c_str(), 0600) != 0) return failure("mkfifo " + path);
    pipe.created = true;
  }
  pipe.path = path;
  // Without O_NONBLOCK this open would wait until some writer opened the pipe.
  pipe.readFd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (pipe.readFd < 0) return failure("open " + path);
  return {};
}

std::string reopenPanelPipe(PanelPipe& pipe) {
  // Opened before the old one closes, so a writer never finds the pipe without a reader;
  // a fresh reader is not woken by writers that went before it.
  int fd = open(pipe.path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return failure("open " + pipe.path);
  close(pipe.readFd);
  pipe.readFd = fd;
  return {};
}

void closePanelPipe(PanelPipe& pipe) {
  if (pipe.readFd >= 0) close(pipe.readFd);
  pipe.readFd = -1;
  // A pipe that was already there before openPanelPipe() is left in place.
  if (pipe.created) unlink(pipe.path.c_str());
  pipe.created = false;
}

}  // namespace sim
