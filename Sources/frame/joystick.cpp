/*
 * Drives one joystick through the platform input layer. JoystickInit opens the first device, sets
 * both axes to -1000..1000 with the current JoystickDeadzone and acquires it; with force feedback,
 * it also creates the Bounce, Fire and Explode effects. The effects are held as handles in file
 * statics, -1 when absent, and every JoystickAcquire makes them again. JoystickPoll turns a
 * reading into a direction and button mask and keeps previousX for JoyJerk; JoystickRelease closes
 * the device and resets all this state.
 */
#include "frame/joystick.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/plat_input.h"
#include "platform/plat_system.h"

int JoystickActive;
int ForceFeedbackPresent;
int ForceFeedbackLevel;
int JoystickDeadzone = 100;
int JoyX, JoyY;
int JoyJerk;

// The x of the last reading that differed from the one before; JoystickPoll compares each new x
// against it.
static int previousX;
static int bounceEffect = -1, fireEffect = -1, explodeEffect = -1;

// A gain of 7500 out of the full 10000 is three quarters. Times are in microseconds, so a short
// effect lasts 0.2 s and Explode lasts 1 s, in ten periods of 0.1 s.
enum {
    EFFECT_GAIN = 7500,
    EFFECT_FULL = 10000,
    SHORT_EFFECT_US = 200000,
    EXPLODE_US = 1000000,
    EXPLODE_PERIOD_US = 100000,
};

// The Explode magnitude of each force-feedback level.
static const int explodeMagnitudes[3] = {100, 2000, 5000};

int JoystickEffectBounce() { return bounceEffect; }
int JoystickEffectFire() { return fireEffect; }
int JoystickEffectExplode() { return explodeEffect; }

// The debugger output ends every line itself.
static void Report(const char* text) {
    char line[128];
    snprintf(line, sizeof line, "%s", text);
    const size_t length = strlen(line);
    if (length > 0 && line[length - 1] == '\n')
        line[length - 1] = 0;
    PlatDebugOut(line);
}

static void ReportCode(const char* format, int code) {
    char line[96];
    // The code is passed unsigned for %08X, so a negative code prints in full: -1 shows as
    // FFFFFFFF.
    snprintf(line, sizeof line, format, (unsigned int)code);
    Report(line);
}

static PlatEffectDesc BaseEffect(int type) {
    PlatEffectDesc d = {};
    d.type = type;
    d.gain = EFFECT_GAIN;
    d.triggerButton = -1;
    return d;
}

// Called on a handle of -1 it only leaves it at -1, so a release may run twice.
static void ReleaseEffect(int* effect) {
    if (*effect >= 0)
        PlatJoystickReleaseEffect(*effect);
    *effect = -1;
}

static void ReleaseEffects() {
    ReleaseEffect(&bounceEffect);
    ReleaseEffect(&fireEffect);
    ReleaseEffect(&explodeEffect);
}

// A failed support check is only reported, and creation is tried anyway. Each effect is released
// before it is made again, so repeated calls keep one handle per effect.
int CreateForceEffects(int flags) {
    if ((flags & (FORCE_BOUNCE | FORCE_FIRE)) && !PlatJoystickEffectSupported(PLAT_EFFECT_CONSTANT))
        Report("EnumEffects(Constant Force) failed\n");

    if (flags & FORCE_BOUNCE) {
        ReleaseEffect(&bounceEffect);
        // Bounce pushes on both axes, with a polar direction, at full strength; PlayForceEffects
        // sets its strength before each start.
        PlatEffectDesc d = BaseEffect(PLAT_EFFECT_CONSTANT);
        d.durationUs = SHORT_EFFECT_US;
        d.axisCount = 2;
        d.axes[0] = PLAT_AXIS_X;
        d.axes[1] = PLAT_AXIS_Y;
        d.directionKind = PLAT_DIRECTION_POLAR;
        d.magnitude = EFFECT_FULL;
        const int code = PlatJoystickCreateEffect(&d, &bounceEffect);
        if (code != PLAT_INPUT_OK)
            ReportCode("CreateEffect(Bounce) failed - %08Xh\n", code);
    }
    if (flags & FORCE_FIRE) {
        ReleaseEffect(&fireEffect);
        PlatEffectDesc d = BaseEffect(PLAT_EFFECT_CONSTANT);
        d.durationUs = SHORT_EFFECT_US;
        d.axisCount = 1;
        d.axes[0] = PLAT_AXIS_Y;
        d.directionKind = PLAT_DIRECTION_CARTESIAN;
        d.direction[0] = 1;
        d.magnitude = EFFECT_FULL;
        const int code = PlatJoystickCreateEffect(&d, &fireEffect);
        if (code != PLAT_INPUT_OK)
            ReportCode("CreateEffect(Fire) failed - %08Xh\n", code);
    }
    if ((flags & FORCE_EXPLODE) && !PlatJoystickEffectSupported(PLAT_EFFECT_SINE))
        Report("EnumEffects(Periodic Force) failed\n");
    if (flags & FORCE_FIRE) {
        ReleaseEffect(&explodeEffect);
        // A level outside 0..2 (a damaged settings file) plays the weakest.
        const int level = ForceFeedbackLevel >= 0 && ForceFeedbackLevel <= 2 ? ForceFeedbackLevel : 0;
        PlatEffectDesc d = BaseEffect(PLAT_EFFECT_SINE);
        d.durationUs = EXPLODE_US;
        d.axisCount = 1;
        d.axes[0] = PLAT_AXIS_X;
        d.directionKind = PLAT_DIRECTION_CARTESIAN;
        d.direction[0] = 0;
        d.magnitude = explodeMagnitudes[level];
        d.offset = 0;
        d.phase = 0;
        d.periodUs = EXPLODE_PERIOD_US;
        d.hasEnvelope = 1;
        d.attackLevel = 0;
        d.attackTimeUs = 0;
        d.fadeLevel = 0;
        d.fadeTimeUs = EXPLODE_US;
        const int code = PlatJoystickCreateEffect(&d, &explodeEffect);
        if (code != PLAT_INPUT_OK)
            ReportCode("CreateEffect(Explode) failed - %08Xh\n", code);
    }
    return (!(flags & FORCE_BOUNCE) || bounceEffect >= 0) &&
           (!(flags & FORCE_FIRE) || (fireEffect >= 0 && explodeEffect >= 0));
}

