// Where F1 opens the help page (res/help.html): for each page and dialog
// that has one, the anchor of the topic that explains it, by the resource
// number of its template. Every anchor named here is one of the page's. A
// dialog without a topic opens the page at its top. Pure data.
#pragma once

#include <string_view>

#include "res/resource_ids.h"

namespace res {

// The output folder and the duplicate lines: the final page's topic, and the
// folder dialog's, which is Qt's own and has no template of ours.
inline constexpr std::string_view kHelpOutputFolder = "folder";

struct HelpTopic {
  int dialog_id;
  std::string_view anchor;
};

// clang-format off
inline constexpr HelpTopic kHelpTopics[] = {
    {kIddStartPage, "files"},
    {kIddDelimPage, "columns"},
    {kIddSortPage, "sort"},
    {kIddOutPage, "output"},
    {kIddFinPage, kHelpOutputFolder},
    {kIddModifyColumn, "patterns"},
};
// clang-format on

// The anchor of dialog `id`'s topic; empty when it has none.
constexpr std::string_view FindHelpTopic(int id) {
  for (const HelpTopic& topic : kHelpTopics) {
    if (topic.dialog_id == id) return topic.anchor;
  }
  return {};
}

}  // namespace res
