#pragma once
// Why a serial port could not be opened, in the operator's words and with what to do
// about it: the group to join, the devices that do exist, the program that holds it.

#include <filesystem>
#include <string>
#include <vector>

namespace platform::posix {

// The reason for the errno of a failed open or claim of device.
std::string openProblem(const std::string& device, int error);

// The serial devices present under a /dev: USB adapters, modems and their stable names.
std::vector<std::string> serialDevices(const std::filesystem::path& devFolder = "/dev");

// What follows a missing device's reason: the serial devices that are there instead.
std::string devicesPresentText(const std::vector<std::string>& present);

// "permission denied; join group dialout: sudo usermod -aG dialout ann, then log in again"
std::string permissionAdvice(const std::string& group, const std::string& user, bool listedInGroup);

}  // namespace platform::posix
