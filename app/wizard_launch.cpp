/*
 * Looks for a display in the environment and starts the wizard by execv from the folder of the
 * running program, so that on success nothing after that call runs in this process.
 */
#include "app/wizard_launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/batch.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/quoted_name.h"

namespace qm {
namespace {

constexpr char kWizardProgram[] = "quillmere-wizard";

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset.
  return value != nullptr && *value != '\0';
}

// The folder of the running program, from the kernel rather than argv[0],
// which a shell may give as a bare name.
std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink neither ends the path with a null nor says when it cuts it short, so a full buffer is
  // taken as a failure too.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return ".";
  path.resize(static_cast<std::size_t>(length));
  return FolderOf(path);
}

}  // namespace

bool DisplayAvailable() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int OpenWizard(char** argv) {
  const std::string wizard = ProgramFolder() + "/" + kWizardProgram;
  argv[0] = const_cast<char*>(wizard.c_str());
  ::execv(wizard.c_str(), argv);
  // Kept at once, since building the message may change errno.
  const int error = errno;
  ShowMessage("The wizard " + QuotedName(wizard) + " cannot be started: " + std::strerror(error),
              MessageButtons::kOk, MessageIcon::kError);
  return kExitUnusable;
}

}  // namespace qm
