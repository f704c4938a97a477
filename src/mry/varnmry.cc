/*
 * Turns a command line into one of three operations on the memory files of a given folder, and the
 * outcome into an exit status. Run::run answers help and version, lets parse sort the words, then
 * picks show, exportList or importList by command and operand count. Names and input are checked
 * before the write, so a refused list leaves the files as they were. Helpers that return an empty
 * optional have already printed the reason through refuse or usage; their callers pass the status
 * on and must not report again.
 */
#include "mry/varnmry.h"

#include <cctype>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>

#include "files/record_files.h"
#include "mry/chirp_export.h"
#include "mry/chirp_import.h"
#include "mry/memory_listing.h"
#include "platform/folder.h"

#ifndef VARNEL_VERSION
#define VARNEL_VERSION "unknown"
#endif

namespace mry {

namespace {

namespace fs = std::filesystem;

// The limit is 16 * 1048576 = 16777216 bytes and is itself allowed: both readers refuse only a
// larger size.
constexpr std::uintmax_t kLargestList = 16u << 20;  // far beyond any list of 40 channels

constexpr std::string_view kUsage =
    "usage: varnmry show NAME\n"
    "       varnmry export NAME [-o FILE.csv] [--replace]\n"
    "       varnmry import FILE.csv NAME [--replace]\n"
    "       varnmry --help | --version\n";

constexpr std::string_view kHelp =
    "Shows, exports and imports the memory files (NAME.MRY) of the current folder.\n"
    "\n"
    "  show NAME             the 40 channels, one a line: number, lockout mark (.),\n"
    "                        frequency in MHz, mode; empty channels say so\n"
    "  export NAME           the channels as CHIRP's generic CSV, on standard output\n"
    "    -o FILE.csv         or into FILE.csv\n"
    "  import FILE.csv NAME  a CHIRP CSV (or a spreadsheet with its columns) into\n"
    "                        NAME.MRY; Location 0-39, Frequency, Mode and Skip are read\n"
    "  --replace             write over an existing file\n"
    "\n"
    "Names are matched ignoring case; .MRY is added when missing. FILE.csv may be \"-\"\n"
    "for standard input or output. Exit status: 0 done, 1 refused (nothing changed),\n"
    "2 a wrong command line. Load an imported file into the radio with varnmain's\n"
    "F6 Files, Open.\n"
    "\n"
    "See varnmry(1).\n";

// What parse found, before operands are counted against the command. output stays unset without
// -o, which lets run refuse -o for show and import.
struct CommandLine {
  std::string command;
  std::vector<std::string> operands;
  std::optional<std::string> output;
  bool replace = false;
};

// One invocation. It copies the folder path but holds only references to the three streams, which
// must outlive it.
class Run {
 public:
  Run(const fs::path& folder, Streams streams) : folder_(folder), s_(streams) {}

  int run(const std::vector<std::string>& args) {
    // Help and version are looked for in all the words before parsing, so they win over mistakes
    // elsewhere: "show --help" prints the help and does not complain about operands.
    for (const std::string& a : args) {
      if (a == "--help" || a == "-h") {
        s_.out << kUsage << '\n' << kHelp;
        return s_.out.flush() ? kExitDone : kExitRefused;
      }
      if (a == "--version") {
        s_.out << "varnmry " << VARNEL_VERSION << '\n';
        return kExitDone;
      }
    }
    auto line = parse(args);
    if (!line) return kExitUsage;
    // An option the command has no use for falls through to the usage error below: show takes
    // neither option, import takes --replace but not -o.
    if (line->command == "show" && line->operands.size() == 1 && !line->output && !line->replace)
      return show(line->operands[0]);
    if (line->command == "export" && line->operands.size() == 1)
      return exportList(line->operands[0], line->output, line->replace);
    if (line->command == "import" && line->operands.size() == 2 && !line->output)
      return importList(line->operands[0], line->operands[1], line->replace);
    return usage(line->command == "show" || line->command == "export" || line->command == "import"
                     ? "wrong operands for " + line->command
                     : "no command " + quote(line->command));
  }

 private:
  static std::string quote(std::string_view s) {
    return std::string(1, '"').append(s).append(1, '"');
  }

  int usage(const std::string& problem) {
    s_.err << "varnmry: " << problem << '\n'
           << kUsage << "Try 'varnmry --help' for more information.\n";
    return kExitUsage;
  }

  int refuse(const std::string& problem) {
    s_.err << "varnmry: " << problem << '\n';
    return kExitRefused;
  }

