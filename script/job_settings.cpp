#include "script/job_settings.h"

#include "pattern/escapes.h"

namespace qm {

void JobSettings::SetDelimiter(std::string typed) {
  delimiter_as_typed = std::move(typed);
  decoded_delimiter = delimiter_as_typed;
  DecodeEscapes(decoded_delimiter);
}

}  // namespace qm
