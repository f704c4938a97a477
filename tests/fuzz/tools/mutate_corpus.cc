// Writes a fixed number of new inputs made from a corpus by a seeded generator, so that
// make test tries the same new inputs on every run and every machine (libFuzzer's own
// search depends on which of two equal inputs it met first, and so varies).
// Usage: mutate_corpus SEED COUNT OUT_FOLDER CORPUS_FOLDER

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> readCorpus(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());  // the same order everywhere
  std::vector<std::string> inputs;
  for (const fs::path& p : paths) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    inputs.push_back(s.str());
  }
  if (inputs.empty()) inputs.emplace_back();
  return inputs;
}

class Mutator {
 public:
  Mutator(unsigned seed, const std::vector<std::string>& corpus) : random_(seed), corpus_(corpus) {}

  std::string next() {
    std::string s = pick();
    int steps = 1 + below(4);
    for (int i = 0; i < steps; ++i) mutate(s);
    if (s.size() > kMaxLength) s.resize(kMaxLength);
    return s;
  }

 private:
  static constexpr std::size_t kMaxLength = 4096;

  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  std::size_t at(const std::string& s) { return s.empty() ? 0 : random_() % s.size(); }
  const std::string& pick() { return corpus_[random_() % corpus_.size()]; }
  char byte() {
    // Digits, letters of the radio's replies and the bytes around them come up often.
    static const std::string common = "0123456789;IFAMRDBVSHLC+- \n\r\\.Kx";
    return below(2) ? common[random_() % common.size()] : static_cast<char>(random_() & 0xFF);
  }

  void mutate(std::string& s) {
    switch (below(6)) {
      case 0:
        if (!s.empty()) s[at(s)] = byte();
        break;
      case 1: s.insert(s.begin() + static_cast<long>(s.empty() ? 0 : at(s)), byte()); break;
      case 2:
        if (!s.empty()) {
          std::size_t from = at(s);
          s.erase(from, 1 + random_() % std::min<std::size_t>(s.size() - from, 16));
        }
        break;
      case 3:
        if (!s.empty()) {
          std::size_t from = at(s);
          std::string part = s.substr(from, 1 + random_() % 32);
          s.insert(at(s), part);
        }
        break;
      case 4: {
        // Splice: the head of this input and the tail of another.
        const std::string& other = pick();
        s = s.substr(0, at(s)) + other.substr(at(other));
        break;
      }
      case 5:
        if (!s.empty()) s[at(s)] ^= static_cast<char>(1 << below(8));
        break;
    }
  }

  std::mt19937 random_;
  const std::vector<std::string>& corpus_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: mutate_corpus SEED COUNT OUT_FOLDER CORPUS_FOLDER\n");
    return 2;
  }
  unsigned seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  long count = std::strtol(argv[2], nullptr, 10);
  fs::path out = argv[3];
  fs::create_directories(out);
  std::vector<std::string> corpus = readCorpus(argv[4]);
  Mutator mutator(seed, corpus);
  for (long i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "new-%06ld", i);
    std::ofstream(out / name, std::ios::binary) << mutator.next();
  }
  return 0;
}
