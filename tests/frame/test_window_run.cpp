// The whole program in a real window, on an X server of the test's own that
// has no vertical sync (as a player's display without it): the frame loop
// keeps to the display's refresh, so the rules counted in frames count the
// frames a player sees.

#include <gtest/gtest.h>

#include <fstream>

#include "common/test_game.h"

namespace {

// Reversing down the start straight of the sample circuit from the start
// (Space ends the fly-by; the engines are released 245 ticks in) for 620
// frames: the wrong-way warning comes up after more than 120 frames of lost
// progress.  Unpaced, the window ran thousands of frames a second, so more
// than five frames always passed between two ticks and the count never got
// there.  A busy machine runs fewer frames, each seeing more ticks: the
// warning still comes.
TEST(WindowRun, ReversingOnACircuitShowsTheWrongWayWarning) {
    TestXServer x;
    ASSERT_FALSE(x.display.empty()) << "no X server (Xvfb) could be started";
    const std::string dir = MakeTestGameFolder("reverse");
    std::ofstream(dir + "/reverse.txt") << "2 key down SPACE\n3 key up SPACE\n"
                                           "280 key down DOWN\n900 key up DOWN\n";
    EXPECT_EQ(RunGameLoggedIn("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + x.display, dir,
                              "--autorace --debug --script reverse.txt --carlog car.log --frames 1000", "window.log"),
              0);
    const std::string said = ReadHostFile(dir + "/window.log");
    EXPECT_NE(said.find("wrong way 0"), std::string::npos) << said;

    // The frames were paced: 1000 of them lasted at least 500 ticks of
    // the race (unpaced, a few dozen).
    const std::vector<std::vector<std::string>> rows = CarLogRows(dir + "/car.log", 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(std::stoi(rows.back()[0]), 500);
}

}  // namespace
