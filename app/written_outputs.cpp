/*
 * Keeps a map from the identity of each output on disk to its input, which Add fills and
 * WrittenBefore looks up to refuse a second write.
 */
#include "app/written_outputs.h"

#include "platform/file.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"

namespace qm {

bool WrittenOutputs::WrittenBefore(const std::string& input, const std::string& output) const {
  const std::optional<FileIdentity> identity = IdentityAt(output);
  if (!identity) return false;
  const auto written = inputs_.find(*identity);
  if (written == inputs_.end()) return false;
  ShowMessage(QuotedName(input) + " was not written: its output " + QuotedName(output) +
                  " was already written from " + QuotedName(written->second) + " in this run.",
              MessageButtons::kOk, MessageIcon::kExclamation);
  return true;
}

// The identity is read from the disk, so this must come after the output is written; an output
// without one is not recorded.
void WrittenOutputs::Add(const std::string& output, const std::string& input) {
  if (const std::optional<FileIdentity> identity = IdentityAt(output)) inputs_[*identity] = input;
}

}  // namespace qm
