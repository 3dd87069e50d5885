// Pedals and steering, the gearbox, the engine and the JUMP turbo.

#include "race/engine.h"

#include "frame/frame_state.h"
#include "net/net_state.h"
#include "race/race_state.h"
#include "render/render_state.h"
#include "sound/car_sounds.h"
#include "sound/sound_state.h"

// Out-of-range car indexes read row 0, and the motor value is clamped into 0..HELD_ENGINE_ROW. For
// example, motor 150 gives row 110 and motor -3 gives row 0.
int EngineRowOf(int car) {
    const int row = car >= 0 && car < MAX_CARS ? motor[car] : 0;
    return row < 0 ? 0 : row > HELD_ENGINE_ROW ? HELD_ENGINE_ROW : row;
}

int ArenaEvent() { return TrackGroup == 5 && TrackVariant != 5; }

// Each flag is one bit of the word, and bits not listed are ignored. The flags are shared, so a
// car's word must be decoded before that car's steering, pedals and gearbox read them.
void DecodeCarInputBits(int bits) {
    ControlBrake = (bits & INPUT_BRAKE) != 0;
    ControlAccelerate = (bits & INPUT_ACCELERATE) != 0;
    ControlRight = (bits & INPUT_RIGHT) != 0;
    ControlLeft = (bits & INPUT_LEFT) != 0;
    ControlTurbo = (bits & INPUT_TURBO) != 0;
    ControlHandbrake = (bits & INPUT_HANDBRAKE) != 0;
}

// The row comes from the global EngineRow, not from EngineRowOf(car), so every stage uses
// whichever row EngineRow currently selects.
static EngineTableRow& CurrentRow() { return EngineTable[EngineRow]; }

// Clamping keeps every table column index inside 0..ENGINE_GEARS-1, while CarGear itself keeps its
// value.
static int GearOf(int car) {
    const int gear = CarGear[car];
    return gear < 0 ? 0 : gear >= ENGINE_GEARS ? ENGINE_GEARS - 1 : gear;
}

// ---------------------------------------------------------------------------
// Steering and pedals.

static void Steer(int car, const EngineTableRow& row) {
    float& angle = SteeringAngle[car];
    // Left is tested first, so holding both directions steers left. The angle is then held to plus
    // or minus MaximoRuedas.
    if (ControlLeft)
        angle -= row.steerRate;
    else if (ControlRight)
        angle += row.steerRate;
    if (angle > row.MaximoRuedas)
        angle = row.MaximoRuedas;
    if (angle < -row.MaximoRuedas)
        angle = -row.MaximoRuedas;
    // The wheel self-centres only with no steering input, moving by steerReturn toward zero but
    // never past it. For example, with steerReturn 0.0389 an angle of 0.1 becomes 0.0611, and 0.03
    // snaps to 0.
    if (!ControlLeft && !ControlRight) {
        if (angle > 0.0f)
            angle = angle > row.steerReturn ? angle - row.steerReturn : 0.0f;
        else if (angle < 0.0f)
            angle = -angle > row.steerReturn ? angle + row.steerReturn : 0.0f;
    }
}

// u is the gear's rev rise after the surface cut. While an upshift runs (ShiftState 1) the pedals
// are ignored, so only the gearbox moves the revs.
static void PedalsForward(int car, const EngineTableRow& row, int gear, float u) {
    float& revs = EngineRevs[car];
    if (ShiftState[car] == 1)
        return;
    const int arena = ArenaEvent();
    // Holding both pedals builds revs in gear 0 and bleeds them in higher gears. EngineLoaded 0
    // makes UpdateCarEngine aim at zero wheel speed, so the car is not driven.
    if (ControlAccelerate && ControlBrake) {
        revs += gear == 0 ? 0.05f : -0.01f;
        ThrottleState[car] = 1;
        EngineLoaded = 0;
        RollingDrag[car] = 0.02f;
        return;
    }
    if (ControlAccelerate) {
        ThrottleState[car] = 1;
        // The engine pulls less as it nears the gear's limit.
        const float limit = row.revLimit[gear];
        // Example with limit 2.2: the full rise applies below 1.65, 75 % up to 2.002, 35 % up to
        // 2.167, then 20 %. Nothing caps the revs here; the gearbox and engine steps do.
        if (revs < 0.75f * limit)
            revs += u;
        else if (revs < 0.91f * limit)
            revs += 0.75f * u;
        else if (revs < 0.985f * limit)
            revs += 0.35f * u;
        else
            revs += 0.2f * u;
        // The engine sound's throttle hand-shake: held.
        ThrottleReleaseLatch[car] = 0;
        ThrottleSoundState[car] = 3;
    } else {
        RollingDrag[car] = 0.015f;
        ThrottleState[car] = 0;
        revs -= 0.7f * u;
    }
    // Without the brake the engine drives and the light goes off; the return skips all braking.
    if (!ControlBrake) {
        BrakeLightOn[car] = 0;
        EngineLoaded = 1;
        return;
    }
    // In a forward gear the brake takes (gear + 1) x u per tick, so gear 3 sheds 4u. Arena events
    // use lower rolling drag.
    if (gear > 0) {
        ThrottleState[car] = 0;
        revs -= (float)(gear + 1) * u;
        RollingDrag[car] = arena ? 0.005f : 0.01f;
        BrakeLightOn[car] = 1;
        EngineLoaded = 0;
    } else if (CarSpeed[car] > 3.0f) {
        revs -= u;
        ThrottleState[car] = 0;
        RollingDrag[car] = arena ? 0.008f : 0.01f;
        BrakeLightOn[car] = 1;
        EngineLoaded = 0;
    } else {
        // Braking at a crawl in first puts the car into reverse.
        ThrottleState[car] = -1;
        DriveDirection[car] = -1;
        revs += row.revRise[0];
    }
}

