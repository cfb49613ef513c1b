// The Qt host's tests run inside one Qt host session on the offscreen platform: they must never
// depend on, or show windows on, a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/qt/QtHost.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    TQtHostSession session(argc, argv);
    return RUN_ALL_TESTS();
}
