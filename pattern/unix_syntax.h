// The UNIX notation of expressions, where an operator follows the group or
// set it repeats: «[0-9]+», «(ab)*», «x(tmp)!». Rewriting moves each such
// operator in front of its group («+[0-9]», «*(ab)», «x!(tmp)»); nothing else
// differs, and a group's content is left as written.
#pragma once

#include <string>

namespace qm {

void ConvertUnixSyntax(std::string& expression);

}  // namespace qm