// In reverse the brake pedal is the reverse throttle: it raises the revs and loads the engine. The
// accelerator brakes, and below speed 3 it flips the car back to forward.
static void PedalsReverse(int car, float u) {
    float& revs = EngineRevs[car];
    const int arena = ArenaEvent();
    if (ControlAccelerate && ControlBrake) {
        revs += 0.05f;
        ThrottleState[car] = -1;
        EngineLoaded = 0;
        RollingDrag[car] = 0.02f;
    } else if (ControlAccelerate) {
        RollingDrag[car] = arena ? 0.008f : 0.02f;
        if (CarSpeed[car] < 3.0f) {
            ThrottleState[car] = 1;
            DriveDirection[car] = 1;
        }
        // Once ThrottleState is 1 the revs rise by 2u. Otherwise they fall by 2.5u until they
        // reach 0.1, and then ThrottleState becomes 1.
        if (ThrottleState[car] == 1)
            revs += 2.0f * u;
        else if (revs > 0.1f)
            revs -= 2.5f * u;
        else
            ThrottleState[car] = 1;
    } else if (ControlBrake) {
        revs += u;
        ThrottleState[car] = -1;
        EngineLoaded = 1;
        RollingDrag[car] = 0.0f;
        BrakeLightOn[car] = 0;
    } else {
        ThrottleState[car] = 0;
        RollingDrag[car] = arena ? 0.01f : 0.02f;
        revs -= 0.7f * u;
    }
}

// Steering runs first, then the surface cut of the rise, then the pedal branch chosen by
// DriveDirection. Any other DriveDirection value leaves the pedals unread.
void SteerAndPedals(int car) {
    const EngineTableRow& row = CurrentRow();
    const int gear = GearOf(car);
    float u = row.revRise[gear];
    Steer(car, row);
    // Only gears above 0 are cut, and only by the first matching surface in the order sand, cross
    // dirt, water; sand together with water gives 0.6.
    if (gear > 0) {
        const int* surface = SurfaceFlags[car];
        if (surface[SURFACE_SAND])
            u *= 0.6f;
        else if (surface[SURFACE_CROSS_DIRT])
            u *= 0.5f;
        else if (surface[SURFACE_WATER])
            u *= 0.1f;
    }
    if (DriveDirection[car] == 1)
        PedalsForward(car, row, gear, u);
    else if (DriveDirection[car] == -1)
        PedalsReverse(car, u);
}

// In reverse TopGear is 0, so the automatic box never shifts up, and UpdateTurbo never takes its
// below-top branch.
void UpdateTopGear(int car) { TopGear = DriveDirection[car] == -1 ? 0 : CurrentRow().topGear; }

void SignalCarSounds(int car) {
    UpdateBrakeSound(car);
    UpdateWheelSpinSound(car);
    const int model = CarModel[car];
    // The beep is limited to three car models. Tyre squeal updates only on ticks where TickParity
    // is 1.
    ReverseBeepOn[car] = DriveDirection[car] == -1 && (model == 3 || model == 10 || model == 15);
    UpdateReverseSound(car);
    UpdateHandbrakeSound(car);
    UpdateOverRevSound(car);
    if (TickParity == 1)
        UpdateTyreSquealSound((int)CameraDistance[car], car);
    if (TrackGroup == 4)
        UpdateTurboReadySounds(car);
}

