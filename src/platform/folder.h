#pragma once
// The files of the working folder, opened by bare name. Names match ignoring case, as
// DOS names do: an existing file whose name matches is the one used; a new file gets the
// name as given. A name with a path separator or a leading dot is refused, so no typed or
// stored name can reach outside the folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The outcome of a file or device operation: ok, or a message fit for the screen.
struct Status {
  bool ok = true;
  std::string message;
  int code = 0;  // errno where there is one
  static Status success() { return {}; }
  static Status failure(std::string message, int code = 0) {
    return {false, std::move(message), code};
  }
  explicit operator bool() const { return ok; }
};

class Folder {
 public:
  explicit Folder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  static bool validName(std::string_view name);
  // The name on disk of the file that name refers to (ignoring case), else name itself.
  std::string resolve(std::string_view name) const;
  bool exists(std::string_view name) const;
  // Length in bytes, or nothing when there is no such file.
  std::optional<std::uintmax_t> length(std::string_view name) const;

  Status read(std::string_view name, std::string& bytes) const;
  // Replaces the whole file: written to a temporary file, then renamed over the old one,
  // so a failed write leaves the old contents.
  Status write(std::string_view name, std::string_view bytes);
  // Writes bytes at a byte offset of an existing file (one fixed-length record).
  Status writeAt(std::string_view name, std::uintmax_t offset, std::string_view bytes);
  Status remove(std::string_view name);
  // Renames from to to, replacing an existing to.
  Status rename(std::string_view from, std::string_view to);
  // Names of the plain files, sorted ignoring case.
  std::vector<std::string> list() const;

 private:
  std::filesystem::path pathOf(std::string_view name) const;
  std::filesystem::path root_;
};

}  // namespace platform
