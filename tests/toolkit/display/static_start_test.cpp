// The shared screen image is made on first use: linking the display code must not start
// the machine before main (its environment and back end may not be ready then).
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "toolkit/display/cell_image.h"

namespace {

TEST(StaticStart, LinkingTheScreenImageStartsNoMachineBeforeMain) {
  ASSERT_EQ(pc::Machine::running(), nullptr);
  EXPECT_EQ(screenImage().width(), 80) << "made on first use";
  EXPECT_EQ(pc::Machine::running(), nullptr) << "video memory's address needs no screen";
}

}  // namespace
