#include "app/no_match.h"

#include "files/file_specification.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"

namespace qm {

// A folder without a mask selects nothing; saying so beats "No file matches".
void ReportNoMatch(const std::string& file_specification) {
  const DividedSpecification divided = DivideFileSpecification(file_specification);
  const std::string text =
      divided.HasMask()
          ? "No file matches " + QuotedName(file_specification) + "."
          : "No mask: add one, e.g. " + EscapeControlBytes(divided.directory) + "*.csv";
  ShowMessage(text, MessageButtons::kOk, MessageIcon::kExclamation);
}

}  // namespace qm
