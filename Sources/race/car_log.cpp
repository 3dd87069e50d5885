/*
 * Writes the car log as text. OpenCarLog replaces the file with its header and restarts the tick
 * count and the once-flags. LogCarTick writes any go or over line, then one line per car, then
 * counts the tick. LogCarFinish stamps its line with the count so far, which is the number of the
 * next tick to be logged.
 */
#include "race/car_log.h"

#include <cstdio>

#include "frame/frame_state.h"
#include "frontend/frontend_state.h"
#include "race/race_state.h"

static FILE* carLog;
static int loggedTicks;
// The race's end is logged once, at the first tick that sees it; so is its
// start, at the first tick of released engines (the fly-by's aside).
static int overLogged;
static int goLogged;

int OpenCarLog(const char* hostPath) {
    CloseCarLog();
    carLog = std::fopen(hostPath, "w");
    if (!carLog)
        return 0;
    loggedTicks = 0;
    overLogged = 0;
    goLogged = 0;
    std::fputs("# quorvix carlog 1\n# car TICK CAR X Y Z HEADING VX VZ SPEED PITCH ROLL REVS GEAR LAPS RANK DISTANCE\n"
               "# finish TICK CAR\n# over TICK FAILED JUMP\n# go TICK TRACK CARS SECONDSLEFT\n",
               carLog);
    return 1;
}

void CloseCarLog() {
    if (carLog)
        std::fclose(carLog);
    carLog = nullptr;
}

void LogRaceOver() {
    if (carLog && RaceOver && !overLogged)
        std::fprintf(carLog, "over %d %d %a\n", loggedTicks, EventFailed, (double)JumpDistance);
    // The flag follows RaceOver, so a race that is over, then not, then over again writes a second
    // over line.
    overLogged = RaceOver != 0;
}

void LogCarTick() {
    if (!carLog)
        return;
    LogRaceOver();
    // The fly-by's cars are not raced.
    const int going = EnginesReleased && !PresentationRun;
    if (going && !goLogged)
        std::fprintf(carLog, "go %d %d %d %d\n", loggedTicks, TrackCode, (int)CarCount,
                     TimeLeft.minutes * 60 + TimeLeft.seconds);
    // Likewise a go line is written again each time the engines are released anew outside the
    // fly-by.
    goLogged = going;
    // Cars past MAX_CARS are not logged even when CarCount is larger.
    for (int car = 0; car < CarCount && car < MAX_CARS; car++) {
        std::fprintf(carLog, "car %d %d %a %a %a %a %a %a %a %a %a %a %d %d %d %a\n", loggedTicks, car, (double)SimPosX[car],
                     (double)SimPosY[car], (double)SimPosZ[car], (double)SimHeading[car], (double)VelocityX[car],
                     (double)VelocityZ[car], (double)CarSpeed[car], (double)SimPitch[car], (double)SimRoll[car],
                     (double)EngineRevs[car], CarGear[car], LapsDone[car], rank_pos[car], (double)RaceDistance[car]);
    }
    loggedTicks++;
}

void LogCarFinish(int car) {
    if (carLog)
        std::fprintf(carLog, "finish %d %d\n", loggedTicks, car);
}
