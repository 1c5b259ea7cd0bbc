// The program's icon, painted rather than stored, so that it is sharp at
// every size a desktop asks for: a blue tile with lines of growing length,
// sorted, and an arrow pointing down them.
#pragma once

#include <QIcon>

namespace qm {

QIcon AppIcon();

}  // namespace qm
