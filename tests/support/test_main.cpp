#include <gtest/gtest.h>

#include "engine/core/debug.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests read log lines through listeners; keep the console readable.
  engine::Debug::SetEchoToStderr(false);
  return RUN_ALL_TESTS();
}
