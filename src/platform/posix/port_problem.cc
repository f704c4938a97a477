/*
 * Turns the errno of a failed open into one line of advice for the operator. openProblem looks the
 * number up in a table and runs the matching explainer, which inspects the system at that moment:
 * the device's owner group, the process holding it, or the serial devices under /dev. An errno
 * outside the table gets the plain system text. No state is kept between calls.
 */
#include "platform/posix/port_problem.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/posix/port_claim.h"

namespace platform::posix {
namespace {

namespace fs = std::filesystem;

std::string userName() {
  if (const passwd* pw = ::getpwuid(::geteuid())) return pw->pw_name;
  // With no passwd entry for the effective user, the advised command carries a literal $USER,
  // which a shell expands when the command is run.
  return "$USER";
}

// Whether /etc/group lists the user in the group although this login lacks it: the
// operator has joined but not logged in again.
bool listedIn(const group& g, const std::string& user) {
  for (char** member = g.gr_mem; member && *member; ++member) {
    if (user == *member) return true;
  }
  return false;
}

std::string permissionProblem(const std::string& device) {
  struct stat st {};
  // Without the device's group there is nothing to advise, so the plain EACCES text is returned,
  // even when the errno was EPERM.
  if (::stat(device.c_str(), &st) != 0) return std::strerror(EACCES);
  const group* g = ::getgrgid(st.st_gid);
  if (!g || st.st_gid == 0) return "permission denied; the device belongs to root alone";
  std::string user = userName();
  return permissionAdvice(g->gr_name, user, listedIn(*g, user));
}

std::string missingDevice(const std::string&, int error) {
  return std::string(std::strerror(error)) + "; " + devicesPresentText(serialDevices());
}

std::string inUse(const std::string& device) {
  std::optional<long> pid = portHolder(device);
  if (!pid) return "in use by another program";
  std::ifstream comm("/proc/" + std::to_string(*pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  std::string text = "in use by process " + std::to_string(*pid);
  // An unreadable comm, as when the process has just ended, leaves name empty, and the pid stands
  // alone.
  return name.empty() ? text : text + " (" + name + ")";
}

}  // namespace

std::string permissionAdvice(const std::string& group, const std::string& user,
                             bool listedInGroup) {
  if (listedInGroup) return "permission denied; log in again to use group " + group;
  return "permission denied; join group " + group + ": sudo usermod -aG " + group + " " + user +
         ", then log in again";
}

std::string devicesPresentText(const std::vector<std::string>& present) {
  if (present.empty()) return "no USB serial devices are present";
  std::string text = "present:";
  for (const std::string& name : present) text += " " + name;
  return text;
}

std::vector<std::string> serialDevices(const fs::path& devFolder) {
  std::vector<std::string> found;
  std::error_code ec;
  // With ec, a folder that cannot be opened yields an empty loop instead of an exception; the same
  // holds for serial/by-id below.
  for (const auto& entry : fs::directory_iterator(devFolder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("ttyUSB") || name.starts_with("ttyACM"))
      found.push_back(entry.path().string());
  }
  // Directory order is unspecified, so each list is sorted by itself, keeping the by-id names
  // last. The order is textual: ttyUSB10 comes before ttyUSB2.
  std::sort(found.begin(), found.end());
  std::vector<std::string> stable;
  for (const auto& entry : fs::directory_iterator(devFolder / "serial" / "by-id", ec)) {
    stable.push_back(entry.path().string());
  }
  std::sort(stable.begin(), stable.end());
  found.insert(found.end(), stable.begin(), stable.end());
  return found;
}

std::string openProblem(const std::string& device, int error) {
  using Explain = std::string (*)(const std::string&, int);
  struct Reason {
    int error;
    Explain explain;
  };
  static const Reason kReasons[] = {
      {EACCES, [](const std::string& d, int) { return permissionProblem(d); }},
      {EPERM, [](const std::string& d, int) { return permissionProblem(d); }},
      {ENOENT, missingDevice},
      {ENXIO, missingDevice},
      {ENODEV, missingDevice},
      {EBUSY, [](const std::string& d, int) { return inUse(d); }},
      {EWOULDBLOCK, [](const std::string& d, int) { return inUse(d); }},
  };
  for (const Reason& r : kReasons) {
    if (r.error == error) return r.explain(device, error);
  }
  return std::strerror(error);
}

}  // namespace platform::posix
