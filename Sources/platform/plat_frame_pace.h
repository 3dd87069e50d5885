// Platform layer: the pace of the window's frame loop.
//
// A display without vertical sync does not honour the swap interval, so the
// loop would run thousands of frames a second: a processor core kept busy,
// and every rule counted in frames (the wrong-way warning) counting at the
// machine's speed instead of the display's.  The real backend's idle step
// waits here, so frames come no faster than the display refreshes, as on a
// display that waits for its vertical blank.  Headless runs keep their
// lockstep and never wait here.
#pragma once

// Waits until the next frame is due: one refresh period of `refreshHz`
// (60 when it is not a sensible rate) after the previous frame was due.
// The due times are kept on one schedule, so the rate does not drift with
// the clock's whole milliseconds; a frame that comes late does not wait, and
// after a stall of more than a period the schedule starts again from now
// rather than letting frames run unpaced to catch up.  On the manual clock
// the wait moves the clock.
void PlatFramePace(int refreshHz);

// Forgets the schedule: the next PlatFramePace starts a new one and does not
// wait.
void PlatFramePaceReset();
