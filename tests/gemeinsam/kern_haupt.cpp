// GoogleTest main for the tests of the Qt-free core, which share the
// precompiled header of its target.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
