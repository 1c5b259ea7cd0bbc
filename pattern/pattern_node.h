// The nodes of a compiled expression.
//
// An expression compiles into a chain of nodes linked through next (owning)
// and prev. Each node is one element with the operator in front of it: a
// literal (is_set 0: text matches as a whole string) or a set (is_set 1: text
// holds the member bytes, each once, in the order they were added). A
// parenthesis group with alternatives is a literal node whose text is the
// first alternative; every further alternative is a single literal node on
// the node's alt chain (an alternative has no next and is never placed).
//
// The fields do not change once the expression is compiled; a head "^" keeps
// the "?" form it compiled to, and matching reads its start-of-text form from
// the text it searches. Where a node stands in a search is kept apart from it
// (NodeState, by index). 0 <= min <= max <= kRepeatLimit, and min is 0 only
// for "*" (and for a head "^" in its start-of-text form). When the
// expression ignores case every text is upper case once parsed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qm {

inline constexpr std::int32_t kRepeatLimit = 0x7FFF;

// What parsing a chain carries from node to node: whether texts are
// upper-cased as they are parsed, and the text of the last error found
// (empty while there is none).
struct CompileState {
  bool upper_case = true;
  std::string error;
};

class PatternNode {
 public:
  PatternNode() = default;
  PatternNode(const PatternNode&) = delete;
  PatternNode& operator=(const PatternNode&) = delete;

  // Parses the leading element of `t` into this node and returns the part of
  // `t` that the node after it must parse (empty when nothing is left).
  virtual std::string_view ParseSequence(std::string_view t, CompileState& state);
  virtual std::string_view ParseElement(std::string_view t, CompileState& state);
  virtual ~PatternNode();

  // Parses all of `t`: this node takes the first element, and fresh nodes of
  // this node's class, each upper-cased as it is made when `state` asks so,
  // take the rest. This node's own text is left as parsed.
  void ParseChain(std::string_view t, CompileState& state);
  void UpperCaseText();
  bool IsMember(unsigned char b) const { return (members_[b >> 6] >> (b & 63)) & 1; }
  bool IsAnchor() const { return written_op == '^' || written_op == '$'; }

  std::string text;
  std::int32_t is_set = 0;
  char op = 0;
  char written_op = 0;
  std::int32_t min = 1;
  std::int32_t max = kRepeatLimit;
  std::int32_t numeric = 0;
  std::int32_t any = 0;
  std::string op_text;
  std::unique_ptr<PatternNode> alt;
  std::unique_ptr<PatternNode> next;
  PatternNode* prev = nullptr;
  // Position along next from the head (0 for the head), set when the
  // matching order is.
  std::int32_t index = 0;

 protected:
  // A fresh node of the same class, for the rest of a text or an alternative.
  virtual std::unique_ptr<PatternNode> NewNode() const;
  // Makes the text the any-character set: every byte but 0x00-0x08, and but
  // LF and CR unless `line_breaks` is true.
  void SetAnyCharacter(bool line_breaks = false);
  void IndexMembers();
  // Settles the bounds that the operator implies once an element is parsed.
  void FinishElement();

 private:
  std::string_view ParseOperator(std::string_view t, CompileState& state);
  std::string_view ParseGroup(std::string_view body, std::string_view tail, CompileState& state);
  void ParseAlternatives(std::string_view body, CompileState& state);
  void ParseSet(std::string_view body, CompileState& state);
  void AddRange(unsigned char first, unsigned char last, CompileState& state);

  // Bit b of the set's member bytes; kept in step with text.
  std::array<std::uint64_t, 4> members_{};
};

}  // namespace qm
