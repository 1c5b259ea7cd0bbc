#include "files/file_finder.h"

#include <algorithm>

#include "files/size_tally.h"
#include "platform/message_pump.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"
#include "platform/temp_files.h"
#include "platform/temporary_names.h"

namespace qm {

static_assert(std::forward_iterator<FileFinder::PathIterator>);

namespace {

// Masks are separated by ";"; empty entries are skipped.
std::vector<std::string> SplitMasks(const std::string& mask_text) {
  std::vector<std::string> masks;
  std::size_t start = 0;
  while (start <= mask_text.size()) {
    const std::size_t end = std::min(mask_text.find(';', start), mask_text.size());
    if (end > start) masks.push_back(mask_text.substr(start, end - start));
    start = end + 1;
  }
  return masks;
}

// Another run's temporary would be processed and then renamed away (or
// removed) under the run reading it.
bool IsProgramTemporary(const std::string& name, bool in_temporary_folder) {
  return IsHiddenOutputName(name) || (in_temporary_folder && IsSortRunName(name));
}

// A tree deeper than the system's path length would otherwise lose its
// lower folders without a word.
void ReportTooLong(const std::string& folder) {
  ShowMessage(QuotedName(folder) + " is too long a path for this system; it was skipped.",
              MessageButtons::kOk, MessageIcon::kExclamation);
}

}  // namespace

void FileFinder::BuildMasks(const std::string& mask_text, const std::string& root) {
  masks_.clear();
  for (std::string mask : SplitMasks(mask_text)) {
    const bool include = mask.front() != '~';
    if (!include) {
      mask.erase(0, 1);
      if (mask.empty()) continue;
    }
    // An extension alone stands for every file with it: txt is *.txt.
    if (mask.size() <= 3 && mask.find_first_of(".*") == std::string::npos) mask.insert(0, "*.");
    if (mask.front() == '.') mask.insert(0, "*");
    masks_.push_back(std::make_unique<FileMask>(mask, include ? 1 : 0, &root));
  }
}

bool FileFinder::Selected(const std::string& path) {
  bool selected = false;
  for (const auto& mask : masks_) {
    // An include mask can only select, an exclude mask only drop again.
    if (selected != (mask->include == 1) && mask->Matches(path)) selected = !selected;
  }
  return selected;
}

std::vector<std::string> FileFinder::WalkFolder(const std::string& folder, bool recurse,
                                                SizeTally& sizes) {
  std::vector<std::string> subfolders;
  const FolderListing listing(folder);
  if (!listing.is_open()) {
    if (listing.too_long()) ReportTooLong(folder);
    return subfolders;
  }
  if (!walked_.insert(listing.identity()).second) return subfolders;
  const bool in_temporary_folder = listing.identity() == temporary_folder_;
  std::string path;
  std::string selected_names;
  for (const DirectoryEntry& entry : listing.entries()) {
    PumpPendingMessages();
    if (entry.is_folder) {
      if (recurse && entry.name.front() != '.') subfolders.push_back(folder + entry.name + "/");
      continue;
    }
    if (IsProgramTemporary(entry.name, in_temporary_folder)) continue;
    path.assign(folder).append(entry.name);
    if (!Selected(path)) continue;
    selected_names.append(entry.name).push_back('\0');
    files_.append(path, listed_from_);
    files_ += '\0';
    ++file_count_;
  }
  if (!selected_names.empty()) sizes.Add(folder, std::move(selected_names));
  return subfolders;
}

void FileFinder::LeaveOut(const std::string& output_folder, const std::string& root) {
  // A folder not yet created holds no outputs; the root stays walked when the
  // outputs replace their inputs.
  const std::optional<FolderIdentity> output = IdentityOfFolder(output_folder);
  if (output && output != IdentityOfFolder(root)) walked_.insert(*output);
}

std::int32_t FileFinder::Search(const std::string& directory, const std::string& mask_text,
                                bool recurse, const std::string& output_folder) {
  Clear();
  // Never the root "/" for an empty text: the current folder is meant.
  std::string root = directory.empty() ? "./" : directory;
  if (root.back() != '/') root += '/';
  listed_from_ = directory.empty() ? root.size() : 0;
  BuildMasks(mask_text, root);
  walked_.clear();
  total_bytes_ = 0;
  if (!masks_.empty()) {
    temporary_folder_ = IdentityOfFolder(TemporaryFolder());
    LeaveOut(output_folder, root);
    SizeTally sizes;
    // Depth first, a folder's subfolders in the order they were found.
    std::vector<std::string> pending{root};
    while (!pending.empty()) {
      const std::string folder = std::move(pending.back());
      pending.pop_back();
      std::vector<std::string> subfolders = WalkFolder(folder, recurse, sizes);
      pending.insert(pending.end(), std::make_move_iterator(subfolders.rbegin()),
                     std::make_move_iterator(subfolders.rend()));
    }
    total_bytes_ = sizes.Total();
  }
  walked_.clear();
  Rewind();
  return file_count_;
}

void FileFinder::Clear() {
  masks_.clear();
  files_.clear();
  files_.shrink_to_fit();
  file_count_ = 0;
  cursor_ = 0;
}

void FileFinder::NextFile(std::string& path) {
  if (cursor_ >= files_.size()) {
    path.clear();
    return;
  }
  const std::size_t end = files_.find('\0', cursor_);
  path.assign(files_, cursor_, end - cursor_);
  cursor_ = end + 1;
}

}  // namespace qm
