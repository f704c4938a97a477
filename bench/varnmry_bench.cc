// What importing a long channel list costs: varnmry run as the operator runs it, on a list
// of blank ",," lines after a header, from a file and from standard input. The goal: a peak
// resident size of at most 4 times the list's (peak_over_input); a list over the 16 MiB
// limit is refused at the limit, so its cost stops growing there.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A header, then ",," lines to the length asked.
void writeList(const fs::path& path, std::size_t length) {
  std::string text = "Location,Frequency,Mode\n";
  text.reserve(length);
  while (text.size() + 3 <= length) text += ",,\n";
  text.resize(length, '\n');
  std::ofstream(path, std::ios::binary) << text;
}

// Runs varnmry import in folder, the list as a file operand or as standard input; the
// child's peak resident size in bytes, or -1 when it could not run.
long peakOfImport(const fs::path& folder, const fs::path& list, bool fromStandardInput) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    int in = open(fromStandardInput ? list.c_str() : "/dev/null", O_RDONLY);
    int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    std::string source = fromStandardInput ? "-" : list.string();
    execl(VARNMRY, VARNMRY, "import", source.c_str(), "BIG", "--replace",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 127)
    return -1;
  return usage.ru_maxrss * 1024L;  // kilobytes on Linux
}

// range(0): the list's length in bytes; range(1): 1 for standard input, 0 for a file.
void BM_ImportPeakMemory(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "varnmry-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  fs::path folder = pattern;
  auto length = static_cast<std::size_t>(state.range(0));
  bool fromStandardInput = state.range(1) != 0;
  writeList(folder / "list.csv", length);
  long peak = 0;
  for (auto _ : state) {
    long p = peakOfImport(folder, folder / "list.csv", fromStandardInput);
    if (p < 0) {
      state.SkipWithError("varnmry could not be run");
      break;
    }
    peak = std::max(peak, p);
  }
  fs::remove_all(folder);
  state.counters["peak_mib"] = static_cast<double>(peak) / (1 << 20);
  state.counters["peak_over_input"] = static_cast<double>(peak) / static_cast<double>(length);
}
BENCHMARK(BM_ImportPeakMemory)
    ->ArgNames({"bytes", "stdin"})
    ->ArgsProduct({{4 << 20, 16 << 20, 32 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
