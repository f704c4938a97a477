// The three record files, every length and content: nothing crashes, a file of the
// right length written back is the same bytes, and every record written reads the same,
// both as bytes and through the working folder.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "files/config_record.h"
#include "files/memory_record.h"
#include "files/record_files.h"
#include "files/scan_record.h"
#include "harness/varnmain_run.h"
#include "support/fuzz_check.h"
#include "support/fuzz_setup.h"

namespace {

using fuzz::escaped;
using fuzz::require;

// One folder for the whole run, emptied before each input.
platform::Folder& scratchFolder() {
  // Made on the first call and kept until the process ends, so inputs share one folder. The folder
  // must come before files, which is built from its path.
  static harness::TempFolder folder;
  static platform::Folder files(folder.path());
  // Only the entries go and the folder itself stays, since files was built once on its path.
  // Without this an input could read a record file left by the one before it, and a failure would
  // not repeat from its input alone.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    std::filesystem::remove_all(entry.path());
  return files;
}

// Takes bytes of any length; those that are not 29 long must be refused and end here.
void configRecord(const std::string& bytes, platform::Folder& folder) {
  auto record = files::parseConfigRecord(bytes);
  require(record.has_value() == (bytes.size() == files::kConfigRecordLength),
          "a configuration record is read exactly when it is 29 bytes",
          [&] { return escaped(bytes); });
  if (!record) return;
  require(files::configRecordBytes(*record) == bytes, "a configuration record writes back as read",
          [&] { return escaped(bytes); });
  // Comes after the byte comparison, because it is handed the record itself. What is saved, and
  // what the loaded record must equal, is the record as this call leaves it.
  files::deriveConfigValues(*record);
  require(bool(files::saveConfig(folder, *record)), "the configuration is saved");
  files::ConfigRecord loaded;
  require(bool(files::loadConfig(folder, loaded)) && loaded == *record,
          "the saved configuration loads as saved", [&] { return escaped(bytes); });
}

// The index must be below files::kMemoryCount, as it picks from the records directly. The bytes
// may have any length: a short or long file still has to parse into a full set of records.
void memoryFile(const std::string& bytes, std::size_t index, platform::Folder& folder) {
  files::MemoryRecords records = files::parseMemoryRecords(bytes);
  std::string written = files::memoryFileBytes(records);
  require(written.size() == files::kMemoryFileLength, "a memory file is written 680 bytes long");
  // 680 bytes are 40 records of 17. Other lengths cannot come back as read, because the written
  // form is 680 bytes whatever came in.
  if (bytes.size() == files::kMemoryFileLength)
    require(written == bytes, "a whole memory file writes back as read",
            [&] { return escaped(bytes); });
  require(files::parseMemoryRecords(written) == records, "written memory records read the same");
  for (const files::MemoryRecord& r : records) {
    std::string full = files::fullEntryOf(r);
    require(full.size() == files::kMemoryRecordLength, "a full entry is 17 characters",
            [&] { return escaped(full); });
    require(files::compactEntryOf(full).size() == 15, "a compact entry is 15 characters",
            [&] { return escaped(full); });
    files::MemoryRecord back = files::memoryRecordOf(full);
    // The full entry does not carry the separator, so the record made from it has a blank there
    // whatever r held.
    files::MemoryRecord expected = r;
    expected.separator = " ";
    require(back == expected, "a full entry gives back its record", [&] { return escaped(full); });
  }

  // In place, over whatever the file held: one record changes, every other byte stays.
  require(bool(folder.write("FUZZ.MRY", bytes)), "the memory file is written");
  files::MemoryRecord changed = records[index];
  // The lockout flips, so this field differs from what the file held: "." becomes a blank and
  // anything else becomes ".".
  changed.lockout = changed.lockout == "." ? " " : ".";
  changed.frequency = "14.250.00";
  changed.mode = "USB";
  // The name is in lower case here and in upper case for the write before and the read after, so
  // both spellings have to reach the same file.
  require(bool(files::writeMemoryRecord(folder, "fuzz.mry", index, changed)),
          "a memory record is written");
  std::string after;
  require(bool(folder.read("FUZZ.MRY", after)), "the memory file reads back");
  // One past the record's last byte. For index 2 it is 51 and the record is bytes 34 to 50: a file
  // of 10 bytes grows to 51, while one of 680 stays at 680.
  std::size_t end = (index + 1) * files::kMemoryRecordLength;
  require(after.size() == std::max(bytes.size(), end),
          "a record written in place fills out only up to itself", [&] { return escaped(after); });
  for (std::size_t i = 0; i < after.size(); ++i) {
    bool inRecord = i >= end - files::kMemoryRecordLength && i < end;
    // Bytes past the old end must be blanks. With 10 bytes and index 2, that covers the gap from
    // 10 to 33 and, inside the record, its kept bytes 34 to 36 and 47.
    char before = i < bytes.size() ? bytes[i] : ' ';
    std::size_t offset = i % files::kMemoryRecordLength;
    bool kept = !inRecord || offset < 3 || offset == 13;  // the number field and the separator
    if (kept)
      require(after[i] == before, "a record written in place keeps every other byte",
              [&] { return escaped(after); });
  }
  files::MemoryRecords reread;
  require(bool(files::readMemoryFile(folder, "FUZZ.MRY", reread)), "the memory file is read");
  require(reread[index].lockout == changed.lockout &&
              reread[index].frequency == changed.frequency && reread[index].mode == changed.mode,
          "a record written in place reads as written", [&] { return escaped(after); });

  // Writes the records as first parsed, so the change made in place must be gone when the file is
  // read again.
  require(bool(files::writeMemoryFile(folder, "FUZZ.MRY", records)), "the memory file is replaced");
  require(files::memoryFileValid(folder, "fuzz.mry"), "a written memory file is valid");
  require(bool(files::readMemoryFile(folder, "FUZZ.MRY", reread)) && reread == records,
          "a written memory file reads the same");
}

void scanFile(const std::string& bytes, platform::Folder& folder) {
  files::ScanRecords records = files::parseScanRecords(bytes);
  std::string written = files::scanFileBytes(records);
  require(written.size() == files::kScanFileLength, "a scan file is written 84 bytes long");
  if (bytes.size() == files::kScanFileLength)
    require(written == bytes, "a whole scan file writes back as read",
            [&] { return escaped(bytes); });
  require(files::parseScanRecords(written) == records, "written scan records read the same");
  // The raw bytes go in under the name readScanFile uses by itself, so a file of a wrong length is
  // read from disk too and must give what parsing the bytes gave.
  require(bool(folder.write("scanmems.def", bytes)), "the scan file is written");
  files::ScanRecords read;
  require(bool(files::readScanFile(folder, read)) && read == records,
          "a scan file reads as its bytes say");
  require(bool(files::writeScanFile(folder, records)), "the scan file is replaced");
  require(bool(files::readScanFile(folder, read)) && read == records,
          "a written scan file reads the same");
}

// Records made from any field texts: each field is cut or filled to its width, and the
// record then reads back as that.
void madeRecords(FuzzedDataProvider& in) {
  // The longest texts are wider than the record, up to 60 characters for 29 bytes, and the
  // shortest are empty, so both cutting and filling happen. Braces evaluate left to right, which
  // keeps the fields the same each time an input is run.
  files::ConfigRecord c{in.ConsumeRandomLengthString(12), in.ConsumeRandomLengthString(12),
                        in.ConsumeRandomLengthString(12), in.ConsumeRandomLengthString(12),
                        in.ConsumeRandomLengthString(3),  in.ConsumeRandomLengthString(3),
                        in.ConsumeRandomLengthString(3),  in.ConsumeRandomLengthString(3)};
  std::string bytes = files::configRecordBytes(c);
  require(bytes.size() == files::kConfigRecordLength, "a configuration record is 29 bytes",
          [&] { return escaped(bytes); });
  auto back = files::parseConfigRecord(bytes);
  // Bytes are compared, not records: c still holds the texts uncut and unfilled, so it need not
  // equal what is read back.
  require(back && files::configRecordBytes(*back) == bytes,
          "a made configuration record reads the same", [&] { return escaped(bytes); });

  files::MemoryRecord m{in.ConsumeRandomLengthString(5), in.ConsumeRandomLengthString(3),
                        in.ConsumeRandomLengthString(12), in.ConsumeRandomLengthString(3),
                        in.ConsumeRandomLengthString(5)};
  std::string mb = files::memoryRecordBytes(m);
  require(mb.size() == files::kMemoryRecordLength, "a memory record is 17 bytes",
          [&] { return escaped(mb); });
  require(files::memoryRecordBytes(files::parseMemoryRecord(mb)) == mb,
          "a made memory record reads the same", [&] { return escaped(mb); });

  files::ScanRecord s{in.ConsumeRandomLengthString(3), in.ConsumeRandomLengthString(4),
                      in.ConsumeRandomLengthString(4), in.ConsumeRandomLengthString(4)};
  std::string sb = files::scanRecordBytes(s);
  require(sb.size() == files::kScanRecordLength, "a scan record is 7 bytes",
          [&] { return escaped(sb); });
  require(files::scanRecordBytes(files::parseScanRecord(sb)) == sb,
          "a made scan record reads the same", [&] { return escaped(sb); });
}

}  // namespace

// libFuzzer calls this once before the first input, and so before scratchFolder makes its folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::keepScratchInMemory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  platform::Folder& folder = scratchFolder();
  // The provider takes integers from the end of the data and strings from the front. The last byte
  // modulo 4 picks the case, so a 29-byte configuration file followed by a byte of 4 goes to
  // configRecord whole. Empty input gives 0 and an empty record.
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: configRecord(in.ConsumeRemainingBytesAsString(), folder); break;
    case 1: {
      // Taken in its own statement before the rest of the bytes, which would leave nothing to draw
      // an index from. The range includes its upper end, hence the minus one.
      auto index = in.ConsumeIntegralInRange<std::size_t>(0, files::kMemoryCount - 1);
      memoryFile(in.ConsumeRemainingBytesAsString(), index, folder);
      break;
    }
    case 2: scanFile(in.ConsumeRemainingBytesAsString(), folder); break;
    case 3: madeRecords(in); break;
  }
  return 0;
}
