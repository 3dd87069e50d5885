/*
 * Chooses the backend (headless or SDL video) and sends sleeping, debug text, message boxes and
 * beeps to whichever one is in use. PlatInit resets the clock, the message queue and frame pacing
 * before it picks a backend. PlatShutdown stops the timer and closes SDL only when the real
 * backend was started. backendInUse is -1 before PlatInit and after PlatShutdown, and in that
 * state a message box reaches stderr only.
 */
#include "platform/plat_system.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <unistd.h>

#include "platform/plat_clock.h"
#include "platform/plat_frame_pace.h"
#include "platform/plat_headless.h"
#include "platform/plat_internal.h"
#include "platform/plat_timer.h"

static int backendInUse = -1;
static std::atomic<int> debugOutput;

int PlatInit(int backend) {
    ClockReset();
    QueueReset();
    PlatFramePaceReset();
    if (backend == PLAT_BACKEND_HEADLESS) {
        backendInUse = PLAT_BACKEND_HEADLESS;
        // The clock is manual only when the headless lockstep setting is positive; it then moves
        // only when advanced, as PlatSleepMs does.
        PlatClockSetManual(PlatHeadlessLockstep() > 0);
        HeadlessReset();
        return 1;
    }
    PlatClockSetManual(0);
    if (!SdlVideoInit())
        return 0;
    backendInUse = PLAT_BACKEND_REAL;
    return 1;
}

void PlatShutdown() {
    PlatTimerStop();
    if (backendInUse == PLAT_BACKEND_REAL)
        SdlVideoShutdown();
    backendInUse = -1;
}

int PlatIsHeadless() { return backendInUse == PLAT_BACKEND_HEADLESS; }

void PlatSetDebugOutput(int on) { debugOutput = on != 0; }
int PlatDebugOutputOn() { return debugOutput; }

void PlatDebugOut(const char* text) {
    if (!debugOutput || !text)
        return;
    fprintf(stderr, "%s\n", text);
}

void PlatSleepMs(int ms) {
    if (ms <= 0)
        return;
    // Under a manual clock a sleep moves the clock forward by ms instead of waiting, so a lockstep
    // run spends no real time sleeping.
    if (PlatClockIsManual()) {
        PlatClockAdvance((uint32_t)ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PlatMessageBox(const char* caption, const char* text, int flags) {
    if (!caption)
        caption = "";
    if (!text)
        text = "";
    fprintf(stderr, "[%s] %s\n", caption, text);
    // The text has already gone to stderr. The headless backend records the box instead of showing
    // it, and with no backend nothing more happens.
    if (backendInUse == PLAT_BACKEND_HEADLESS) {
        HeadlessRecordMessageBox(caption, text);
        return;
    }
    if (backendInUse == PLAT_BACKEND_REAL)
        SdlMessageBox(caption, text, flags);
}

void PlatMessageBeep() {
    if (backendInUse == PLAT_BACKEND_HEADLESS) {
        HeadlessRecordBeep();
        return;
    }
    // The bell character is written only when stderr is a terminal, so redirected logs do not
    // collect it.
    if (isatty(STDERR_FILENO)) {
        fputc('\a', stderr);
        fflush(stderr);
    }
}
