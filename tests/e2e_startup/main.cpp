// The program under test opens the windows; this process only watches them,
// so it needs no toolkit of its own.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
