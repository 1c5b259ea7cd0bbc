/*
 * Moves an operator that directly follows a group or set to its front in one left-to-right pass,
 * and replaces the expression only when something moved.
 */
#include "pattern/unix_syntax.h"

#include <string_view>

#include "pattern/escaping.h"

namespace qm {

void ConvertUnixSyntax(std::string& expression) {
  std::string out;
  bool changed = false;
  std::string_view text = expression;
  for (std::int32_t i = FindFirstUnescapedOf(text, "[("); i != -1;
       i = FindFirstUnescapedOf(text, "[(")) {
    out.append(text.substr(0, i));
    text.remove_prefix(i);
    const std::int32_t e = GroupEnd(text);
    // Without a group end the rest is copied as it stands; earlier moves still count.
    if (e == -1) {
      out.append(text);
      text = {};
      break;
    }
    const std::string_view group = text.substr(0, e);
    text.remove_prefix(e);
    if (FindFirstUnescapedOf(text, "+*?!") == 0) {
      out.push_back(text[0]);
      text.remove_prefix(1);
      changed = true;
    }
    out.append(group);
  }
  if (changed) expression = out.append(text);
}

}  // namespace qm
