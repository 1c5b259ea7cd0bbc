#include "pattern/search_replace.h"

namespace qm {

SearchReplace::~SearchReplace() = default;

}  // namespace qm
