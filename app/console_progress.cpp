/*
 * Draws progress as one line that overwrites itself. Step redraws only when the meter's position
 * changes, SetCurrentFile at once; both go through Draw, which sets shown_. Close clears the line
 * only if shown_ is set, so calling it before the destructor does is harmless.
 */
#include "app/console_progress.h"

#include <unistd.h>

#include <algorithm>

#include "platform/message_pump.h"
#include "platform/quoted_name.h"

namespace qm {
namespace {

constexpr int kBarWidth = 30;

std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

}  // namespace

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

ConsoleProgress::ConsoleProgress(std::uint64_t total, std::FILE* out, bool draw)
    : meter_(total), out_(out), draw_(draw) {}

void ConsoleProgress::SetCurrentFile(const std::string& path) {
  file_ = EscapeControlBytes(path);
  Draw();
}

void ConsoleProgress::Step(std::uint64_t bytes) {
  const std::int32_t before = meter_.position();
  if (meter_.Advance(bytes) != before) Draw();
  // Runs on every step, also when nothing is drawn or the position stands still.
  PumpPendingMessages();
}

std::string ConsoleProgress::Line() const {
  // Capped because a larger position would make kBarWidth - filled negative, which as a string
  // length becomes enormous.
  const std::int32_t position = std::min(meter_.position(), ProgressMeter::kRange);
  const int filled = position * kBarWidth / ProgressMeter::kRange;
  std::string line = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, ' ') + "] ";
  // A position counts half percents, so 101 shows as 50%.
  line += std::to_string(position / 2) + "%  " + Megabytes(meter_.done()) + " of " +
          Megabytes(meter_.total());
  if (!file_.empty()) line += "  " + file_;
  return line;
}

void ConsoleProgress::Draw() {
  if (!draw_) return;
  // \r goes back to the start of the line, \033[K clears what was left of it.
  std::fprintf(out_, "\r%s\033[K", Line().c_str());
  std::fflush(out_);
  shown_ = true;
}

void ConsoleProgress::Close() {
  if (!shown_) return;
  std::fprintf(out_, "\r\033[K");
  std::fflush(out_);
  shown_ = false;
}

}  // namespace qm