// ---------------------------------------------------------------------------
// The JUMP turbo: one charge for the race, built up in the top gear.

void UpdateTurbo(int car) {
    // TurboValue 0 means charging, 1 means ready, and above 1 means burning. The burn decays by
    // 0.99 a tick and ends below 1 but not at 0, so ready is only set again after a gear below the
    // top has reset it to 0.
    EngineTableRow& row = CurrentRow();
    const int gear = GearOf(car);
    // Below the top gear the charge is gear x 0.1, and the turbo is zeroed even in mid-burn.
    if (gear < TopGear) {
        TurboValue = 0.0f;
        TurboCharge = (float)gear * 0.1f;
    } else if (ShiftState[car] == 0) {
        // Example: revs 1.65 give a charge of 1.0, and ready (0.99) is reached at about revs
        // 1.647.
        TurboCharge = (EngineRevs[car] - 1.5f) * 3.3333333f + 0.5f;
    }
    if (TurboCharge > 1.0f)
        TurboCharge = 1.0f;
    if (TurboCharge >= 0.99f && TurboValue == 0.0f) {
        TurboValue = 1.0f;
        UpdateTurboReadySounds(car);
    }
    // Only a turbo at exactly 1 fires. From 8.5 the burn stays above 1 for about 213 ticks.
    if (TurboValue == 1.0f && ControlTurbo) {
        TurboValue = 8.5f;
        PlayTurboSound(0, car);   // 0: start the burning loop
    }

    // Only the JUMP rows carry the normal and turbo top-gear columns; on any
    // other row the top gear is left as it is.
    const int top = row.topGear;
    // row refers into EngineTable itself, so the swapped top-gear columns hold for every car on
    // that row until the next swap. Rows built from row 0 have column 6 at zero and are skipped.
    const int jumpRow = row.revLimit[JUMP_NORMAL_TOP] > 0.0f;
    if (TurboValue > 1.0f) {
        TurboValue *= 0.99f;
        // The focal scale falls 0.5 a tick while burning and recovers 0.7 a tick otherwise, capped
        // at FocalScaleBase. TurboCameraPull is held to 0..400.
        ViewFocalScale -= 0.5f;
        if (jumpRow) {
            row.revRise[top] = row.revRise[JUMP_TURBO_TOP];
            row.revLimit[top] = row.revLimit[JUMP_TURBO_TOP];
        }
        TurboCameraPull += 1;
    } else {
        ViewFocalScale += 0.7f;
        if (ViewFocalScale > FocalScaleBase)
            ViewFocalScale = FocalScaleBase;
        if (jumpRow) {
            row.revRise[top] = row.revRise[JUMP_NORMAL_TOP];
            row.revLimit[top] = row.revLimit[JUMP_NORMAL_TOP];
        }
        TurboCameraPull -= 1;
    }
    if (TurboCameraPull < 0)
        TurboCameraPull = 0;
    if (TurboCameraPull > 400)
        TurboCameraPull = 400;
}

// ---------------------------------------------------------------------------
// The gearbox.

// revs x ratio[from] / ratio[to]: the revs that keep the wheel speed across a
// change of gear.  A gear without a ratio leaves the revs.
static float CarryRevs(const EngineTableRow& row, float revs, int from, int to) {
    if (from < 0 || from >= ENGINE_GEARS || !(row.speedRatio[to] > 0.0f))
        return revs;
    // Example with row 0: revs 2.0 carried from gear 1 (37) into gear 0 (23) become 2.0 x 37 / 23,
    // about 3.217.
    return revs * row.speedRatio[from] / row.speedRatio[to];
}

// The revs are left alone here. ShiftState 1 then lets them fall 0.03 a tick until the new gear's
// wheel speed drops below the car's. Setting LastShiftGear also ends the softened launch in
// UpdateCarEngine.
static void ShiftUp(int car) {
    CarGear[car] += 1;
    LastShiftGear[car] = CarGear[car];
    ShiftState[car] = 1;
    GearUpSignal[car] = 1;
    GearUpHandled[car] = 0;
}

static void ShiftDown(int car) {
    CarGear[car] -= 1;
    LastShiftGear[car] = CarGear[car];
    ShiftState[car] = -1;
    GearDownSignal[car] = 1;
}

