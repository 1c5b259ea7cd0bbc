#include "platform/message_pump.h"

#include <cassert>
#include <chrono>
#include <utility>

#include "platform/main_thread.h"

namespace qm {
namespace detail {

PumpHandler g_pump_handler = nullptr;

namespace {
constexpr auto kInterval = std::chrono::milliseconds(15);
// Reading the clock costs more than a comparison, so look at it only on
// every 256th call.
constexpr unsigned kCallsPerClockCheck = 256;
thread_local unsigned t_calls = 0;
std::chrono::steady_clock::time_point g_last_pump;  // of the main thread
}  // namespace

void PumpWhenDue() {
  if (++t_calls % kCallsPerClockCheck != 0) return;
  if (!OnMainThread()) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - g_last_pump < kInterval) return;
  g_last_pump = now;
  g_pump_handler();
}

}  // namespace detail

PumpHandler SetPumpHandler(PumpHandler handler) {
  assert(OnMainThread());
  detail::t_calls = 0;
  return std::exchange(detail::g_pump_handler, handler);
}

}  // namespace qm
