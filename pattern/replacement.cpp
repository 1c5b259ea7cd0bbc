#include <algorithm>
#include <limits>
#include <string>

#include "pattern/escapes.h"
#include "pattern/escaping.h"
#include "pattern/replacement.h"
#include "platform/decimal.h"
#include "platform/text_case.h"

namespace qm {
namespace {

// References are written "%1" to "%q": the byte after "%" less '0'.
constexpr int kLastReference = 'q' - '0';

// The nodes a reference can name: anything but a plain literal.
bool IsReferable(const PatternNode& node) {
  return node.op != 0 || node.alt != nullptr || node.is_set != 0;
}

PatternNode* ReferableNode(PatternNode* head, int number) {
  for (PatternNode* node = head; node != nullptr; node = node->next.get()) {
    if (IsReferable(*node) && --number == 0) return node;
  }
  return nullptr;
}

std::int16_t PadWidth(std::size_t digits) {
  return static_cast<std::int16_t>(
      std::min<std::size_t>(digits, std::numeric_limits<std::int16_t>::max()));
}

// The value a counter takes before its first step.
std::int32_t FirstCount(ReplacementNode& node, std::string_view referenced) {
  if (node.start_value != kUnsetCounter) return node.start_value;
  if (referenced.empty()) return 1;
  std::size_t pos = 0;
  const std::int32_t value = ReadDecimal(referenced, pos);
  if (referenced[0] == '0') node.zero_pad_width = PadWidth(pos);
  return value;
}

// Steps with 32-bit wrap-around, as a 32-bit counter does.
std::int32_t Step(std::int32_t counter, std::int32_t mode) {
  const std::uint32_t step = mode == ReplacementNode::kCountUp ? 1u : ~0u;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + step);
}

// The counter in decimal, zero-padded (after any sign) to a width of 2 or more.
void AppendCounter(std::int32_t counter, std::int32_t width, std::string& out) {
  const std::string digits = std::to_string(counter);
  const std::size_t size = digits.size();
  if (width >= 2 && size < static_cast<std::size_t>(width)) {
    const std::size_t sign = counter < 0 ? 1 : 0;
    out.append(digits, 0, sign).append(width - size, '0').append(digits, sign);
  } else {
    out += digits;
  }
}

void AppendReference(ReplacementNode& node, const PatternMatcher& searched, std::string& out) {
  if (node.numeric != ReplacementNode::kNoCounter) {
    if (node.counter == kUnsetCounter) {
      // Only the first match reads the referenced text as a number.
      std::string referenced;
      searched.AppendMatched(*node.reference, referenced);
      node.counter = FirstCount(node, referenced);
    }
    node.counter = Step(node.counter, node.numeric);
    AppendCounter(node.counter, node.zero_pad_width, out);
    return;
  }
  if (node.upper == 0 && node.lower == 0) {
    searched.AppendMatched(*node.reference, out);
    return;
  }
  // A character can change its length with its case: the text is converted
  // as it is copied, not in place.
  std::string referenced;
  searched.AppendMatched(*node.reference, referenced);
  if (node.upper != 0) {
    AppendUpperCase(referenced, out);
  } else {
    AppendLowerCase(referenced, out);
  }
}

}  // namespace

Replacement::Replacement(std::string_view text, PatternNode* pattern_head) : head_(pattern_head) {
  head_.ParseReplacement(text);
}

void Replacement::Build(const PatternMatcher& searched, std::string& out) {
  for (PatternNode* p = &head_; p != nullptr; p = p->next.get()) {
    auto& node = static_cast<ReplacementNode&>(*p);
    if (node.reference == nullptr) {
      out += node.text;
    } else {
      AppendReference(node, searched, out);
    }
  }
}

void Replacement::RestartCounters() {
  for (PatternNode* p = &head_; p != nullptr; p = p->next.get()) {
    static_cast<ReplacementNode&>(*p).RestartCounter();
  }
}

bool Replacement::HasCounters() const {
  for (const PatternNode* p = &head_; p != nullptr; p = p->next.get()) {
    if (static_cast<const ReplacementNode&>(*p).numeric != ReplacementNode::kNoCounter) return true;
  }
  return false;
}

void ReplacementNode::RestartCounter() {
  counter = kUnsetCounter;
  // Compiling sets a zero-pad width only together with a start value, and the
  // first match only when there is none.
  if (start_value == kUnsetCounter) zero_pad_width = 0;
}

std::unique_ptr<PatternNode> ReplacementNode::NewNode() const {
  return std::make_unique<ReplacementNode>(pattern_head);
}

void ReplacementNode::ParseReplacement(std::string_view t) {
  ReplacementNode* node = this;
  for (std::string_view rest = ParsePiece(t); !rest.empty(); rest = node->ParsePiece(rest)) {
    std::unique_ptr<PatternNode> fresh = node->NewNode();
    fresh->prev = node;
    node->next = std::move(fresh);
    node = static_cast<ReplacementNode*>(node->next.get());
  }
}

std::string_view ReplacementNode::ParsePiece(std::string_view t) {
  const std::int32_t i = FindFirstUnescapedOf(t, "%");
  const int number = i == -1 || i + 1 == static_cast<std::int32_t>(t.size())
                         ? 0
                         : static_cast<signed char>(t[i + 1]) - '0';
  // A "%" that starts no reference makes everything from it on literal too.
  if (number < 1 || number > kLastReference) {
    text = t;
    DecodeEscapes(text);
    return {};
  }
  if (i > 0) {
    text = t.substr(0, i);
    DecodeEscapes(text);
    return t.substr(i);
  }
  reference = ReferableNode(pattern_head, number);
  std::string_view r = t.substr(2);
  ParseCaseOrCounter(r);
  return r;
}

// Takes a ">" or "<" (and a counter's start value) from the front of `r`.
void ReplacementNode::ParseCaseOrCounter(std::string_view& r) {
  if (r.empty() || (r[0] != '>' && r[0] != '<')) return;
  const char s = r[0];
  r.remove_prefix(1);
  if (reference != nullptr && reference->numeric != 0) {
    std::size_t pos = 0;
    const std::int32_t value = ReadDecimal(r, pos);
    if (pos < r.size() && r[pos] == s) {
      if (pos > 0) start_value = value;
      if (r[0] == '0') zero_pad_width = PadWidth(pos);
      r.remove_prefix(pos + 1);
    }
    numeric = s == '>' ? kCountUp : kCountDown;
  }
  upper = s == '>' ? 1 : 0;
  lower = s == '<' ? 1 : 0;
}

}  // namespace qm
