// The frames of a replay drawn whole: an arena race ended early through the
// race-order overlay (developer mode) is shown again as its replay, whose
// frames, the pause menu over it, the replay-name prompt and the saved
// replay left standing are each drawn from nothing.  Before chosen frames
// the run's own feed fills the target (and the software path's work
// surface) with a colour no scene draws; after the frame not one pixel of
// it may be left.  A circuit's replay, whose trackside cameras look past the
// world's edge, shows ground under the horizon, not the cleared screen.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "common/test_game.h"
#include "frame/display.h"
#include "frame/frame_state.h"
#include "race/race_state.h"
#include "platform/plat_file.h"
#include "platform/plat_headless.h"
#include "platform/plat_device.h"
#include "platform/plat_headless_devices.h"
#include "platform/plat_script.h"
#include "platform/plat_surface.h"
#include "render/render_state.h"

namespace {

// The frames to fill before and look at after, and what was found.
std::set<int> FilledFrames;
int LastFilled = -1;
std::string Found;
// Filled frames that look past the edge of the track's world, and the
// black pixels of the cleared screen each may show (a tyre's shadow, the
// HUD's outlines): the sky's ground is to fill the rest.
std::set<int> GroundFrames;
int BlackAllowed;

const uint32_t FILL16 = 0x8811, FILL32 = 0x00881188;

uint32_t FillFor(PlatSurface* s) {
    PlatPixelFormatDesc desc;
    if (PlatSurfaceGetPixelFormat(s, &desc) != DD_OK)
        return 0;
    return desc.bitCount == 16 ? FILL16 : FILL32;
}

// Pixels of `s` that hold `colour16` or `colour32` (its low 24 bits).
int PixelsOf(PlatSurface* s, uint16_t colour16, uint32_t colour32) {
    PlatPixelFormatDesc desc;
    void* bits = nullptr;
    int pitch = 0;
    if (!s || PlatSurfaceGetPixelFormat(s, &desc) != DD_OK ||
        PlatSurfaceLock(s, nullptr, PLAT_WAIT | PLAT_LOCK_READONLY, &bits, &pitch) != DD_OK)
        return -1;
    const int w = PlatSurfaceWidth(s), h = PlatSurfaceHeight(s);
    int count = 0;
    for (int y = 0; y < h; y++) {
        const unsigned char* row = (const unsigned char*)bits + (size_t)y * (size_t)pitch;
        for (int x = 0; x < w; x++) {
            if (desc.bitCount == 16) {
                uint16_t p;
                memcpy(&p, row + 2 * x, 2);
                count += p == colour16;
            } else {
                uint32_t p;
                memcpy(&p, row + 4 * x, 4);
                count += (p & 0xFFFFFF) == colour32;
            }
        }
    }
    PlatSurfaceUnlock(s);
    return count;
}

int FilledPixels(PlatSurface* s) { return PixelsOf(s, FILL16, FILL32); }

void Fill(PlatSurface* s) {
    if (s)
        PlatSurfaceFill(s, nullptr, FillFor(s), PLAT_WAIT);
}

// Called before each frame: looks at what the frame before drew, and fills
// the surfaces before the frames chosen.
int FillAndLook(int frame, char*, int) {
    if (LastFilled >= 0 && frame == LastFilled + 1) {
        const int left = FilledPixels(GetRenderTarget());
        if (left != 0)
            Found += "frame " + std::to_string(LastFilled) + ": " + std::to_string(left) + " pixels left\n";
        const int black = GroundFrames.count(LastFilled) ? PixelsOf(GetRenderTarget(), 0, 0) : 0;
        if (black > BlackAllowed)
            Found += "frame " + std::to_string(LastFilled) + ": " + std::to_string(black) + " black pixels\n";
        LastFilled = -1;
    }
    if (FilledFrames.count(frame)) {
        Fill(GetRenderTarget());
        Fill(WorkSurface);
        LastFilled = frame;
    }
    return 0;
}

// Runs the race of `dir` on `track` (the arena 51 by default) with the script `lines`, filling before each
// frame of `filled`; ticks come before every `framesPerTick`-th frame.
// Returns what was left of the fills and what black the ground frames set
// before it showed ("" when nothing); the ground frames are then cleared.
std::string RunFilled(const std::string& dir, const std::string& lines, const std::set<int>& filled, int frames,
                      int framesPerTick, int track = 51, int laps = 0, int cars = 0) {
    std::ofstream(dir + "/replay.txt") << lines;
    FilledFrames = filled;
    LastFilled = -1;
    Found.clear();
    CommandLineOptions options = {};
    options.frames = frames;
    options.autorace = 1;
    options.autopilot = 1;
    options.developer = 1;
    options.track = track;
    options.laps = laps;
    options.cars = cars;
    const std::string script = dir + "/replay.txt";
    options.script = script.c_str();
    // The Direct3D path's device draws (the recording device only records).
    PlatHeadlessSetDeviceBackend(PLAT_DEVICE_GL);
    PlatHeadlessSetFramesPerTick(framesPerTick);
    PlatScriptSetFeed(FillAndLook);
    const int code = RunHeadlessGameWith(options);
    PlatScriptSetFeed(nullptr);
    PlatHeadlessSetFramesPerTick(1);
    PlatHeadlessSetDeviceBackend(PLAT_DEVICE_RECORDING);
    GroundFrames.clear();
    BlackAllowed = 0;
    EXPECT_EQ(code, 0);
    return Found;
}

struct ReplayFrames : ::testing::TestWithParam<bool> {};

// SAVE THIS REPLAY, a name, Enter, on a display that refreshes twice a tick:
// half the frames have no tick.  The pause menu, the prompt and the replay
// left standing are shown on every frame, each drawn whole: before, a frame
// without a tick showed what the frames before had drawn, the menu's rows
// and the prompt's field under the note.  The Enter that saved does not
// open the pause menu, but the first Escape after it does.  (The race-order
// overlay's key leaves the pause menu open as the replay starts.)
TEST_P(ReplayFrames, TheStandingReplayAfterASaveIsDrawnWholeOnEveryFrame) {
    const bool software = GetParam();
    const std::string dir = MakeTestGameFolder(software ? "standing_soft" : "standing_d3d", software, {51});
    const std::string lines =
        "4 key down SPACE\n6 key up SPACE\n"
        "800 key down 0\n802 key up 0\n840 key down 0\n842 key up 0\n"
        "1100 key down A\n1102 key up A\n"
        "1200 key down RETURN\n1202 key up RETURN\n"
        "1250 type ArenaTwo\n"
        "1350 key down RETURN\n1352 key up RETURN\n"
        "1420 key down ESCAPE\n1422 key up ESCAPE\n";
    const std::string left = RunFilled(dir, lines, {1150, 1151, 1300, 1301, 1400, 1401, 1402, 1403}, 1440, 2);
    EXPECT_TRUE(PlatFileExists("Replay\\Users\\ArenaTwo.rb")) << "the replay was not saved";
    EXPECT_EQ(left, "");
    EXPECT_EQ(PauseMenuOpen, 1) << "the first Escape over the standing replay did not open the pause menu";
}

// The race ended at tick 1900 and shown again: from frame 3800 the replay
// camera stands close to the car, where the arena's floor leaves part of
// the view undrawn; there each frame kept what the frames before had left
// (two or three copies of the car, the spray blended over older pictures).
// Past the floor's edge a third to a half of each such frame was then the
// cleared screen: on the Direct3D path the sky closes under the horizon
// with distant ground (the software path draws no sky objects; its sky is
// the backdrop picture).  The replay is then paused there and saved, and
// stands.  (The race-order overlay's key leaves the pause menu open as this
// replay starts: A closes it.)
TEST_P(ReplayFrames, AnArenaReplaysCloseFramesKeepNothingOfTheFramesBefore) {
    const bool software = GetParam();
    const std::string dir = MakeTestGameFolder(software ? "close_soft" : "close_d3d", software, {51});
    const std::string lines =
        "2 key down SPACE\n3 key up SPACE\n"
        "1900 key down 0\n1901 key up 0\n1920 key down 0\n1921 key up 0\n"
        "2100 key down A\n2101 key up A\n"
        "3850 key down A\n3851 key up A\n"
        "3870 key down RETURN\n3871 key up RETURN\n"
        "3880 type Close\n"
        "3900 key down RETURN\n3901 key up RETURN\n";
    if (!software)
        GroundFrames = {3800, 3820, 3840, 3860};
    const std::string left = RunFilled(dir, lines, {3800, 3820, 3840, 3860, 3890, 3920, 3921}, 3930, 1);
    EXPECT_TRUE(PlatFileExists("Replay\\Users\\Close.rb")) << "the replay was not saved";
    EXPECT_EQ(left, "");
}

// One lap of track 24 and four cars, shown again: from frame 3020 the
// replay's trackside camera looks down past the edge of the track's world,
// which ends at the walls.  It stood beyond them, and a quarter of each such
// frame was the cleared screen, black; it now stands over the outer verge,
// and the sky closes under the horizon with distant ground.
TEST_P(ReplayFrames, ATracksideCameraSeesGroundUnderTheHorizon) {
    const bool software = GetParam();
    const std::string dir = MakeTestGameFolder(software ? "trackside_soft" : "trackside_d3d", software, {24});
    GroundFrames = {3020, 3040, 3060, 3080, 3100};
    BlackAllowed = 640 * 480 / 100;
    const std::string left = RunFilled(dir, "2 key down SPACE\n5 key up SPACE\n", GroundFrames, 3110, 1, 24, 1, 4);
    EXPECT_EQ(left, "");
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ReplayFrames, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Software" : "Direct3D");
                         });

}  // namespace
