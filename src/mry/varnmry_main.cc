// varnmry: memory files shown, exported to and imported from CHIRP channel lists.

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "mry/varnmry.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::current_path(ec);
  if (ec) {
    std::cerr << "varnmry: the current folder: " << ec.message() << '\n';
    return mry::kExitRefused;
  }
  return mry::runVarnmry(args, folder, {std::cin, std::cout, std::cerr});
}
