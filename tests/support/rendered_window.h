#pragma once
// Rendered tests open a real window (under Xvfb in `make test`). Without a display they fail loudly,
// unless RECOIL_NO_DISPLAY_TESTS=1 says this machine has none, when they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/renderer.h"

namespace test {

inline bool OpenTestWindow(engine::Renderer& renderer, const char* title, std::string& error, int width = 360,
                           int height = 720) {
    engine::WindowOptions w;
    w.title = title;
    w.width = width;
    w.height = height;
    return renderer.OpenWindow(w, error);
}

inline bool DisplayTestsOptional() {
    const char* noDisplay = std::getenv("RECOIL_NO_DISPLAY_TESTS");
    return noDisplay && std::string(noDisplay) == "1";
}

}  // namespace test

// Opens a 360x720 test window (render resolution 720x1440) or ends the test.
#define RECOIL_OPEN_TEST_WINDOW(renderer, title)                                                   \
    do {                                                                                           \
        std::string openError_;                                                                    \
        if (!::test::OpenTestWindow((renderer), (title), openError_)) {                            \
            if (::test::DisplayTestsOptional()) GTEST_SKIP() << "no display here: " << openError_; \
            FAIL() << "the rendered test needs a display (scripts/with-xvfb.sh): " << openError_;  \
        }                                                                                          \
    } while (0)