  // Options may stand before, between or after the other words. The first word that is not an
  // option becomes the command, the rest are operands. "--replace import a.csv B" gives command
  // import with two operands.
  std::optional<CommandLine> parse(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (a == "-o" || a == "--output") {
        if (i + 1 == args.size() || line.output) {
          usage(line.output ? "-o given twice" : "-o needs a file name");
          return std::nullopt;
        }
        // The next word is the file name whatever it looks like, so "-o -" works; the check above
        // guarantees that there is one.
        line.output = args[++i];
      } else if (a == "--replace") {
        line.replace = true;
      } else if (a.size() > 1 && a[0] == '-') {
        // A lone "-" does not get here: being one character long, it counts as an operand, which
        // import reads as standard input.
        usage("no option " + a);
        return std::nullopt;
      } else if (line.command.empty()) {
        line.command = a;
      } else {
        line.operands.push_back(a);
      }
    }
    if (line.command.empty()) {
      usage("no command");
      return std::nullopt;
    }
    return line;
  }

  // Only the name's tail is upper-cased, so kMemoryFileExtension must itself be in upper case for
  // "sixty.mry" to match.
  static bool endsWithExtension(std::string_view name) {
    std::string_view extension = files::kMemoryFileExtension;
    if (name.size() < extension.size()) return false;
    std::string_view tail = name.substr(name.size() - extension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
      if (std::toupper(static_cast<unsigned char>(tail[i])) != extension[i]) return false;
    }
    return true;
  }

  // The memory file NAME means: NAME, or NAME.MRY, in the working folder.
  std::optional<std::string> memoryFileName(const std::string& name) {
    std::string file = name;
    if (!endsWithExtension(file)) file += files::kMemoryFileExtension;
    if (!platform::Folder::validName(file)) {
      refuse(quote(name) +
             ": memory files are those of the current folder; give a name "
             "without a folder");
      return std::nullopt;
    }
    return file;
  }

  // A memory file that the control program would take: there and exactly 680 bytes.
  // shown: the file's name on disk, for messages.
  std::optional<files::MemoryRecords> readMemoryFile(const std::string& name, std::string& shown) {
    auto file = memoryFileName(name);
    if (!file) return std::nullopt;
    platform::Folder folder(folder_);
    // Set before the first check on the file, because the refusals below already use it: "default"
    // is reported as DEFAULT.MRY.
    shown = folder.resolve(*file);
    auto length = folder.length(*file);
    // Tests for an absent length, not for zero; an empty file is refused below for its size.
    if (!length) {
      refuse(shown + ": no such memory file here");
      return std::nullopt;
    }
    if (*length != files::kMemoryFileLength) {
      refuse(shown + ": " + std::to_string(*length) + " bytes long; a memory file has " +
             std::to_string(files::kMemoryFileLength));
      return std::nullopt;
    }
    files::MemoryRecords records;
    if (auto read = files::readMemoryFile(folder, *file, records); !read) {
      refuse(read.message);
      return std::nullopt;
    }
    return records;
  }

  // A path outside the working folder goes through the folder it names.
  static platform::Folder folderOf(const fs::path& base, const fs::path& path) {
    // A bare file name has no parent and stays in base. A relative parent is taken from base, not
    // from the process's current folder: "lists/all.csv" with base /tmp/x gives /tmp/x/lists.
    fs::path parent = path.parent_path();
    return platform::Folder(parent.empty() ? base : parent.is_absolute() ? parent : base / parent);
  }

  static std::string reasonOf(const platform::Status& status) {
    return status.code != 0 ? std::strerror(status.code) : status.message;
  }

  int show(const std::string& name) {
    std::string shown;
    auto records = readMemoryFile(name, shown);
    if (!records) return kExitRefused;
    s_.out << memoryListing(*records);
    return kExitDone;
  }

  // The records are converted before the output is looked at, so a memory file with an unreadable
  // channel neither creates nor replaces a list.
  int exportList(const std::string& name, const std::optional<std::string>& output, bool replace) {
    std::string shown;
    auto records = readMemoryFile(name, shown);
    if (!records) return kExitRefused;
    ExportResult exported = exportChirpCsv(*records);
    if (!exported.ok()) {
      for (const std::string& problem : exported.problems) {
        s_.err << "varnmry: " << shown << ", " << problem << '\n';
      }
      return refuse("nothing exported");
    }
    if (!output || *output == "-") {
      s_.out << exported.csv;
      return s_.out.flush() ? kExitDone : refuse("standard output: could not be written");
    }
    fs::path path(*output);
    platform::Folder folder = folderOf(folder_, path);
    std::string file = path.filename().string();
    if (!platform::Folder::validName(file)) return refuse(*output + ": not a file name");
    if (folder.exists(file) && !replace)
      return refuse(*output + " exists; add --replace to write over it");
    if (auto written = folder.write(file, exported.csv); !written)
      return refuse(*output + ": " + reasonOf(written));
    return kExitDone;
  }

