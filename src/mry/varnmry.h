#pragma once
// varnmry: the memory files of the working folder shown, exported to a CHIRP channel
// list and imported from one. The commands take the folder and the three standard
// streams as arguments, so the tests run them as the program does.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace mry {

enum ExitStatus : int {
  kExitDone = 0,
  kExitRefused = 1,  // bad input or a file that could not be read or written; nothing changed
  kExitUsage = 2,    // the command line itself is wrong
};

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// args without the program name.
int runVarnmry(const std::vector<std::string>& args, const std::filesystem::path& folder,
               Streams streams);

}  // namespace mry
