#include "pattern/pattern_engine.h"

#include <algorithm>
#include <vector>

#include "pattern/escaping.h"
#include "pattern/estimates.h"
#include "pattern/match_order.h"
#include "pattern/unix_syntax.h"

namespace qm {

namespace {

// The bytes from `i` on start with a run of operators that holds a "!".
bool BangFollows(std::string_view text, std::size_t i) {
  for (; i < text.size() && std::string_view("+*?!").find(text[i]) != std::string_view::npos; ++i) {
    if (text[i] == '!') return true;
  }
  return false;
}

// How deep the parenthesis groups that can become conditions nest in `text`:
// groups opened by "!(" and, in the UNIX notation, groups whose ")" operators
// holding a "!" follow. Groups pair up as GroupEnd pairs them, so a
// condition's text nests one level less than the text it was cut from; a
// group that does not close runs to the end.
std::int32_t ConditionNesting(std::string_view text, bool unix_notation) {
  struct Group {
    bool counts;
    std::int32_t inner;  // nesting of the counted groups inside
  };
  std::vector<Group> open{{false, 0}};  // the bottom one stands for the whole text
  auto close = [&open](bool counts) {
    const Group group = open.back();
    open.pop_back();
    open.back().inner =
        std::max(open.back().inner, group.inner + ((group.counts || counts) ? 1 : 0));
  };
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool skip = escaped;
    escaped = text[i] == '\\' && !escaped;
    if (skip) continue;
    if (text[i] == '(') {
      open.push_back({i > 0 && text[i - 1] == '!', 0});
    } else if (text[i] == ')' && open.size() > 1) {
      close(unix_notation && BangFollows(text, i + 1));
    }
  }
  while (open.size() > 1) close(false);
  return open.back().inner;
}

}  // namespace

PatternEngine::PatternEngine() = default;

PatternEngine::PatternEngine(std::string_view expression, const PatternOptions& options)
    : PatternEngine(expression, options, 0) {}

PatternEngine::PatternEngine(std::string_view expression, const PatternOptions& options,
                             std::int32_t depth)
    : fold_case_(!options.case_sensitive) {
  const bool unix_notation = options.unix_notation;
  std::string converted;
  if (unix_notation) {
    converted.assign(expression);
    ConvertUnixSyntax(converted);
    expression = converted;
  }
  if (depth + ConditionNesting(expression, unix_notation) > kConditionDepthLimit) {
    Refuse();
    return;
  }
  main_text = SplitConditions(expression, options, depth);
  if (too_deep_) {
    Refuse();
    return;
  }
  head = std::make_unique<PatternNode>();
  // A condition's error stands until the main expression finds one of its own.
  CompileState state{fold_case_, pattern_error_};
  head->ParseChain(main_text, state);
  if (fold_case_) head->UpperCaseText();
  pattern_error_ = std::move(state.error);
  if (head->IsAnchor()) head->max = kRepeatLimit;
  OrderChain();
}

PatternEngine::PatternEngine(std::unique_ptr<PatternNode> chain, bool fold_case)
    : head(std::move(chain)), fold_case_(fold_case) {
  OrderChain();
}

void PatternEngine::OrderChain() {
  order_ = ComputeOrder(head.get(), false);
  if (head->written_op == '^') text_start_order_ = ComputeOrder(head.get(), true);
  const std::int32_t longest = EstimateE(head.get());
  window_width_ = longest < kRepeatLimit ? longest * 2 : longest;
  tail = head.get();
  while (tail->next != nullptr) tail = tail->next.get();
}

PatternEngine::~PatternEngine() = default;

void PatternEngine::Refuse() {
  too_deep_ = true;
  conditions.clear();
  main_text.clear();
  pattern_error_ = "conditions nest deeper than " + std::to_string(kConditionDepthLimit);
}

void PatternEngine::AddCondition(std::string_view expression, std::int32_t must_match,
                                 const PatternOptions& options, std::int32_t depth) {
  conditions.push_back(
      std::unique_ptr<PatternEngine>(new PatternEngine(expression, options, depth)));
  conditions.back()->include = must_match;
  pattern_error_ = conditions.back()->pattern_error_;
  if (conditions.back()->too_deep_) too_deep_ = true;
}

// Cuts the "!(...)" groups out of the expression and returns the main
// expression: the text in front of the first group, or the whole text when
// that is empty. Each group becomes a condition that must not match, and each
// piece between or after groups one that must. The conditions are one level
// deeper than `depth`; the first that nests too deeply ends the cutting.
std::string_view PatternEngine::SplitConditions(std::string_view expression,
                                                const PatternOptions& options, std::int32_t depth) {
  std::string_view main;
  std::string_view text = expression;
  for (std::size_t i = text.find("!("); i != std::string_view::npos && !too_deep_;
       i = text.find("!(")) {
    const std::string_view piece = text.substr(0, i);
    if (!piece.empty()) {
      if (main.empty()) {
        main = piece;
      } else {
        AddCondition(piece, 1, options, depth + 1);
      }
    }
    text.remove_prefix(i + 1);
    std::int32_t e = GroupEnd(text);
    const bool closed = e != -1;
    if (!closed) e = static_cast<std::int32_t>(text.size());
    if (e > 1 && !main.empty())
      AddCondition(text.substr(1, closed ? e - 2 : e - 1), 0, options, depth + 1);
    text.remove_prefix(e);
  }
  if (main.empty()) return expression;
  if (!text.empty() && !conditions.empty() && !too_deep_) AddCondition(text, 1, options, depth + 1);
  return main;
}

}  // namespace qm
