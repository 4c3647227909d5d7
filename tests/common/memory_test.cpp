// Free memory figures of the host.
#include <gtest/gtest.h>

#include "memory.h"

TEST(Memory, FiguresArePositive) {
    long long available = AvailableMemoryBytes();
    long long free = FreeMemoryBytes();
    EXPECT_GT(free, 0);
    EXPECT_GT(available, 0);
}
