// Every race test starts from a fresh process's state: the machine, the
// frame's and the race's switches (a whole game run by a test starts its
// title page's quick race in its first frame again), the object pools, the
// views the chase cameras take their distances and bearings from, the
// engine table, and no console line or timed message left on the screen.

#include <cstring>

#include "common/fresh_state.h"
#include "frontend/frontend_state.h"
#include "race/engine.h"
#include "race/messages.h"
#include "race/car_setup.h"
#include "race/race_setup.h"
#include "race/race_state.h"
#include "render/debug_labels.h"

namespace {

void FreshRaceProgram() {
    FreshMachine();
    FreshFrameAndRace();
    FreshObjectPools();
    for (int player = 0; player < 2; player++) {
        ViewMode[player] = 0;
        ViewedCar[player] = player;
        LookBack[player] = 0;
    }
    // The race rules' switches: no replay playing or recording, no
    // autopilot, no race over, the order sorted.
    ReplayPlayback = 0;
    ReplayRecording = 0;
    ReplayPlaying = 0;
    ReplayManualBoxes = 0;
    RaceFromReplay = 0;
    ReplayFromFile = 0;
    AutopilotRun = 0;
    RaceOver = 0;
    EventFailed = 0;
    RankingFrozen = 0;
    FrozenPlaces = 0;
    FinishZoneReached = 0;
    FinishCount = 0;
    // Every car on its wheels: a flight an earlier test flew leaves none
    // of them in the air.
    for (auto& wheels : WheelsInAir)
        wheels = 0;
    // The per-car arrays as the race start leaves them: the grip and the
    // ground an earlier race left its cars with are not the next test's.
    ClearCarArrays();
    for (int car = 0; car < MAX_CARS; car++)
        ClearDrivingValues(car);
    // A cross race's set-up leaves its spin-out threshold for the run.
    SpinOutThreshold = 100.0f;
    // The letters of the overlays in their first colour row: the tuning
    // panel leaves its own row set.
    DebugTextColour = 0;
    DrawTimedMessages(1);
    while (ConsoleLineCount() > 0)
        ConsoleAge();
    // The engine table as the program started with it: a JUMP race's turbo
    // rewrites its row's top gear for as long as the program runs.  The
    // first test finds it untouched.
    static EngineTableRow started[ENGINE_ROWS];
    static bool kept = false;
    if (!kept)
        std::memcpy(started, EngineTable, sizeof started);
    else
        std::memcpy(EngineTable, started, sizeof started);
    kept = true;
}

const bool registered = ResetBeforeEveryTest(FreshRaceProgram);

}  // namespace
