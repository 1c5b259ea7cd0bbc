#include "engine/sort_job.h"
#include "platform/messages.h"

namespace qm {

bool SortJob::SortExternal(const std::string&, File&, char*, std::uint32_t, const std::string&,
                           Progress*) {
  ShowMessage("\"" + input_path_ + "\" is larger than the buffer; such files cannot be sorted yet.",
              MessageButtons::kOk, MessageIcon::kExclamation);
  return false;
}

}  // namespace qm