// Acquiring also makes the effects again: a device that lost its input
// lost them too.
int JoystickAcquire() {
    const int code = PlatJoystickAcquire(1);
    CreateForceEffects(FORCE_BOUNCE | FORCE_EXPLODE | FORCE_FIRE);
    return code == PLAT_INPUT_OK;
}

// Both arguments are ignored. Old effects are released first, and a device that fails its set-up
// is closed again, with 0 returned.
int JoystickInit(int, int) {
    ForceFeedbackPresent = 0;
    ReleaseEffects();
    if (PlatJoystickCount() <= 0 || PlatJoystickOpen(0) != PLAT_INPUT_OK)
        return 0;
    PlatJoystickAcquire(0);
    // Range first on x, then y; then the dead zone on x, then y.
    static const char* const failures[4] = {
        "SetProperty(RANGE, X-Axis) failed.\n", "SetProperty(RANGE, Y-Axis) failed.\n",
        "SetProperty(DEADZONE, X-Axis) failed.\n", "SetProperty(DEADZONE, Y-Axis) failed.\n"};
    for (int step = 0; step < 4; step++) {
        // Bit 0 of step picks the axis, and step < 2 picks range over dead zone: step 3 sets y's
        // dead zone.
        const int axis = step & 1 ? PLAT_AXIS_Y : PLAT_AXIS_X;
        const int code = step < 2 ? PlatJoystickSetRange(axis, -1000, 1000)
                                  : PlatJoystickSetDeadzone(axis, JoystickDeadzone);
        if (code != PLAT_INPUT_OK) {
            Report(failures[step]);
            PlatJoystickClose();
            return 0;
        }
    }
    JoystickAcquire();
    if (PlatJoystickHasForceFeedback()) {
        ForceFeedbackPresent = 1;
        CreateForceEffects(FORCE_BOUNCE | FORCE_EXPLODE | FORCE_FIRE);
    }
    return 1;
}

void JoystickRelease() {
    Report("Cleaning up after DirectInput\n");
    ReleaseEffects();
    PlatJoystickAcquire(0);
    PlatJoystickClose();
    JoystickActive = 0;
    ForceFeedbackPresent = 0;
    // A stick opened again starts from the centre: the last stick's reading
    // would make its first move a jerk, which steers nothing.
    JoyX = JoyY = 0;
    JoyJerk = 0;
    previousX = 0;
}

// Returns 0 on a failed poll or read, and a lost device is acquired again for the next poll; a
// centred stick with no button held also gives 0.
int JoystickPoll() {
    PlatJoystickState state;
    int code = PlatJoystickPoll();
    if (code == PLAT_INPUT_OK)
        code = PlatJoystickRead(&state);
    if (code != PLAT_INPUT_OK) {
        if (code == PLAT_INPUT_LOST)
            JoystickAcquire();
        return 0;
    }
    JoyX = state.x;
    JoyY = state.y;
    // JoyJerk changes only when x moves: a move from -500 to 400 is a step of 900 and sets it, a
    // following move from 400 to 450 clears it, and an unchanged x keeps it.
    if (JoyX != previousX) {
        JoyJerk = abs(JoyX - previousX) > 800;
        previousX = JoyX;
    }
    int mask = 0;
    if (JoyX < -10)
        mask |= JOY_LEFT;
    if (JoyX > 10)
        mask |= JOY_RIGHT;
    if (JoyY < -10)
        mask |= JOY_UP;
    if (JoyY > 10)
        mask |= JOY_DOWN;
    // Buttons 1 to 10 are bits 6 to 15; bits 4 and 5 stay clear.
    for (int b = 0; b < 10; b++) {
        // A button counts as down when bit 0x80 of its byte is set; button 3 gives JOY_BUTTON1 <<
        // 2.
        if (state.buttons[b] & 0x80)
            mask |= JOY_BUTTON1 << b;
    }
    return mask;
}

// Bounce's strength is magnitude times 100, so 50 gives 5000 of the full 10000. The first failure
// is reported and returns 0 without trying the rest; an effect that was never made is skipped and
// counts as played.
int PlayForceEffects(int flags, int magnitude) {
    if ((flags & FORCE_BOUNCE) && bounceEffect >= 0) {
        if (PlatJoystickSetEffectMagnitude(bounceEffect, magnitude * 100) != PLAT_INPUT_OK) {
            Report("SetParameters(Bounce effect) failed\n");
            return 0;
        }
        if (PlatJoystickStartEffect(bounceEffect, 1) != PLAT_INPUT_OK) {
            Report("Start(Bounce effect) failed\n");
            return 0;
        }
    }
    if ((flags & FORCE_FIRE) && fireEffect >= 0 && PlatJoystickStartEffect(fireEffect, 1) != PLAT_INPUT_OK) {
        Report("Start(Fire effect) failed\n");
        return 0;
    }
    if ((flags & FORCE_EXPLODE) && explodeEffect >= 0 && PlatJoystickStartEffect(explodeEffect, 1) != PLAT_INPUT_OK) {
        Report("Start(Explode effect) failed\n");
        return 0;
    }
    return 1;
}