static void AutomaticGearbox(int car, const EngineTableRow& row) {
    float& revs = EngineRevs[car];
    const int gear = GearOf(car);
    const float ratio = row.speedRatio[gear];
    const float limit = row.revLimit[gear];
    // p is the wheel speed the current revs give in this gear.
    const float p = revs * ratio;
    const float speed = CarSpeed[car];
    if (ShiftState[car] == 0) {
        // The box shifts up once the revs pass the limit and the car keeps within 98 % of p.
        // Example, row 0 gear 1: at revs 2.11, p is 78.07, so it shifts when speed exceeds 76.5.
        // In the top gear the revs are clamped instead.
        if (revs > limit && 0.98f * p < speed) {
            if (gear >= TopGear)
                revs = limit;
            else
                ShiftUp(car);
        }
        if (gear == 0) {
            if (revs < 0.0f)
                revs = 0.0f;
        } else if (ShiftState[car] == 0 && row.revLimit[gear - 1] * row.speedRatio[gear - 1] > 1.1f * p) {
            ShiftDown(car);
        }
    } else if (ShiftState[car] == 1) {
        if (gear == 0 && ControlAccelerate) {
            ShiftState[car] = 0;
        } else {
            revs -= 0.03f;
            if (revs * ratio < speed)
                ShiftState[car] = 0;
        }
    } else {
        // During a downshift the revs climb by 15 times gear 1's rise each tick. Once past the
        // limit they are scaled by the ratio of the gear above over this one, and the shift ends.
        revs += 15.0f * row.revRise[1];
        if (revs > limit) {
            revs = CarryRevs(row, revs, gear + 1, gear);
            ShiftState[car] = 0;
        }
    }
}

// The manual box is a local player's choice, kept under the player's index
// (car 0, and car 1 on the split screen): a computer car, a remote player's
// car and the autopilot's car shift for themselves whatever the settings
// hold at their index.  A replay's car drives the box its race drove,
// whatever the watcher's settings.
int DrivesManualBox(int car) {
    // In a replay, bits 0 and 1 of ReplayManualBoxes give cars 0 and 1 their recorded box.
    if (ReplayPlayback)
        return car >= 0 && car < 2 && ((ReplayManualBoxes >> car) & 1);
    // A network session counts only car 0 as a player, and split screen counts cars 0 and 1.
    const int lastPlayerCar = NetSessionOpen ? 0 : SplitScreen == 1 ? 1 : 0;
    return car <= lastPlayerCar && ManualGearbox[car] == 1 && !AutopilotRun;
}

static void ManualGearboxStep(int car, const EngineTableRow& row) {
    float& revs = EngineRevs[car];
    if (ShiftState[car] == 0) {
        // The player's own requests: the player's index is the car's.
        const int request = GearShiftRequest[car];
        // Upshifts wait for countdown stage 3. Requests made during a shift stay pending, because
        // they are cleared only in this branch.
        if (request == 1 && CarGear[car] < TopGear && StartStage >= 3)
            ShiftUp(car);
        else if (request == -1 && CarGear[car] > 0)
            ShiftDown(car);
        GearShiftRequest[car] = 0;
    } else if (ShiftState[car] == 1) {
        const int gear = GearOf(car);
        if (gear == 0 && ControlAccelerate) {
            ShiftState[car] = 0;
        } else {
            revs -= 0.03f;
            // The negated test also ends the shift when the comparison fails on NaN.
            if (!(revs * row.speedRatio[gear] > CarSpeed[car]))
                ShiftState[car] = 0;
        }
    } else {
        const int gear = GearOf(car);
        // The carry and the clamp repeat every tick the state stays -1, so the revs climb to the
        // lower gear's limit.
        revs = CarryRevs(row, revs, gear + 1, gear);
        if (revs > row.revLimit[gear])
            revs = row.revLimit[gear];
        if (revs * row.speedRatio[gear] < CarSpeed[car]) {
            // Engine braking: the lower gear holds the car back.
            OverRevSoundOn[car] = 1;
            // Speed falls 0.5 % a tick until the gear's wheel speed at those revs reaches the
            // car's speed.
            VelocityX[car] *= 0.995f;
            VelocityZ[car] *= 0.995f;
        } else {
            ShiftState[car] = 0;
            OverRevSoundOn[car] = 0;
        }
        UpdateOverRevSound(car);
    }
    // Whatever branch ran, the revs end within 0.01 and the current gear's limit.
    const float limit = row.revLimit[GearOf(car)];
    if (revs < 0.01f)
        revs = 0.01f;
    if (revs > limit)
        revs = limit;
}

void RunGearbox(int car) {
    const EngineTableRow& row = CurrentRow();
    if (DrivesManualBox(car))
        ManualGearboxStep(car, row);
    else
        AutomaticGearbox(car, row);
}

