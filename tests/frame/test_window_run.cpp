// The whole program in a real window, on an X server of the test's own that
// has no vertical sync (as a player's display without it): the frame loop
// keeps to the display's refresh, so the rules counted in frames count the
// frames a player sees.

#include <gtest/gtest.h>

#include <cstdlib>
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

// The frame bound on its own, with no script: a run whose frames are not
// stamped by a script is paced by nothing else.  Paced to a 60 Hz display a
// frame lasts about a tick of the 60 Hz timer; a slow or busy machine only
// gives each frame more ticks.  Unbound, the window drew many frames a tick.
// The race is set up in the first frame (--autorace), so it is drawn in
// nearly all of the 600 frames run: at least four ticks come to five frames.
TEST(WindowRun, WithoutAScriptTheFramesKeepToTheDisplaysRefresh) {
    TestXServer x;
    ASSERT_FALSE(x.display.empty()) << "no X server (Xvfb) could be started";
    const std::string dir = MakeTestGameFolder("unscripted");
    EXPECT_EQ(RunGameLoggedIn("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + x.display, dir,
                              "--autorace --carlog car.log --frames 600", "window.log"),
              0);
    // The fly-by's ticks are logged from the race's start.
    const std::vector<std::vector<std::string>> rows = CarLogRows(dir + "/car.log", 0);
    ASSERT_FALSE(rows.empty()) << ReadHostFile(dir + "/window.log");
    const int frames = 600, ticks = std::stoi(rows.back()[0]) + 1;
    EXPECT_GE(ticks * 5, frames * 4) << ticks << " ticks in " << frames << " frames";
}

// A window destroyed from outside (as `xdotool windowclose` or a desktop
// that kills its windows does) ends the game as its close button does: it
// says so and exits with status 0.  The display's error used to end the
// process from inside Xlib with the timer thread still running: an abort,
// status 134.
TEST(WindowRun, AWindowDestroyedFromOutsideEndsTheGameWithoutAnAbort) {
    if (system("command -v xdotool > /dev/null 2>&1") != 0) {
        // scripts/setup.sh installs it for CI: missing there, this test
        // would pass every run without ever closing a window.
        const char* ci = getenv("CI");
        if (ci && std::string(ci) == "true")
            FAIL() << "no xdotool here, which scripts/setup.sh installs";
        GTEST_SKIP() << "no xdotool here";
    }
    TestXServer x;
    ASSERT_FALSE(x.display.empty()) << "no X server (Xvfb) could be started";
    const std::string dir = MakeTestGameFolder("destroyed");
    const std::string game = std::string(QUORVIX_BIN_DIR) + "/quorvix";
    // The window is destroyed two seconds into the race; the game has a
    // minute to end before it is killed (status 137).
    const std::string command =
        "cd '" + dir + "' && unset WAYLAND_DISPLAY SDL_VIDEODRIVER; export DISPLAY=" + x.display + "; '" + game +
        "' --autorace 2> closed.log > /dev/null & game=$!; w=; "
        "for i in $(seq 1 600); do w=$(xdotool search --onlyvisible --name Quorvix 2>/dev/null | head -n 1); "
        "[ -n \"$w\" ] && break; sleep 0.1; done; sleep 2; xdotool windowclose \"$w\"; "
        "for i in $(seq 1 600); do kill -0 $game 2>/dev/null || break; sleep 0.1; done; "
        "kill -9 $game 2>/dev/null; wait $game; echo $? > status.txt";
    ASSERT_EQ(system(command.c_str()), 0);
    const std::string said = ReadHostFile(dir + "/closed.log");
    EXPECT_EQ(ReadHostFile(dir + "/status.txt"), "0\n") << said;
    EXPECT_NE(said.find("the window was destroyed"), std::string::npos) << said;
    EXPECT_EQ(said.find("terminate called"), std::string::npos) << said;
}

}  // namespace
