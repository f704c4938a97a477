/*
 * Reads, replaces, patches, renames and lists the files directly inside one root folder, finding
 * the spelling on disk for a name given in any case. Operations that take a name check it with
 * validName, then go through pathOf and resolve to a real path; the reading and changing ones
 * report a failure as a Status carrying the errno. resolve and pathOf do not check the name
 * themselves, so a new caller must do so first. Nothing is cached: the directory is looked at
 * again on each call.
 */
#include "platform/folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

// The size test comes first because std::equal reads as many bytes from b as a has. The casts
// matter for bytes above 127, which may be negative as char and are then outside what tolower
// accepts.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

Status errnoFailure(std::string_view name, int code) {
  return Status::failure(std::string(name) + ": " + std::strerror(code), code);
}

// Writes all of bytes to fd, then flushes it to the disk so that a full disk shows here.
bool writeAll(int fd, std::string_view bytes) {
  // write may take only part of the bytes, so done marks where the next call goes on. An
  // interrupted call has written nothing and is simply repeated.
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // EINVAL is fsync's answer for a file that cannot be synchronised, such as a device, and does
  // not mean that bytes were lost.
  return ::fsync(fd) == 0 || errno == EINVAL;
}

}  // namespace

Folder::Folder(std::filesystem::path root) : root_(std::move(root)) {}

// The leading dot rule covers "." and ".." as well as hidden files. A NUL is refused because the
// system calls take C strings and would see a shorter name.
bool Folder::validName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

std::string Folder::resolve(std::string_view name) const {
  std::error_code ec;
  // An exact match wins, so with both a.mry and A.MRY present each can still be reached. Otherwise
  // the first match in directory order is taken, and that order is not defined.
  if (std::filesystem::exists(root_ / std::string(name), ec)) return std::string(name);
  for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
    std::string found = entry.path().filename().string();
    if (sameIgnoringCase(found, name)) return found;
  }
  return std::string(name);
}

std::filesystem::path Folder::pathOf(std::string_view name) const { return root_ / resolve(name); }

bool Folder::exists(std::string_view name) const {
  if (!validName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(pathOf(name), ec);
}

std::optional<std::uintmax_t> Folder::length(std::string_view name) const {
  if (!exists(name)) return std::nullopt;
  std::error_code ec;
  auto size = std::filesystem::file_size(pathOf(name), ec);
  // The file can vanish between the exists check and this call; that too counts as no such file.
  if (ec) return std::nullopt;
  return size;
}

Status Folder::read(std::string_view name, std::string& bytes) const {
  if (!validName(name)) return Status::failure(std::string(name) + ": not a file name here");
  std::ifstream in(pathOf(name), std::ios::binary);
  // A stream need not set errno when it fails to open, hence the fallback to ENOENT.
  if (!in) return errnoFailure(name, errno ? errno : ENOENT);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return errnoFailure(name, EIO);
  return Status::success();
}

Status Folder::write(std::string_view name, std::string_view bytes) {
  if (!validName(name)) return Status::failure(std::string(name) + ": not a file name here");
  std::filesystem::path target = pathOf(name);
  // The temporary file, A.MRY.tmp~ for A.MRY, lies in the same folder so that rename stays within
  // one file system and swaps the contents in one step.
  std::filesystem::path temporary = target;
  temporary += ".tmp~";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errnoFailure(name, errno);
  bool written = writeAll(fd, bytes);
  // Saved at once, since close may change errno. The value means something only if writeAll
  // failed.
  int code = errno;
  // Some file systems report a failed write only at close. An earlier error is kept, being the
  // first cause.
  if (::close(fd) != 0 && written) {
    written = false;
    code = errno;
  }
  // rename is tried only after a complete write. If it fails, its errno is taken before unlink can
  // overwrite it.
  if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    if (written) code = errno;
    ::unlink(temporary.c_str());
    return errnoFailure(name, code);
  }
  return Status::success();
}

Status Folder::writeAt(std::string_view name, std::uintmax_t offset, std::string_view bytes) {
  if (!validName(name)) return Status::failure(std::string(name) + ": not a file name here");
  // Without O_CREAT a missing file is an error, and without O_TRUNC the bytes around the record
  // stay. Unlike write, this changes the file itself, so a failure part way can leave a partly
  // written record.
  int fd = ::open(pathOf(name).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errnoFailure(name, errno);
  bool ok = ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0 && writeAll(fd, bytes);
  int code = errno;
  ::close(fd);
  return ok ? Status::success() : errnoFailure(name, code);
}

Status Folder::remove(std::string_view name) {
  if (!validName(name)) return Status::failure(std::string(name) + ": not a file name here");
  if (::unlink(pathOf(name).c_str()) != 0) return errnoFailure(name, errno);
  return Status::success();
}

Status Folder::rename(std::string_view from, std::string_view to) {
  if (!validName(from) || !validName(to))
    return Status::failure(std::string(to) + ": not a file name here");
  std::filesystem::path source = pathOf(from);
  // The target is resolved too, so renaming to B.MRY replaces an existing b.mry instead of leaving
  // two files that differ only in case.
  std::filesystem::path target = pathOf(to);
  if (::rename(source.c_str(), target.c_str()) != 0) return errnoFailure(from, errno);
  return Status::success();
}

std::vector<std::string> Folder::list() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
    // An entry whose type cannot be read is left out of the list rather than ending it with an
    // exception.
    std::error_code fileEc;
    if (entry.is_regular_file(fileEc)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) <
             std::tolower(static_cast<unsigned char>(y));
    });
  });
  return names;
}

}  // namespace platform
