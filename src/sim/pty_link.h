#pragma once
// The simulator's serial port: a pseudo-terminal whose slave side a client opens through
// a symbolic link, as it would open /dev/ttyS0. The simulator keeps a slave descriptor of
// its own so that a client closing the line does not hang it up.

#include <string>

namespace sim {

struct PtyLink {
  int master = -1;
  int slave = -1;
  std::string slavePath;
  std::string linkPath;
};

// Opens the pseudo-terminal (raw, 4800 baud, 8 data bits, 2 stop bits) and makes linkPath
// a symbolic link to its slave, replacing an existing symbolic link but nothing else.
// Returns "" or what went wrong.
std::string openPtyLink(const std::string& linkPath, PtyLink& link);
// Removes the link (if it still points at our slave) and closes both sides.
void closePtyLink(PtyLink& link);

// A named pipe for front-panel lines, created when missing. Its end of input is only the
// last writer gone (its last line is complete then): reopened, it waits for the next.
struct PanelPipe {
  int readFd = -1;
  bool created = false;
  std::string path;
};
std::string openPanelPipe(const std::string& path, PanelPipe& pipe);
// After the end of its input; "" or what went wrong.
std::string reopenPanelPipe(PanelPipe& pipe);
void closePanelPipe(PanelPipe& pipe);

}  // namespace sim
