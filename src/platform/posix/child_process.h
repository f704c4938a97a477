#pragma once
// Child programs: finding the installer and the shell the way DOS found them (names
// ignore case, a DOS extension may be left off), and running one to its end.

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace platform::posix {

// `varninst` beside the running executable, else in the current directory, else on PATH;
// "" when there is none.
std::string locateInstaller();

// The program for a configured shell name: "" or "COMMAND" is $SHELL, else /bin/sh;
// another name is looked up on PATH ignoring case ("BASH" finds bash), without its DOS
// extension if need be; "" when nothing is found.
std::string locateShell(std::string_view configuredName);

// An executable file named `name` ignoring case in one of the PATH directories.
std::string findOnPath(std::string_view name);

// Runs program with args (argv[0] is the program) and waits for it. Interrupt and quit
// from the keyboard go to the child alone meanwhile. A program that cannot be run comes
// back not started, with a message saying why.
ChildResult runProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace platform::posix
