/*
 * Resets the process-wide globals that tests share, so each test starts much as a fresh process
 * would. FreshMachine tears down the platform side: window, timer, framework, surfaces, input
 * devices, work buffers and the virtual file system. It then puts the headless platform back to a
 * manual clock at zero, lockstep on and not minimised. FreshFrameAndRace resets the frame, display
 * and race variables, and FreshObjectPools empties the object tables. ResetBeforeEveryTest hooks
 * one of these resets so it runs at the start of every test.
 */
#include "common/fresh_state.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/display.h"
#include "frame/frame_state.h"
#include "frame/framework.h"
#include "frame/input.h"
#include "frame/joystick.h"
#include "frame/startup.h"
#include "frame/utils.h"
#include "frame/vfs.h"
#include "frontend/frontend_state.h"
#include "frontend/menu_frame.h"
#include "frontend/menu_notices.h"
#include "frontend/player_files.h"
#include "net/net_state.h"
#include "platform/plat_clock.h"
#include "platform/plat_device.h"
#include "platform/plat_headless.h"
#include "platform/plat_process.h"
#include "platform/plat_surface.h"
#include "platform/plat_system.h"
#include "platform/plat_timer.h"
#include "platform/plat_window.h"
#include "race/messages.h"
#include "race/race_state.h"
#include "render/bitmaps.h"
#include "render/d3d_scene.h"
#include "render/objects.h"
#include "render/render_state.h"
#include "track/editors.h"
#include "track/track_state.h"

// Zeroes all three fields of one race clock; FreshRace uses it for the race clock and for each
// car's own clock.
static void ResetClock(ClockMST& clock) {
    clock.minutes = 0;
    clock.seconds = 0;
    clock.ticks = 0;
}

// Releases everything an earlier run may have set up, then resets the headless platform's clock,
// event queue and message boxes so that queued events do not carry into the next test.
void FreshMachine() {
    if (PlatWindowExists())
        PlatDestroyWindow();
    PlatTimerStop();
    ReleaseFramework();
    FreeDriverList();
    PlatSurfaceRelease(WorkSurface);
    // Nulled after release so later code sees no surface from an earlier test.
    WorkSurface = nullptr;
    KeyboardRelease();
    MouseRelease();
    JoystickRelease();
    FreeWorkBuffers();
    VfsClose();
    PlatInstanceRelease();
    PlatShutdown();
    PlatClockSetManual(0);
    PlatHeadlessClearEvents();
    PlatHeadlessClearMessageBoxes();
    PlatHeadlessSetLockstep(1);
    PlatHeadlessSetMinimised(0);
}

// Puts the display back to a wanted 640x480 mode at depth 16 with no current mode. The screen
// centre is half the screen size: 640/2 = 320 and 480/2 = 240.
static void FreshFrame() {
    CommandLine = {};
    ScriptExitStatus = 0;   // a run's failed screen check is that run's alone
    FramesRun = 0;
    MainWindow = 0;
    AppActive = 0;
    AppReady = 0;
    ExitRequested = 0;
    MousePolling = 1;
    TypedCharCount = 0;
    TypedChar = 0;
    ShiftHeld = 0;
    HudVisible = 1;
    MapVisible = 1;
    NameTagsVisible = 0;
    Wireframe = 1;
    ScreenshotRequest = 0;
    ScreenshotCounter = 0;
    GameLogicRunning = 1;
    SingleStepRequest = 0;
    FrontEndActive = 0;
    SceneReady = 0;
    StartRaceRequest = 0;
    RenderKind = 1;
    FullSizeFonts = ForceTargetBlit = 0;
    TuningPanelOn = ZoneEditorOn = LightEditorOn = CollisionEditorOn = 0;
    CpuLineEditorOn = TextLabelsOn = EditorMenuOn = 0;
    EditorOpen = 0;
    EditorActive = 0;
    FrameRateRestart = 1;
    WantedWidth = 640;
    WantedHeight = 480;
    WantedDepth = 16;
    CurrentModeWidth = CurrentModeHeight = CurrentModeDepth = 0;
    ForceDisplayRecreate = 0;
    DisplayRecreated = 0;
    HardwareFailure = 0;
    WindowedMode = 0;
    WindowRect = {};
    DeveloperSwitch = 0;
    DebugMode = 0;
    CurrentViewport = 0;
    ScreenRight = 640.0f;
    ScreenBottom = 480.0f;
    SurfaceWidth = 640;
    SurfaceHeight = 480;
    ScreenCentreX = 320.0f;
    ScreenCentreY = 240.0f;
    TimerTicks = 0;
    PrevFrameTickCount = 0;
    LastFrameTicks = 0;
    AnimTicks = 0;
    TickPhase = 0;
    SlowTicksPending = 0;
    TickParity = 0;
    NetSendPhase = 0;
    // The flags are std::atomic, so each is stored to 0 one at a time rather than cleared with
    // memset.
    for (std::atomic<int>& fast : CarFastFlags)
        fast = 0;
    MenuCameraYaw = 0.0f;
    TextureFilter = PLAT_FILTER_LINEAR;
    // Refusals are forgotten so each test's refused files and bitmaps are reported as its own, as
    // the fuzz targets do for each input.
    ForgetFileRefusals();
    ForgetBitmapRefusals();
    ClearMenuNotices();
}

