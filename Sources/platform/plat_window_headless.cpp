// The headless backend of the window: a scripted, time-stamped event list
// on the manual clock that also drives the fake input devices, and a record
// of the message boxes shown.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/plat_clock.h"
#include "platform/plat_devices_internal.h"
#include "platform/plat_headless.h"
#include "platform/plat_internal.h"
#include "platform/plat_surface.h"
#include "platform/plat_timer.h"

// Scripted events beyond SCRIPT_SIZE are dropped, message boxes beyond RECORDED_BOXES are not
// recorded, and each caption or text keeps at most BOX_TEXT - 1 characters.
enum { SCRIPT_SIZE = 4096, RECORDED_BOXES = 32, BOX_TEXT = 512 };

struct ScriptedEvent {
    uint32_t time;
    int message;
    uintptr_t wParam;
    intptr_t lParam;
};

static ScriptedEvent script[SCRIPT_SIZE];
static int scriptCount;   // events not yet delivered, sorted by time
// Index of the first event still to be delivered; delivered entries stay in the array until
// PlatHeadlessClearEvents, so SCRIPT_SIZE limits every event queued since the last clear.
static int scriptNext;

// Clock ticks moved per lockstep frame (0 is kept but moves one), and how many idle frames pass
// between moves.
static int lockstepTicks = 1;
static int framesPerTick = 1;
static int framesSinceTick;
static int minimised;

static int windowFullScreen = 1;
static int windowModeChanges;
static PlatRect windowRect;   // empty: the desktop's
static int cursorShown = 1;

static char boxCaptions[RECORDED_BOXES][BOX_TEXT];
static char boxTexts[RECORDED_BOXES][BOX_TEXT];
static int boxCount;
static int beepCount;

void PlatHeadlessQueueEvent(uint32_t timeMs, int message, uintptr_t wParam, intptr_t lParam) {
    if (scriptCount >= SCRIPT_SIZE)
        return;
    // Keep the list sorted; events of the same time keep their order.
    int at = scriptCount;
    // Times compare by signed difference so the order holds across the 32-bit wrap: with
    // 0xFFFFFFF0 waiting, a new event at 0x10 gives -32 and goes after it. Delivered entries are
    // never shifted, so an event older than those lands at scriptNext and comes out at the next
    // poll.
    while (at > scriptNext && (int32_t)(script[at - 1].time - timeMs) > 0) {
        script[at] = script[at - 1];
        at--;
    }
    script[at] = {timeMs, message, wParam, lParam};
    scriptCount++;
}

void PlatHeadlessClearEvents() { scriptCount = scriptNext = 0; }

int PlatHeadlessEventsWaiting() { return scriptNext < scriptCount; }

void PlatHeadlessSetLockstep(int ticksPerFrame) { lockstepTicks = ticksPerFrame < 0 ? 0 : ticksPerFrame; }
int PlatHeadlessLockstep() { return lockstepTicks; }

void PlatHeadlessSetFramesPerTick(int frames) {
    framesPerTick = frames < 1 ? 1 : frames;
    framesSinceTick = 0;
}

int PlatHeadlessMessageBoxCount() { return boxCount; }
const char* PlatHeadlessMessageBoxCaption(int index) {
    return index >= 0 && index < boxCount ? boxCaptions[index] : "";
}
const char* PlatHeadlessMessageBoxText(int index) { return index >= 0 && index < boxCount ? boxTexts[index] : ""; }
void PlatHeadlessClearMessageBoxes() { boxCount = 0; }

int PlatHeadlessBeepCount() { return beepCount; }
void HeadlessRecordBeep() { beepCount++; }

void HeadlessRecordMessageBox(const char* caption, const char* text) {
    // Beeps keep counting after the box record is full.
    if (boxCount >= RECORDED_BOXES)
        return;
    snprintf(boxCaptions[boxCount], BOX_TEXT, "%s", caption);
    snprintf(boxTexts[boxCount], BOX_TEXT, "%s", text);
    boxCount++;
}

void PlatHeadlessSetMinimised(int on) { minimised = on != 0; }
int HeadlessWindowIsMinimised() { return minimised; }

