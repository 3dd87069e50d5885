#include "platform/plat_frame_pace.h"

#include "platform/plat_clock.h"
#include "platform/plat_system.h"

static int paceHz;             // 0: no schedule yet
static uint32_t paceStart;     // when frame 0 of the schedule was due
static uint32_t paceFrames;    // frames of the schedule so far

void PlatFramePaceReset() { paceHz = 0; }

void PlatFramePace(int refreshHz) {
    // A mode that reports no rate, or a rate no monitor has, is paced as
    // the usual 60 Hz.
    const int hz = refreshHz >= 24 && refreshHz <= 1000 ? refreshHz : 60;
    const uint32_t now = PlatTimeMs();
    if (paceHz != hz) {
        paceHz = hz;
        paceStart = now;
        paceFrames = 0;
        return;
    }
    paceFrames++;
    // Frame k is due k * 1000 / hz ms after the start: 16 and 17 ms
    // alternate at 60 Hz, averaging its 16.67.
    const uint32_t due = paceStart + (uint32_t)((uint64_t)paceFrames * 1000u / (uint32_t)hz);
    const int32_t early = (int32_t)(due - now);
    if (early > 0) {
        PlatSleepMs(early);
        return;
    }
    if (-early > 1000 / hz) {
        paceStart = now;
        paceFrames = 0;
    }
}