// Sets up a single-car, three-lap race on track code 10 (group 1, variant 0), with no replay,
// network session, autopilot or open prompt left over.
static void FreshRace() {
    TrackGroup = 1;
    TrackVariant = 0;
    TrackCode = 10;
    TrackArtSet = 0;   // the track folders read it: an earlier race leaves its own
    CarCount = 1;
    LapsToRun = 3;
    SplitScreen = 0;
    RacePhase = 0;
    RacePaused = 0;
    RaceOver = 0;
    FinishSequence = 0;
    BackToMenusRequest = 0;
    PresentationRun = 0;
    PresentationCamera = 0;
    ReplayPlayback = 0;
    ReplayRecording = 0;
    ReplayPlaying = 0;
    ReplayManualBoxes = 0;
    AutopilotRun = 0;   // a run of the program in this process may have taken --autopilot
    RecordsChanged = 0;
    StartStage = 0;
    PauseMenuOpen = 0;
    FrameTicks = 0;
    ResetClock(RaceClock);
    for (ClockMST& clock : CarRaceClock)
        ResetClock(clock);
    TimeLeft.minutes = 0;
    TimeLeft.seconds = 0;
    for (int car = 0; car < MAX_CARS; car++) {
        LapsDone[car] = 0;
        CarInputBits[car] = 0;
        CarSpeed[car] = 0.0f;
        DriveDirection[car] = 1;
        WheelsInAir[car] = 0;
    }
    // The arena's penalties of the last race.
    PenaltyCount = 0;
    // The shared generator and the race's seed as a fresh process has them:
    // a race drawn before would hand the next its grid and coin flips.
    GameRandomSeed(1);
    RaceSeed = 1;
    // The console's lines of an earlier test live out their time, as the
    // tick ages them: a full console takes no more lines.
    for (int tick = 0; tick < CONSOLE_LINE_LIFE && ConsoleLineCount() > 0; tick++)
        ConsoleAge();
    ControlHandbrake = 0;
    MenuScreenShown = 0;
    StartMenuMachine();
    ReplayPromptOpen = 0;
    OverlayPromptWasOpen = 0;
    ReplayPromptClosedBy = 0;
    memset(OverlayKeyHeld, 0, sizeof OverlayKeyHeld);
    OverlayEnterWaitEnds = 0;
    memset(OverlayKeyWasDown, 0, sizeof OverlayKeyWasDown);
    DemoReplay = 0;
    RaceResultValue = 0;
    RaceEndValue = 0;
    ScreenshotsEnabled = 0;
    WireframeKeyArmed = 0;
    TextEditActive = 0;
    TextEditHasText = 0;
    MouseKeptOff = 0;
    NetSessionOpen = 0;
    NetIsHost = 0;
    NetLatency = 1;
    NetWaitingForPlayer = 0;
    NetStartSignal = 0;
    NetworkGame = 0;
}

void FreshFrameAndRace() {
    FreshFrame();
    FreshRace();
}

// Empties the object name and entry tables and zeroes the vertex, triangle and normal totals, so
// the next load starts from slot 0 with its first object pending.
void FreshObjectPools() {
    VertexTotal = 0;
    TriangleTotal = 0;
    NormalsTotal = 0;
    memset(ObjectNameTable, 0, sizeof ObjectNameTable);
    memset(ObjectEntries, 0, sizeof ObjectEntries);
    FirstObjectPending = 1;
    CurrentObjectSlot = 0;
    ObjectPaintShift = -1;
    ObjectLoadMode = 0;
}

namespace {

// A gtest listener that calls the stored reset function as each test starts.
class FreshStateListener : public ::testing::EmptyTestEventListener {
public:
    explicit FreshStateListener(void (*reset)()) : reset_(reset) {}
    void OnTestStart(const ::testing::TestInfo&) override { reset_(); }

private:
    void (*reset_)();
};

}  // namespace

// gtest owns the appended listener and deletes it. The bool return lets a namespace-scope static
// be initialised with this call, so the hook is installed before any test runs.
bool ResetBeforeEveryTest(void (*reset)()) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener(reset));
    return true;
}
