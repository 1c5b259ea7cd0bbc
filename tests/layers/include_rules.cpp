#include "tests/layers/include_rules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qm::layers {
namespace {

struct Layer {
  std::string_view folder;
  // Folders it may include; a name with an extension allows that one file.
  std::vector<std::string_view> may_include;
  bool qt = false;
};

// This mirrors the layout table of DESIGN.md: change the two together.
// platform/ could have QtCore for a settings store built on QSettings; the
// store does without, so platform/ has no Qt.
const std::vector<Layer> kLayers = {
    {"res", {}},
    {"platform", {"res"}},
    {"pattern", {"platform"}},
    {"engine", {"platform", "pattern"}},
    {"files", {"platform", "pattern"}},
    {"script", {"platform", "engine", "pattern"}},
    {"app", {"res", "platform", "pattern", "engine", "files", "script"}},
    // The GUI half of platform: it knows no page and no script, so neither
    // script/ nor app/, which is built on it.
    {"wizard/framework", {"res", "platform", "pattern", "engine", "files"}, true},
    {"wizard",
     {"res", "platform", "pattern", "engine", "files", "script", "app", "wizard/framework"},
     true},
    // The desktop files need the wizard's icon painter and nothing else of it.
    {"desktop", {"wizard/app_icon.h"}, true},
};

const Layer* FindLayer(std::string_view folder) {
  for (const Layer& layer : kLayers) {
    if (layer.folder == folder) return &layer;
  }
  return nullptr;
}

bool IsSourceFile(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc" ||
         extension == ".inc";
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void SkipBlanks(std::string_view line, std::size_t& i) {
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
}

// Reads `word` at line[i], moving i past it and the blanks after it.
bool Take(std::string_view line, std::size_t& i, std::string_view word) {
  if (line.substr(i, word.size()) != word) return false;
  i += word.size();
  SkipBlanks(line, i);
  return true;
}

}  // namespace

std::vector<std::string_view> LayerFolders() {
  std::vector<std::string_view> folders;
  for (const Layer& layer : kLayers) folders.push_back(layer.folder);
  return folders;
}

std::string_view LayerOf(std::string_view path) {
  std::string_view best;
  for (const Layer& layer : kLayers) {
    const std::string_view folder = layer.folder;
    if (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/' &&
        folder.size() > best.size()) {
      best = folder;
    }
  }
  return best;
}

bool IsQtHeader(std::string_view target) {
  return target.starts_with('Q');
}

std::vector<Include> ParseIncludes(const std::string& file, std::string_view text) {
  std::vector<Include> includes;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    std::size_t i = 0;
    SkipBlanks(line, i);
    if (!Take(line, i, "#") || !Take(line, i, "include") || i >= line.size()) continue;
    const char open = line[i];
    if (open != '"' && open != '<') continue;  // #include_next, #includes, a macro
    const std::size_t close = line.find(open == '<' ? '>' : '"', i + 1);
    if (close == std::string_view::npos) continue;
    includes.push_back({file, number, std::string(line.substr(i + 1, close - i - 1)), open == '<'});
  }
  return includes;
}

std::vector<Include> ReadIncludes(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const Layer& layer : kLayers) {
    if (layer.folder.find('/') != std::string_view::npos) continue;  // walked with its parent
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer.folder)) {
      if (entry.is_regular_file() && IsSourceFile(entry.path())) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<Include> includes;
  for (const std::filesystem::path& path : files) {
    const std::string file = path.lexically_relative(root).generic_string();
    for (Include& include : ParseIncludes(file, ReadText(path))) {
      includes.push_back(std::move(include));
    }
  }
  return includes;
}

std::string Break(const Include& include) {
  const std::string_view from = LayerOf(include.file);
  const Layer* layer = FindLayer(from);
  if (layer == nullptr) return {};  // outside the layers
  const std::string_view to = LayerOf(include.target);
  if (include.angled && to.empty()) {
    if (!IsQtHeader(include.target) || layer->qt) return {};
    return std::string(from) + "/ may not use Qt";
  }
  if (to == from) return {};
  for (const std::string_view allowed : layer->may_include) {
    if (allowed == to || allowed == include.target) return {};
  }
  const std::string what = to.empty() ? "a file outside the layers" : std::string(to) + "/";
  return std::string(from) + "/ may not include " + what;
}

}  // namespace qm::layers
