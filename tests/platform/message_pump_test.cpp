#include "platform/message_pump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qm {
namespace {

int g_pumped = 0;
void CountPump() {
  ++g_pumped;
}

TEST(MessagePump, RemovingTheHandlerStopsThePumping) {
  g_pumped = 0;
  const PumpHandler previous = SetPumpHandler(CountPump);
  EXPECT_EQ(SetPumpHandler(nullptr), CountPump);
  // Due many times over, were a handler still installed.
  for (int round = 0; round < 3; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int i = 0; i < 256; ++i) PumpPendingMessages();
  }
  EXPECT_EQ(g_pumped, 0);
  SetPumpHandler(previous);
}

TEST(MessagePump, CallsTheHandlerAtMostOncePerInterval) {
  g_pumped = 0;
  const PumpHandler previous = SetPumpHandler(CountPump);
  // Many calls in a burst: the clock is looked at rarely and the handler runs
  // once for the first due check.
  for (int i = 0; i < 100000; ++i) PumpPendingMessages();
  const int after_burst = g_pumped;
  EXPECT_GE(after_burst, 1);
  EXPECT_LE(after_burst, 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (int i = 0; i < 256; ++i) PumpPendingMessages();
  EXPECT_EQ(g_pumped, after_burst + 1);
  SetPumpHandler(previous);
}

}  // namespace
}  // namespace qm
