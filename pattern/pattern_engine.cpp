#include "pattern/pattern_engine.h"

#include "pattern/escaping.h"
#include "pattern/match_order.h"
#include "pattern/unix_syntax.h"
#include "platform/profile.h"

namespace qm {

std::string PatternError;
std::int32_t PatternCaseSensitive = 0;

PatternEngine::PatternEngine() {
  PatternError.clear();
}

PatternEngine::PatternEngine(std::string_view expression, std::string_view replacement) {
  PatternError.clear();
  std::string copy(expression);
  if (GetProfileInt("Flags", "UNIX RegExp", 0) != 0) ConvertUnixSyntax(copy);
  SplitConditions(copy);
  main_text = std::move(copy);
  head = std::make_unique<PatternNode>();
  head->ParseChain(main_text);
  if (PatternCaseSensitive == 0) head->UpperCaseText();
  replacement_head = std::make_unique<ReplacementNode>(head.get());
  replacement_head->ParseReplacement(replacement);
  start_node = ComputeOrder(head.get());
  tail = head.get();
  while (tail->next != nullptr) tail = tail->next.get();
  if (head->IsAnchor()) head->max = kRepeatLimit;
}

PatternEngine::~PatternEngine() = default;

void PatternEngine::AddCondition(std::string_view expression, std::int32_t must_match) {
  conditions.push_back(std::make_unique<PatternEngine>(expression));
  conditions.back()->include = must_match;
}

// Cuts the "!(...)" groups out of the expression. The text in front of the
// first one stays the expression; each group becomes a condition that must not
// match, and each piece between or after groups one that must.
void PatternEngine::SplitConditions(std::string& expression) {
  std::string main;
  std::string_view text = expression;
  for (std::size_t i = text.find("!("); i != std::string_view::npos; i = text.find("!(")) {
    const std::string_view piece = text.substr(0, i);
    if (!piece.empty()) {
      if (main.empty()) {
        main = piece;
      } else {
        AddCondition(piece, 1);
      }
    }
    text.remove_prefix(i + 1);
    std::int32_t e = GroupEnd(text);
    const bool closed = e != -1;
    if (!closed) e = static_cast<std::int32_t>(text.size());
    if (e > 1 && !main.empty()) AddCondition(text.substr(1, closed ? e - 2 : e - 1), 0);
    text.remove_prefix(e);
  }
  if (main.empty()) return;
  if (!text.empty() && !conditions.empty()) AddCondition(text, 1);
  expression = std::move(main);
}

}  // namespace qm
