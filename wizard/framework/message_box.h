// The wizard's message service: each message is a modal message box titled
// with the program's name. A box needs a window it can be used over: the
// active window when it takes input, otherwise none (during a run the
// wizard is disabled under the progress dialog, and a box owned by a
// disabled window could not be answered).
#pragma once

#include "platform/messages.h"

namespace qm {

class QtMessageReporter : public MessageReporter {
 public:
  // Shows the box and waits; a question is answered Cancel by Escape or
  // the close box, Yes by Enter.
  MessageAnswer Show(const Message& message) override;
};

}  // namespace qm