// ---------------------------------------------------------------------------
// The engine: target wheel speed and the traction force it can put down.

static void ArenaRoofGrip(int car, float& force) {
    // The height test reads LocalCar (car 0 when it is out of range), even while another car is
    // stepped.
    if (!ArenaEvent() || SimPosY[LocalCar >= 0 && LocalCar < MAX_CARS ? LocalCar : 0] >= 500.0f)
        return;
    const float speed = CarSpeed[car];
    float& revs = EngineRevs[car];
    float velocityScale = 1.0f;
    // Each listed WheelsOnCars value adds 0.25 drag. Fewer wheels need a higher speed before the
    // cut: 4 cuts force to 0.6 above speed 3, 3 to 0.75 above 10, and 2 to 0.8 above 20 plus a
    // nose pitch.
    if (WheelsOnCars == 4) {
        RollingDrag[car] += 0.25f;
        if (speed > 3.0f) {
            force *= 0.6f;
            velocityScale = 0.9f;
            if (ControlAccelerate)
                revs *= 1.05f;
        }
    } else if (WheelsOnCars == 3) {
        RollingDrag[car] += 0.25f;
        if (speed > 10.0f) {
            force *= 0.75f;
            velocityScale = 0.9f;
            revs *= 1.04f;
        }
    } else if (WheelsOnCars == 2) {
        RollingDrag[car] += 0.25f;
        if (speed > 20.0f) {
            SimPitch[car] += speed * 0.0028571428f;
            force *= 0.8f;
            velocityScale = 0.8f;
            revs *= 1.03f;
        }
    }
    VelocityX[car] *= velocityScale;
    VelocityZ[car] *= velocityScale;
}

void UpdateCarEngine(int car) {
    const EngineTableRow& row = CurrentRow();
    const int gear = GearOf(car);
    const float ratio = row.speedRatio[gear];
    const float limit = row.revLimit[gear];
    const float speed = CarSpeed[car];
    float& revs = EngineRevs[car];

    // Example, row 0 gear 1: revs 2.0 aim at a wheel speed of 74, but only while EngineLoaded is
    // set.
    TargetSpeed[car] = EngineLoaded ? ratio * revs : 0.0f;
    // Coasting turns the wheels with the car's speed; otherwise they turn by the throttle sign
    // times the target.
    if (ThrottleState[car] == 0 && EngineLoaded)
        WheelRollAngle[car] += (float)DriveDirection[car] * speed;
    else
        WheelRollAngle[car] += (float)ThrottleState[car] * TargetSpeed[car];
    if (ReplayPlayback && speed >= 0.01f)
        WheelRollAngle[car] += (float)DriveDirection[car] * speed * 0.3f;

    float force = DriveForce[car];
    // During a shift the previous tick's DriveForce carries over unchanged.
    if (ShiftState[car] == 0) {
        force = TargetSpeed[car] - speed;
        // In gear 0 a throttle sign that differs from DriveDirection, as at a direction change,
        // gives no force.
        if (gear == 0 && ThrottleState[car] != 0 && ThrottleState[car] != DriveDirection[car])
            force = 0.0f;
    }

    const float a = adhesion[car];
    // The force is held to the adhesion a and never negative. Asking for more than 2a also bleeds
    // 1 % of the revs.
    if (gear > 0) {
        if (force > 2.0f * a) {
            revs *= 0.99f;
            force = a;
        } else if (force > a) {
            force = a;
        }
        if (force < 0.0f)
            force = 0.0f;
        if (revs > limit)
            revs = limit;
        WheelSpin[car] = 0;
    } else {
        // The launch: softened until the first gear change of the race.
        const int firstLaunch = LastShiftGear[car] == -1;
        if (force > 2.0f * a) {
            revs *= 0.99f;
            force = firstLaunch ? 0.5f * a : a;
            WheelSpin[car] = 1;
        } else if (force > a) {
            revs *= firstLaunch ? 1.0001f : 0.999f;
            force = firstLaunch ? 0.75f * a : a;
            WheelSpin[car] = 1;
        } else {
            WheelSpin[car] = 0;
        }
        if (force < 0.0f)
            force = 0.0f;
        // Over the limit below speed 5, the revs drop 11 % a tick instead of being clamped.
        if (revs > limit)
            revs = speed < 5.0f ? revs * 0.89f : limit - 0.001f;
    }
    // The arena cut may lower the force further before it is stored for the next stage.
    ArenaRoofGrip(car, force);
    DriveForce[car] = force;
}
