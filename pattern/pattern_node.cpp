#include "pattern/pattern_node.h"

#include <algorithm>
#include <vector>

#include "pattern/escapes.h"
#include "pattern/escaping.h"
#include "platform/byte_case.h"

namespace qm {
namespace {

constexpr std::string_view kSpecial = "?*+$^[(";

std::string Decoded(std::string_view t) {
  std::string s(t);
  DecodeEscapes(s);
  return s;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the decimal number at t[i], moving i past it; saturates far above
// the repetition limit, which every bound is clamped to.
std::int32_t ReadBound(std::string_view t, std::size_t& i) {
  std::int32_t value = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i) {
    if (value <= kRepeatLimit) value = value * 10 + (t[i] - '0');
  }
  return value;
}

// Reads the bounds written right after the "+" at t[0] («+N», «+N+», «+N-M»,
// «+-M») and returns the index of the operator's last byte.
std::size_t ReadPlusBounds(std::string_view t, std::int32_t& min, std::int32_t& max) {
  std::size_t i = 1;
  min = 1;
  if (i < t.size() && IsDigit(t[i])) {
    min = std::clamp(ReadBound(t, i), 1, kRepeatLimit);
    max = min;
    if (i < t.size() && t[i] == '+') {
      max = kRepeatLimit;
      return i;
    }
  }
  if (i + 1 < t.size() && t[i] == '-' && IsDigit(t[i + 1])) {
    ++i;
    max = std::clamp(ReadBound(t, i), min, kRepeatLimit);
  }
  return i - 1;
}

// Puts a backslash in front of every unescaped operator, anchor and opening
// bracket, so that a group body holds literal text and "|" only.
std::string EscapeGroupBody(std::string_view body) {
  std::string out;
  bool escaped = false;
  for (char c : body) {
    if (!escaped && kSpecial.find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
    escaped = c == '\\' && !escaped;
  }
  return out;
}

}  // namespace

PatternNode::~PatternNode() {
  // Chains can be long; unlinking them here keeps destruction from recursing
  // once per node.
  std::vector<std::unique_ptr<PatternNode>> pending;
  pending.push_back(std::move(next));
  pending.push_back(std::move(alt));
  while (!pending.empty()) {
    std::unique_ptr<PatternNode> node = std::move(pending.back());
    pending.pop_back();
    if (!node) continue;
    pending.push_back(std::move(node->next));
    pending.push_back(std::move(node->alt));
  }
}

std::unique_ptr<PatternNode> PatternNode::NewNode() const {
  return std::make_unique<PatternNode>();
}

void PatternNode::ParseChain(std::string_view t, CompileState& state) {
  PatternNode* node = this;
  std::string_view rest = node->ParseSequence(t, state);
  while (!rest.empty()) {
    std::unique_ptr<PatternNode> fresh = node->NewNode();
    rest = fresh->ParseSequence(rest, state);
    if (state.upper_case) fresh->UpperCaseText();
    fresh->prev = node;
    node->next = std::move(fresh);
    node = node->next.get();
  }
}

void PatternNode::UpperCaseText() {
  for (char& c : text) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
  IndexMembers();
}

void PatternNode::IndexMembers() {
  members_ = {};
  if (is_set == 0) return;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    members_[b >> 6] |= std::uint64_t{1} << (b & 63);
  }
}

void PatternNode::SetAnyCharacter(bool line_breaks) {
  // Every "*", "?" and "+" of an expression holds this set: growing it byte
  // by byte would leave each about twice the room it needs.
  text.clear();
  text.reserve(line_breaks ? 256 - 9 : 256 - 9 - 2);
  for (int b = 9; b <= 0xFF; ++b) {
    if (line_breaks || (b != '\n' && b != '\r')) text.push_back(static_cast<char>(b));
  }
  any = 1;
  is_set = 1;
}

std::string_view PatternNode::ParseSequence(std::string_view t, CompileState& state) {
  const std::int32_t p = FindFirstUnescapedOf(t, kSpecial);
  std::string_view rest;
  if (p == -1 || t[0] == '(' || t[0] == '[') {
    rest = ParseElement(t, state);
  } else if (p > 0) {
    ParseElement(t.substr(0, p), state);
    rest = t.substr(p);
  } else {
    rest = ParseOperator(t, state);
  }
  FinishElement();
  return rest;
}

// t begins with an operator or an anchor.
std::string_view PatternNode::ParseOperator(std::string_view t, CompileState& state) {
  op = written_op = t[0];
  std::size_t p = 0;
  if (op == '^' || op == '$') {
    op = '?';
    min = 1;
    max = 2;
    ParseElement("[\\r\\n]", state);
    const std::size_t length = t.size() > 1 && t[1] == t[0] ? 2 : 1;
    op_text = t.substr(0, length);
    return t.substr(length);
  }
  if (op == '+') p = ReadPlusBounds(t, min, max);
  if (op == '*') min = 0;
  op_text = t.substr(0, p + 1);
  if (p + 1 < t.size() && (t[p + 1] == '(' || t[p + 1] == '['))
    return ParseElement(t.substr(p + 1), state);
  ParseElement({}, state);
  return t.substr(p + 1);
}

void PatternNode::FinishElement() {
  if (written_op == '?' || op == 0) min = max = 1;
  if (op == '*') {
    min = 0;
    max = kRepeatLimit;
  }
  numeric = is_set != 0 && text.find_first_not_of("0123456789-") == std::string::npos ? 1 : 0;
  IndexMembers();
}

std::string_view PatternNode::ParseElement(std::string_view t, CompileState& state) {
  const std::int32_t p = FindFirstUnescapedOf(t, "([");
  if (p == -1) {
    if (op == '?' || op == '*' || op == '+') {
      // The bounds written after "+" stay: «+2-4x» is two to four any-bytes.
      SetAnyCharacter();
      if (op == '*') min = 0;
      return t;
    }
    text += Decoded(t);
    return {};
  }
  if (t[p] == '[') is_set = 1;
  const std::string_view group = t.substr(p);
  const std::int32_t e = GroupEnd(group);
  if (e == -1) {
    text = Decoded(group);
    state.error = text;
    return {};
  }
  const std::string_view body = group.substr(1, e - 2);
  const std::string_view tail = group.substr(e);
  if (is_set == 0) return ParseGroup(body, tail, state);
  ParseSet(body, state);
  if (op == 0) op = written_op = '?';
  return tail;
}

std::string_view PatternNode::ParseGroup(std::string_view body, std::string_view tail,
                                         CompileState& state) {
  const std::string escaped = EscapeGroupBody(body);
  const char saved_op = op;
  const char saved_written = written_op;
  const std::int32_t saved_min = min;
  const std::int32_t saved_max = max;
  op = 0;
  const std::int32_t q = FindUnescaped(escaped, '|');
  ParseElement(std::string_view(escaped).substr(0, q == -1 ? escaped.size() : q), state);
  op = saved_op;
  written_op = saved_written;
  min = saved_min;
  max = saved_max;
  if (q != -1) ParseAlternatives(std::string_view(escaped).substr(q + 1), state);
  if (op == 0) op = written_op = '?';
  if (op == '*') {
    min = 0;
    max = kRepeatLimit;
  }
  return tail;
}

// `pieces` is what follows the first "|" of an escaped group body.
void PatternNode::ParseAlternatives(std::string_view pieces, CompileState& state) {
  PatternNode* last = this;
  while (!pieces.empty()) {
    const std::int32_t q = FindUnescaped(pieces, '|');
    std::unique_ptr<PatternNode> alternative = NewNode();
    alternative->ParseChain(pieces.substr(0, q == -1 ? pieces.size() : q), state);
    if (state.upper_case) alternative->UpperCaseText();
    last->alt = std::move(alternative);
    last = last->alt.get();
    pieces = q == -1 ? std::string_view() : pieces.substr(q + 1);
  }
}

// A range's left side, once decoded and without its last byte, is parsed
// again as a set body before the bytes after the range. Those bodies can nest
// about as deep as the set is long, so they wait on a stack of their own, the
// body being parsed on top. A body drops the front it has parsed once that is
// the larger part, which keeps the stack's texts within the set's length.
void PatternNode::ParseSet(std::string_view body, CompileState& state) {
  struct Body {
    std::string text;
    std::size_t at = 0;  // where the unparsed rest begins
  };
  IndexMembers();
  std::vector<Body> bodies;
  bodies.push_back({std::string(body)});
  while (!bodies.empty()) {
    Body& top = bodies.back();
    const std::string_view rest = std::string_view(top.text).substr(top.at);
    const std::int32_t p = FindUnescaped(rest, '-');
    if (p == -1 || p + 1 == static_cast<std::int32_t>(rest.size())) {
      const bool was_empty = text.empty();
      const std::string bytes = Decoded(rest);
      for (char c : bytes) AddRange(c, c, state);
      if (p == -1 && bytes.empty() && was_empty) {
        AddRange(0x00, 0xFF, state);
        any = 1;
      }
      bodies.pop_back();
      continue;
    }
    std::string left = Decoded(rest.substr(0, p));
    // The range ends at the first byte of the decoded right side: one escape
    // sequence is at most five bytes long.
    const std::string_view end_escape = rest.substr(p + 1, 5);
    const std::string right = Decoded(end_escape);
    // An empty right side reads as the NUL that ends a C string.
    AddRange(left.empty() ? 0 : left.back(), right.empty() ? 0 : right[0], state);
    const std::size_t skip =
        rest[p + 1] == '\\' ? end_escape.size() - right.size() + 1 : std::size_t{1};
    top.at += std::min(rest.size(), p + 1 + skip);
    if (top.at > top.text.size() / 2) {
      top.text.erase(0, top.at);
      top.at = 0;
    }
    if (!left.empty()) {
      left.pop_back();
      bodies.push_back({std::move(left)});
    }
  }
}

void PatternNode::AddRange(unsigned char first, unsigned char last, CompileState& state) {
  if (first > last) {
    state.error = {static_cast<char>(first), '-', static_cast<char>(last)};
    return;
  }
  text.reserve(text.size() + (last - first + 1));
  for (int b = first; b <= last; ++b) {
    if (IsMember(static_cast<unsigned char>(b))) continue;
    text.push_back(static_cast<char>(b));
    members_[b >> 6] |= std::uint64_t{1} << (b & 63);
  }
}

}  // namespace qm
