#include "pattern/file_mask.h"

#include "pattern/escapes.h"
#include "pattern/escaping.h"
#include "platform/byte_case.h"

namespace qm {
namespace {

constexpr char kWhiteSpace[] = " \t\r\n\v\f";

void Trim(std::string& text) {
  text.erase(0, std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  // For a text of white space alone the line above has already erased everything; npos + 1 then
  // wraps to 0, and erasing from 0 leaves the empty text as it is.
  text.erase(text.find_last_not_of(kWhiteSpace) + 1);
}

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
  return upper;
}

// Compiles `text` upper-cased into a program that compares bytes as they are.
std::unique_ptr<PatternEngine> CompileWildcards(std::string_view text) {
  auto head = std::make_unique<WildcardNode>();
  CompileState state;
  head->ParseChain(text, state);
  // This has to follow parsing: upper-casing the raw mask would turn an escape such as \t into \T,
  // which decodes to a plain T.
  head->UpperCaseText();
  return std::make_unique<PatternEngine>(std::move(head), false);
}

// The first match of `matcher` in `text`, which is upper case; each path is a
// walk of its own.
bool MatchesWhole(PatternMatcher& matcher, const std::string& text, std::int32_t& end,
                  std::int32_t& matched) {
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  const auto length = static_cast<std::int32_t>(text.size());
  end = matcher.Find(text.data(), length, 0, 0, last_break, break_count);
  matched = end == -1 ? 0 : matcher.MatchedLength();
  return end != -1;
}

// The first match of `matcher` covers all of `name`.
bool CoversWhole(PatternMatcher& matcher, const std::string& name) {
  std::int32_t end = 0;
  std::int32_t matched = 0;
  const auto length = static_cast<std::int32_t>(name.size());
  // The end alone is not enough: B found in AB ends at 2, the full length, but matched only 1
  // byte.
  return MatchesWhole(matcher, name, end, matched) && end == length && matched == length;
}

struct SplitMask {
  std::string directory;
  std::string name;
  bool has_directory = false;
  bool star_prefix = false;
  bool star_suffix = false;
};

SplitMask Split(std::string mask) {
  SplitMask split;
  if (mask.empty()) return split;
  if (mask.find('/') != std::string::npos && mask[0] != '/') mask.insert(0, "/");
  if (mask[0] != '/') {
    split.name = mask;
    return split;
  }
  std::string rest = mask.substr(1);
  split.has_directory = true;
  if (rest.empty()) {
    split.name = "*.*";
    split.directory = "/";
    return split;
  }
  // When the mask ends in a slash, all of it is directory; the name stays empty here and becomes
  // *.* at the end.
  if (rest.back() != '/') {
    const std::size_t last = rest.rfind('/');
    if (last == std::string::npos) {
      split.name = rest;
      split.directory = "/";
      return split;
    }
    split.name = rest.substr(last + 1);
    rest.erase(last + 1);
  }
  if (rest.size() > 1 && rest.compare(0, 2, "*/") == 0) {
    split.star_prefix = true;
    rest.erase(0, 2);
  }
  if (rest.size() > 1 && rest.size() >= 3 && rest.compare(rest.size() - 3, 3, "/*/") == 0) {
    split.star_suffix = true;
    rest.erase(rest.size() - 2);
  }
  if (!rest.empty()) {
    if (rest.front() != '/') rest.insert(0, "/");
    if (rest.back() != '/') rest += '/';
  }
  split.directory = rest;
  if (split.name.empty()) split.name = "*.*";
  return split;
}

}  // namespace

std::string_view WildcardNode::ParseSequence(std::string_view t, CompileState& /*state*/) {
  // Takes one element off the front, either a single operator or the literal run before the next
  // one, and returns what remains.
  const std::int32_t p = FindFirstUnescapedOf(t, "?*");
  std::string_view rest;
  if (p != 0) {
    text = p == -1 ? t : t.substr(0, p);
    // Decoding waits until the run is cut out, so an escaped star is never taken for an operator:
    // A\*B* gives the literal A*B and leaves the last star.
    DecodeEscapes(text);
    if (p > 0) rest = t.substr(p);
  } else {
    op = written_op = t[0];
    // File names may hold line breaks, and a wildcard takes them as it takes
    // any other byte of a name.
    SetAnyCharacter(true);
    rest = t.substr(1);
  }
  FinishElement();
  return rest;
}

std::unique_ptr<PatternNode> WildcardNode::NewNode() const {
  return std::make_unique<WildcardNode>();
}

FileMask::FileMask(std::string& mask, std::int32_t mask_include, const std::string* search_root)
    : include(mask_include) {
  Trim(mask);
  if (search_root == nullptr) {
    name_has_dot_ = mask.find('.') != std::string::npos;
    name = CompileWildcards(mask);
    name_matcher_ = std::make_unique<PatternMatcher>(*name);
    return;
  }
  search_root_ = *search_root;
  const SplitMask split = Split(mask);
  name_has_dot_ = split.name.find('.') != std::string::npos;
  name = CompileWildcards(split.name);
  name_matcher_ = std::make_unique<PatternMatcher>(*name);
  has_directory = split.has_directory;
  star_prefix = split.star_prefix;
  star_suffix = split.star_suffix;
  if (!split.directory.empty() && has_directory) {
    directory = CompileWildcards(split.directory);
    directory_matcher_ = std::make_unique<PatternMatcher>(*directory);
  }
}

bool FileMask::Matches(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string file_name =
      UpperCased(slash == std::string::npos ? path : std::string_view(path).substr(slash + 1));
  const bool named = file_name.find('.') != std::string::npos
                         ? CoversWhole(*name_matcher_, file_name)
                         : CoversWhole(*name_matcher_, file_name + '.') ||
                               (!name_has_dot_ && CoversWhole(*name_matcher_, file_name));
  return named && (directory == nullptr || DirectoryMatches(path));
}

// The file's folder relative to the search root, "/" for the root itself,
// against the directory part.
bool FileMask::DirectoryMatches(const std::string& path) {
  std::size_t root = search_root_.size();
  // The folder must keep its leading slash, so a slash ending the root is not counted. With root
  // /data/ and path /data/sub/a.txt, root is 5 and the folder is /sub/.
  if (!search_root_.empty() && search_root_.back() == '/') --root;
  const std::size_t slash = path.rfind('/');
  // Without this test, a path whose last slash lies before the root's end would make the length
  // below wrap around.
  if (slash == std::string::npos || slash + 1 < root) return false;
  const std::string folder = UpperCased(std::string_view(path).substr(root, slash + 1 - root));
  const auto length = static_cast<std::int32_t>(folder.size());
  std::int32_t end = 0;
  std::int32_t matched = 0;
  if (!MatchesWhole(*directory_matcher_, folder, end, matched)) return false;
  if (star_prefix && star_suffix) return true;
  // The match must reach the end of the folder but may start late: /SUB/ in /A/SUB/ ends at 7 with
  // 5 bytes matched.
  if (star_prefix) return end == length;
  // End equals matched length only when the match starts at 0, so /SUB/ fits /SUB/A/, where both
  // are 5.
  if (star_suffix) return end == matched;
  return matched == length;
}

}  // namespace qm