void HeadlessRaiseWindow(int active) {
    // Only a window that is active and not minimised is left alone; otherwise it is restored and
    // told it is active.
    if (active && !minimised)
        return;
    minimised = 0;
    QueuePost(WM_ACTIVATE, 1, 0);
}

void HeadlessSetFullScreen(int fullScreen) {
    // Only a real change counts, so asking twice for the same mode adds one change at most.
    if ((fullScreen != 0) == windowFullScreen)
        return;
    windowFullScreen = fullScreen != 0;
    windowModeChanges++;
}

int PlatHeadlessWindowIsFullScreen() { return windowFullScreen; }
int PlatHeadlessWindowModeChanges() { return windowModeChanges; }

void HeadlessGetWindowRect(PlatRect* rect) {
    // A stored rectangle with no width or height, such as the zeroed one, means the desktop at the
    // origin.
    if (windowRect.right > windowRect.left && windowRect.bottom > windowRect.top) {
        *rect = windowRect;
        return;
    }
    int width = 0, height = 0;
    HeadlessDesktopSize(&width, &height);
    *rect = {0, 0, width, height};
}

void HeadlessSetWindowRect(const PlatRect* rect) { windowRect = *rect; }

// Full screen covers the desktop; in a window the client is the window's.
void HeadlessClientSize(int* width, int* height) {
    PlatRect r;
    if (windowFullScreen)
        HeadlessDesktopSize(width, height);
    else {
        HeadlessGetWindowRect(&r);
        *width = r.right - r.left;
        *height = r.bottom - r.top;
    }
}

void HeadlessShowCursor(int show) { cursorShown = show != 0; }
int PlatHeadlessCursorShown() { return cursorShown; }

// The scripted events and the lockstep and frame pacing settings are left as they are.
void HeadlessReset() {
    boxCount = 0;
    beepCount = 0;
    minimised = 0;
    windowFullScreen = 1;
    windowModeChanges = 0;
    windowRect = {};
    cursorShown = 1;
    DisplayReset();
    InputReset();
}

void HeadlessPollEvents() {
    const uint32_t now = PlatTimeMs();
    // Delivers every event due by now, in order; the fake input devices see each first, and only
    // those they do not take reach the message queue.
    while (scriptNext < scriptCount && (int32_t)(now - script[scriptNext].time) >= 0) {
        const ScriptedEvent& e = script[scriptNext++];
        if (!InputHeadlessEvent(e.message, e.wParam, e.lParam))
            QueuePost(e.message, e.wParam, e.lParam);
    }
}

int HeadlessWaitEvents() {
    if (scriptNext >= scriptCount)
        return 0;
    uint32_t next = script[scriptNext].time;
    uint32_t timerDue = 0;
    // The wait ends at the earlier of the next event and the next window timer; with no event
    // waiting it returns 0 even while timers are set. With the event at 1000, a timer due at 980
    // and the clock at 950, the manual clock moves 30 ms.
    if (WindowTimerNextDue(&timerDue) && (int32_t)(timerDue - next) < 0)
        next = timerDue;
    const int32_t wait = (int32_t)(next - PlatTimeMs());
    if (!PlatClockIsManual()) {
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        return 1;
    }
    if (wait > 0)
        PlatClockAdvance((uint32_t)wait);
    return 1;
}

// Lockstep: the ticks of one frame run here, on the main thread, between
// the frame's two readings of the tick counter.  Threaded runs only pace the
// loop a little, as a display's refresh would.
void HeadlessFrameIdle() {
    if (!PlatClockIsManual()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return;
    }
    // With framesPerTick 3 the clock moves on every third call.
    if (++framesSinceTick < framesPerTick)
        return;
    framesSinceTick = 0;
    // With a timer period of 10 and lockstep 2, one frame moves the clock 20 ms.
    const int period = PlatTimerRunning() ? PlatTimerPeriod() : 17;
    const int ticks = lockstepTicks > 0 ? lockstepTicks : 1;
    PlatClockAdvance((uint32_t)(period * ticks));
}