  std::optional<std::string> readList(const std::string& source) {
    if (source == "-") return readStandardInput();
    fs::path path(source);
    platform::Folder folder = folderOf(folder_, path);
    std::string file = path.filename().string();
    // A name that validName rejects is not looked up and ends in the same message as a missing
    // file. A length of zero passes, and the importer reports the empty list.
    auto length = platform::Folder::validName(file) ? folder.length(file) : std::nullopt;
    if (!length) {
      refuse(source + ": no such file");
      return std::nullopt;
    }
    if (*length > kLargestList) {
      refuse(source + ": " + std::to_string(*length) + " bytes, too large for a channel list");
      return std::nullopt;
    }
    std::string text;
    if (auto read = folder.read(file, text); !read) {
      refuse(source + ": " + reasonOf(read));
      return std::nullopt;
    }
    return text;
  }

  // Up to the limit a file has, in pieces, so a stream of any length costs at most that.
  std::optional<std::string> readStandardInput() {
    std::string text;
    std::string piece(64u << 10, '\0');
    // A short last read sets the end and fail flags, which ends the loop, but its bytes are still
    // appended first. 70000 bytes arrive as pieces of 65536 and 4464.
    while (s_.in) {
      s_.in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
      auto got = static_cast<std::size_t>(s_.in.gcount());
      // Tested before the append, so text never grows past the limit.
      if (text.size() + got > kLargestList) {
        refuse("standard input: over " + std::to_string(kLargestList) +
               " bytes, too large for a channel list");
        return std::nullopt;
      }
      text.append(piece, 0, got);
    }
    // Reaching the end sets the fail flag but not the bad flag, which stands for a read error.
    if (s_.in.bad()) {
      refuse("standard input: could not be read");
      return std::nullopt;
    }
    return text;
  }

  // F6 Open takes a typed name of up to 8 characters, without these, and adds ".MRY".
  static bool openable(std::string_view file) {
    // The base ends at the first dot and just four characters may follow it, so "A.B.MRY" fails: 1
    // + 4 is not 7.
    std::string_view base = file.substr(0, file.find('.'));
    if (base.empty() || base.size() > 8 || base.size() + 4 != file.size()) return false;
    for (char c : base) {
      // The range leaves out blanks, control characters and whatever lies past "z". Bytes above
      // 127 fail one of the two tests whether char is signed or not.
      if (c < 33 || c > 122 || std::strchr(",.:;[]\\/|<>+=\"'", c) != nullptr) return false;
    }
    return true;
  }

  // The name is checked before the list is read, so a bad name is refused without consuming
  // standard input.
  int importList(const std::string& source, const std::string& name, bool replace) {
    auto file = memoryFileName(name);
    if (!file) return kExitRefused;
    auto text = readList(source);
    if (!text) return kExitRefused;
    ImportResult imported = importChirpCsv(*text);
    platform::Folder folder(folder_);
    std::string target = folder.resolve(*file);
    if (!imported.ok()) {
      for (const ImportFault& fault : imported.faults) {
        s_.err << "varnmry: " << (source == "-" ? "standard input" : source) << ", line "
               << fault.place.line;
        // Column 0 means the fault concerns the line as a whole, such as a header without a Mode
        // column.
        if (fault.place.column != 0) s_.err << ", column " << fault.place.column;
        s_.err << ": " << fault.message << '\n';
      }
      return refuse(target + " not written");
    }
    // Comes after the parsing, so faults in the list are reported first, with or without
    // --replace.
    if (folder.exists(*file) && !replace)
      return refuse(target + " exists; add --replace to write over it");
    if (auto written = files::writeMemoryFile(folder, *file, imported.records); !written)
      return refuse(target + ": " + reasonOf(written));
    int filled = 0;
    for (const files::MemoryRecord& record : imported.records) {
      // Three blanks in the mode field mark an empty record; five filled ones give "5 channels
      // written, 35 empty".
      if (record.mode != "   ") ++filled;
    }
    s_.out << target << ": " << filled << " channels written, " << 40 - filled << " empty\n";
    // Only a note: the file is already written and the status stays 0.
    if (!openable(target)) {
      s_.err << "varnmry: note: varnmain's F6 Open takes names of up to 8 letters and "
                "digits; rename "
             << target << " to open it there\n";
    }
    return kExitDone;
  }

  fs::path folder_;
  Streams s_;
};

}  // namespace

int runVarnmry(const std::vector<std::string>& args, const std::filesystem::path& folder,
               Streams streams) {
  return Run(folder, streams).run(args);
}

}  // namespace mry
