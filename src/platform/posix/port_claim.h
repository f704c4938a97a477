#pragma once
// Exclusive use of the serial port, so that a second program (another varnmain, rigctl, a
// terminal program) never interleaves its bytes with ours. flock stops every program that
// locks the same way, root included; TIOCEXCL stops the opens of other users' programs
// (root passes it).

#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

// 0 when the port is ours, else the errno: EWOULDBLOCK when another holds it.
int claimPort(int fd);
// Lets others open the line again: a pseudo-terminal whose far end stays open would keep
// the exclusive mode after we close. The lock goes with the descriptor.
void releasePort(int fd);

// The process holding a flock on the file with this device number and inode, as a text in
// the form of /proc/locks names it.
std::optional<long> flockHolderIn(std::string_view procLocks, unsigned long deviceMajor,
                                  unsigned long deviceMinor, unsigned long inode);
// The process that holds the device: its flock in /proc/locks, else a UUCP lock file
// (/run/lock/LCK..ttyUSB0) of a process that still runs.
std::optional<long> portHolder(const std::string& device);

}  // namespace platform::posix
