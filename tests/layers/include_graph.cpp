// qm_include_graph SOURCE [LAYER]: which layer folders each layer folder
// includes ("Qt" for Qt's headers), or, given a layer folder, which files
// of that folder each of its files includes. One line per folder or file,
// "from -> to to ...", in name order.
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "tests/layers/include_rules.h"

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

Graph FolderGraph(const std::vector<qm::layers::Include>& includes) {
  Graph graph;
  for (const qm::layers::Include& include : includes) {
    const std::string from(qm::layers::LayerOf(include.file));
    std::set<std::string>& to = graph[from];
    const std::string_view layer = qm::layers::LayerOf(include.target);
    if (!layer.empty()) {
      if (layer != from) to.emplace(layer);
    } else if (include.angled) {
      if (qm::layers::IsQtHeader(include.target)) to.emplace("Qt");
    } else {
      to.emplace("\"" + include.target + "\"");
    }
  }
  return graph;
}

Graph FileGraph(const std::vector<qm::layers::Include>& includes, const std::string& layer) {
  Graph graph;
  for (const qm::layers::Include& include : includes) {
    if (qm::layers::LayerOf(include.file) != layer) continue;
    std::set<std::string>& to = graph[include.file];
    if (qm::layers::LayerOf(include.target) == layer) to.insert(include.target);
  }
  return graph;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: qm_include_graph SOURCE [LAYER]\n", stderr);
    return 2;
  }
  const std::vector<qm::layers::Include> includes = qm::layers::ReadIncludes(argv[1]);
  const Graph graph = argc == 2 ? FolderGraph(includes) : FileGraph(includes, argv[2]);
  for (const auto& [from, to] : graph) {
    std::string line = from + " ->";
    for (const std::string& target : to) line += " " + target;
    std::puts(line.c_str());
  }
  return 0;
}
