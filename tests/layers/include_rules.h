// The layer table of the source tree and what it says of one #include.
//
// Each layer folder may include itself, the standard library and the
// folders its row names; Qt only where the row says so. A folder inside a
// layer folder that has a row of its own (wizard/framework inside wizard)
// is a layer of its own: its files keep to its row, not to the outer one.
// tests/, bench/ and fuzz/ are no layers; they may include anything.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::layers {

struct Include {
  std::string file;  // relative to the root, with "/" between folders
  int line;
  std::string target;  // as written between the quotes or brackets
  bool angled;         // <target> rather than "target"
};

// The layer folders, lowest first.
std::vector<std::string_view> LayerFolders();

// The layer `path` lies in: the longest layer folder it begins with, or an
// empty view when it lies in none.
std::string_view LayerOf(std::string_view path);

// True for a header of Qt's (<QString>, <QtCore/qglobal.h>).
bool IsQtHeader(std::string_view target);

// The #include lines of `text`, the content of `file`.
std::vector<Include> ParseIncludes(const std::string& file, std::string_view text);

// Every #include of every source file in the layer folders under `root`,
// file by file in name order.
std::vector<Include> ReadIncludes(const std::filesystem::path& root);

// Why `include` breaks the layer table, or an empty text when it keeps to it.
std::string Break(const Include& include);

}  // namespace qm::layers
