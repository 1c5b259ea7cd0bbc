// Writes a CSV of N lines in five columns: an integer, a capitalised word, a
// decimal, a word and a date. The same N and seed give the same file.
//
// usage: qm_make_csv LINES [SEED] > file.csv

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::string Word(std::mt19937_64& random, bool capital) {
  static const char* const kSyllables[] = {"ka",  "lo",  "mi",  "ne",  "su",  "ta",  "ri",  "vo",
                                           "del", "mar", "qui", "ser", "bra", "tol", "zen", "u"};
  std::string word;
  const int syllables = 2 + static_cast<int>(random() % 3);
  for (int i = 0; i < syllables; ++i) word += kSyllables[random() % 16];
  if (capital) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qm_make_csv LINES [SEED] > file.csv\n");
    return 2;
  }
  const long lines = std::atol(argv[1]);
  std::mt19937_64 random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  std::string line;
  for (long i = 0; i < lines; ++i) {
    line = std::to_string(random() % 1000000) + ',' + Word(random, true) + ',';
    line += std::to_string(random() % 100000) + '.' + std::to_string(random() % 100) + ',';
    line += Word(random, false) + ',';
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1990 + static_cast<int>(random() % 35),
                  1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28));
    line += date;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}
