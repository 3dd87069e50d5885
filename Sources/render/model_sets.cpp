/*
 * Loads the race's world, scenery, car parts and collision models into the shared object pool,
 * then looks each loaded part up by its registered name and fills per-car tables of object indices
 * and mounting offsets. LoadRaceModels runs the whole chain: world and scenery, the mark
 * SceneryTriangleEnd, four car passes, twenty collision models, then BindRaceModels and
 * StoreCarSelection. Binding searches for the names the loads registered, so it has to run after
 * them. The showroom repeats only the car passes, for car 0. CopyCarParams fills the per-car
 * offsets from the built-in per-model rows.
 */
#include "render/model_sets.h"

#include <cstdio>
#include <cstring>

#include "frame/frame_state.h"
#include "race/car_pose.h"
#include "race/race_state.h"
#include "render/geometry.h"
#include "render/objects.h"
#include "render/render_state.h"
#include "track/asset_paths.h"
#include "track/scene_points.h"
#include "track/track_state.h"

// Per-car object indices filled by BindRaceModels. It sets the body-set parts to -1 first and
// leaves them so for a car that has none.
int CarBodyObject[8], CarShadowObject[8], CarHeadObject[8];
int CarLampObjects[8][3], CarLampSingleObject[8];
int CarGlassObject[8], CarPipesObject[8], CarHoodObject[8];
int CarWheelObjects[8][4], CarArmObjects[8][2];
int FirstCarObject, DustObject, BallObjects[4];
int ArenaCarObject, ArenaCarAltObject, ArenaTargetObject;
int ArenaDisplayWords[7];
float ArenaRefX[4], ArenaRefY[4], ArenaRefZ[4];
// Per-car offsets filled by CopyCarParams from the per-model rows below. WheelOffsetY is always
// set to 0 there.
float WheelOffsetX[8][4], WheelOffsetY[8][4], WheelOffsetZ[8][4];
float HeadOffset[8][3], PipeMount[8][4], BodyMount[8][4];
// Once-only guards, indexed by car. LoadRaceModels and the showroom clear CarSetLoaded, and
// LoadCarPasses clears CarHoodLoaded before each pass.
int CarSetLoaded[20], CarHoodLoaded[20];
// Pool marks: the triangle total after the scenery, and the vertex and triangle totals after the
// cars.
int SceneryTriangleEnd, CarsVertexEnd, CarsTriangleEnd;
// Copy of the car selection. SelectedCodes packs model * 10 + paint, so model 7 with paint 3 gives
// 73.
int SelectedModels[8], SelectedPaints[8], SelectedCodes[8];

// The showroom's last car and track.
static int ShowroomModel, ShowroomPaint, ShowroomGroup, ShowroomVariant;

enum { CAR_MODELS = 20 };

// ---------------------------------------------------------------------------
// Built-in per-model geometry.

// Front-left and rear-left wheel (x, z) and the rear-right x; the front
// right mirrors the front left.
struct WheelRow {
    float frontX, frontZ, rearX, rearZ, rearRightX;
};
// Indexed by model (0 to 19). ModelWheelOffsets expands each row into four wheels.
static const WheelRow WheelRows[CAR_MODELS] = {
    {-135, 276, -140, -229, 140},     {-193, 298, -150, -229, 150},     {-199, 276, -166, -223, 166},
    {-193, 242, -196, -255, 196},     {-135, 276, -140, -229, 140},     {-163, 266, -211, -224, 211},
    {-128, 248, -133.5f, -223, 133.5f}, {-139, 248, -139, -314, 139},   {-199, 276, -193, -223, 193},
    {-162, 196, -159, -249, 159},     {-193, 242, -196, -302, 196},     {-190, 310.5f, -212, -275, 212},
    {-129, 288, -143, -228, 143},     {-128, 248, -133.5f, -223, 133.5f}, {-194, 372, -217.5f, -274, 217},
    {-193, 199, -196, -255, 196},     {-147, 239, -154, -237, 154},     {-155, 276, -155, -229, 155},
    {-140, 276, -155, -229, 155},     {-135, 276, -140, -229, 140},
};

static const float HeadRows[CAR_MODELS][3] = {
    {-60, 180, 15},   {-60, 218, 77},       {-60, 244, 23},    {-60, 180, 15},      {-60, 180, 15},
    {-60, 180, 15},   {-51.5f, 197, -22},   {-60, 180, 15},    {-60, 244, 23},      {-51, 222.5f, 222.5f},
    {-60, 180, 15},   {-69, 198, -74},      {-77, 190, 77},    {-51.5f, 197, -22},  {-3.5f, 152.5f, 10.5f},
    {-59, 214, 257},  {-60, 180, 15},       {-60, 162, 15},    {-60, 180, 15},      {-60, 180, 15},
};

// Per model: three position values and a fourth value, copied into PipeMount. Model 19's row is
// all zeros.
static const float PipeRows[CAR_MODELS][4] = {
    {-132, 62.5f, -356.5f, 0.4f},  {1, 267.5f, -265, 0.73f},     {-116, 185, -341, 0.74f},
    {141.5f, 96, -266.5f, 0.09f},  {-122, 50, -358, 0.4f},       {-138.5f, 96, -265.5f, -0.02f},
    {78, 89.5f, -411, 0.36f},      {151, 93, -491.5f, -0.04f},   {-148.5f, 182, -342.5f, 0.65f},
    {130.5f, 62, -397.5f, 0.03f},  {152, 84.5f, -491.5f, -0.04f}, {-101, 117, -361, 0.25f},
    {-116, 135, -366, 0.08f},      {78, 89.5f, -411, 0.36f},     {59, 136.5f, -407.5f, -0.08f},
    {130.5f, 62, -397.5f, 0.03f},  {-116.5f, 119, -349, 0.75f},  {-127.5f, 50.5f, -355.5f, 0.4f},
    {-141, 48, -355.5f, 0.48f},    {0, 0, 0, 0},
};

// Ten of the twenty models have the three lamp objects.
int ModelHasLamps(int model) {
    switch (model) {
    case 0: case 1: case 2: case 6: case 8: case 9: case 11: case 12: case 16: case 17: return 1;
    default: return 0;
    }
}

int ModelHasArms(int model) { return model == 2 || model == 6 || model == 8 || model == 11 || model == 13; }

// Out-of-range models are pinned to the ends: -3 gives 0 and 25 gives 19.
static int ClampModel(int model) { return model < 0 ? 0 : model >= CAR_MODELS ? CAR_MODELS - 1 : model; }

// ---------------------------------------------------------------------------
// Loading.

void ClearRaceObjectCounters() {
    SceneryTriangleEnd = 0;
    CarsVertexEnd = 0;
    CarsTriangleEnd = 0;
}

void ClearHoodFlags(int value) {
    for (int& flag : CarHoodLoaded)
        flag = value;
}

// Passes 0 as CargaObjeto's third argument. LoadCarWheels calls CargaObjeto directly so that it
// can pass 1 for each wheel's second file.
static void Load(const char* file, int normals, const char* registered) { CargaObjeto(file, normals, 0, registered); }

void LoadWorldModel() {
    SetTrackFolder();
    char fileName[32];
    char registered[32];
    // Group 3, variant 2 loads file "MUNDO32" and registers it as "MUNDO03".
    snprintf(fileName, sizeof fileName, "MUNDO%d%d", TrackGroup, TrackVariant);
    snprintf(registered, sizeof registered, "MUNDO%02d", TrackGroup);
    // ObjectLoadMode is changed only around this one load and is put back to 0 after it.
    ObjectLoadMode = OBJECT_LOAD_WORLD;
    Load(fileName, 0, registered);
    ObjectLoadMode = 0;
}

void LoadSceneryModels() {
    SetTrackFolder();
    for (const char* name : {"CIELO", "POLVO", "BOLA", "BOLA1", "BOLA2", "BOLA3", "DEGRA"})
        Load(name, 0, name);
    switch (TrackGroup) {
    case 1:
        Load("MONTANAS", 0, "MONTANAS");
        Load("CUBO", 1, "CUBO");
        Load("TUERCA", 1, "TUERCA");
        break;
    case 2:
        Load("CAJAVACA", 1, "CAJAVACA");
        Load("MONTANAS", 1, "MONTANAS");
        Load("BOSQUE", 0, "BOSQUE");
        break;
    case 3:
        // As with the world, the special load mode covers only this MONTANAS load.
        ObjectLoadMode = OBJECT_LOAD_HILLS;
        Load("MONTANAS", 0, "MONTANAS");
        ObjectLoadMode = 0;
        Load("BOSQUE", 0, "BOSQUE");
        Load("HELICE", 1, "HELICE");
        Load("HELADO", 1, "HELADO");
        break;
    case 4:
    case 6: Load("MONTANAS", 0, "MONTANAS"); break;
    case 5:
        Load("LUCES", 0, "LUCES");
        Load("LATA", 1, "LATA");
        // Track code 55 loads the lights and the can, but none of the arena props or cars.
        if (TrackCode != 55) {
            for (const char* name : {"PALOROJO", "PALOAZUL", "CONOAZUL", "CONOROJO", "PALIAZUL", "PALIROJO",
                                     "METARAMR", "METARAMA", "PERTIGAR", "PERTIGAA", "PAPELPIV"})
                Load(name, 0, name);
            char file[16], registered[16];
            for (int k = 0; k <= 4; k++) {
                snprintf(file, sizeof file, "COCHE%d", k);
                Load(file, 1, file);
            }
            for (int k = 0; k <= 4; k++) {
                snprintf(file, sizeof file, "COCHEAL%d", k);
                snprintf(registered, sizeof registered, "CARAL%d", k);
                Load(file, 1, registered);
            }
            Load("DIANA", 0, "DIANA");
        }
        if (TrackVariant == 3 || TrackVariant == 4) {
            Load("RAMPACHU", 1, "RAMPACHU");
            Load("RAMPACOL", 1, "RAMPACOL");
            // The ramp's vertex normals are computed here, after both ramp models are loaded.
            ComputeVertexNormals(FindObject("RAMPACHU"));
        }
        break;
    case 7:
        Load("AGUA", 1, "AGUA");
        Load("ZEPELIN", 1, "ZEPELIN");
        break;
    default: break;
    }
    // Tracks 78 and 79 take the can and the lights even outside group 5.
    if (TrackCode == 78 || TrackCode == 79) {
        Load("LATA", 1, "LATA");
        Load("LUCES", 0, "LUCES");
    }
}

// A car index outside the table reads as model 0.
static int CarModelOf(int car) { return car >= 0 && car < MAX_CARS ? CarModel[car] : 0; }

// Models 18 and 19 have no folder of their own: they race on the chassis,
// hood and wheels of the folder loaded before them, without a body set.
static int ModelHasBodySet(int model) { return model >= 0 && model <= 17; }

void LoadCarBodySet(int car) {
    const int model = CarModelOf(car);
    // Skipped for a bad car index, for models without a body set, and for a car whose set is
    // already loaded.
    if (car < 0 || car >= MAX_CARS || !ModelHasBodySet(model) || CarSetLoaded[car])
        return;
    CarSetLoaded[car] = 1;
    const int paint = CarColour[car];
    // For these three models ObjectPaintShift carries the paint while the body loads. It goes back
    // to -1 after each body.
    const int shiftsBody = model == 6 || model == 11 || model == 13;
    char name[32];

    // The body, with its paint on the models whose body carries it.
    auto loadBody = [&](const char* file) {
        // The body is registered per model and paint, so model 6 with paint 2 becomes "INTER062".
        // BindRaceModels looks up the same name.
        snprintf(name, sizeof name, "INTER%02d%d", model, paint);
        if (shiftsBody)
            ObjectPaintShift = paint;
        Load(file, 1, name);
        if (shiftsBody)
            ObjectPaintShift = -1;
    };
    auto loadHead = [&]() {
        snprintf(name, sizeof name, "CABEZA%02d", model);
        Load("CABEZA", 1, name);
    };

    // In a race the set also loads the shadow, head and lamps. The front end loads only the GARAGE
    // body, so those parts stay -1 when bound.
    if (FrontEndActive == 0) {
        snprintf(name, sizeof name, "SOMBRA%02d", model);
        Load("SOMBRA", 0, name);
        // Model 3 loads its head before its body; every other model loads the body first.
        if (model == 3) {
            loadHead();
            loadBody("INTERIOR");
        } else {
            loadBody("INTERIOR");
            loadHead();
        }
        if (ModelHasLamps(model)) {
            snprintf(name, sizeof name, "FAROA%02d", model);
            Load("FAROS", 1, name);
            snprintf(name, sizeof name, "FAROB%02d", model);
            Load("FAROS2", 1, name);
            snprintf(name, sizeof name, "FAROC%02d", model);
            Load("FAROS3", 1, name);
        }
    } else {
        loadBody("GARAGE");
    }

    snprintf(name, sizeof name, "CRISTA%02d", model);
    Load("CRISTAL", 1, name);
    // Model 5 takes a lamp of its own, FAROA05, in both race and front end. Models 16 and 17 get
    // no pipes, and BindRaceModels leaves their pipe slots at -1.
    if (model == 5) {
        Load("FAROS", 1, "FAROA05");
        Load("TUBOS", 1, "TUBOS05");
    } else if (model != 16 && model != 17) {
        snprintf(name, sizeof name, "TUBOS%02d", model);
        Load("TUBOS", 1, name);
    }
}

void LoadCarChassis(int car) {
    // Leaves ObjectPaintShift set to the paint. LoadCarPasses resets it to -1 before the hood pass
    // and after the last pass. Car 0 registers "1_CARRO1", which becomes FirstCarObject.
    ObjectPaintShift = CarColour[car];
    char name[32];
    snprintf(name, sizeof name, "1_CARRO%d", car + 1);
    Load("1_CARRO", 1, name);
}

void LoadCarHood(int car) {
    if (car < 0 || car >= MAX_CARS || CarHoodLoaded[car])
        return;
    ObjectPaintShift = CarColour[car];
    char name[32];
    snprintf(name, sizeof name, "ACAPO%02d%d", CarModelOf(car), CarColour[car]);
    Load("ACAPO01", 1, name);
    ObjectPaintShift = -1;
    CarHoodLoaded[car] = 1;
}

void LoadCarWheels(int car) {
    ObjectPaintShift = CarColour[car];
    // Front-left, front-right, rear-left, rear-right. Both files of a wheel share one registered
    // name; car 2's first wheel is "RUEDA21".
    static const char* const wheels[4][2] = {{"RDI", "GRDI"}, {"RDD", "GRDD"}, {"RTI", "GRTI"}, {"RTD", "GRTD"}};
    char name[32];
    for (int j = 0; j < 4; j++) {
        snprintf(name, sizeof name, "RUEDA%d%d", car, j + 1);
        CargaObjeto(wheels[j][0], 1, 0, name);
        CargaObjeto(wheels[j][1], 1, 1, name);
    }
    if (ModelHasArms(CarModelOf(car))) {
        snprintf(name, sizeof name, "BRAZOIZ%d", car);
        Load("BRAZOIZ", 1, name);
        snprintf(name, sizeof name, "BRAZODE%d", car);
        Load("BRAZODE", 1, name);
    }
}

// The four car passes: every part of one kind for all cars before the next
// kind, so that each kind's triangles lie together in the pool.
static void LoadCarPasses(int cars) {
    for (int pass = 0; pass < 4; pass++) {
        // Hood flags are cleared at the start of every pass. Only pass 2 loads hoods, so each
        // car's hood still loads once per run.
        ClearHoodFlags(0);
        for (int car = 0; car < cars && car < MAX_CARS; car++) {
            SetCarFolder(car);
            switch (pass) {
            case 0: LoadCarBodySet(car); break;
            case 1: LoadCarChassis(car); break;
            case 2:
                CarsVertexEnd = VertexTotal;
                ObjectPaintShift = -1;
                LoadCarHood(car);
                break;
            default: LoadCarWheels(car); break;
            }
        }
    }
    // Set after the wheels, so CarsVertexEnd marks the end of every car part. The arena reference
    // points count back from it.
    CarsVertexEnd = VertexTotal;
    ObjectPaintShift = -1;
    CarsTriangleEnd = TriangleTotal;
}

void LoadRaceModels() {
    // Group 5, variant 0 races a single car. This is set before the front-end return, so it holds
    // in the front end too.
    if (TrackGroup == 5 && TrackVariant == 0)
        CarCount = 1;
    if (FrontEndActive == 1)
        return;
    BeginObjectLoad(0);
    LoadWorldModel();
    LoadSceneryModels();
    SceneryTriangleEnd = TriangleTotal;

    for (int& flag : CarSetLoaded)
        flag = 0;
    LoadCarPasses(CarCount);

    // Indexed by model. Models 16 to 19 reuse the folders of earlier models.
    static const char* const collisionFolders[20] = {
        "3d\\Cars\\Vondel\\",     "3d\\Cars\\RozIzedad\\", "3d\\Cars\\Buggy\\",         "3d\\Cars\\Viruvedor\\",
        "3d\\Cars\\VondelJump\\", "3d\\Cars\\VondelCross\\", "3d\\Cars\\356\\",         "3d\\Cars\\KarmanJump\\",
        "3d\\Cars\\Buggy2\\",     "3d\\Cars\\Furgoneta\\", "3d\\Cars\\KarmanMonster\\", "3d\\Cars\\BuggyTowd\\",
        "3d\\Cars\\Mehary\\",     "3d\\Cars\\356Jump\\",   "3d\\Cars\\TipoBaja\\",      "3d\\Cars\\Pickup\\",
        "3d\\Cars\\Vondel\\",     "3d\\Cars\\Buggy\\",     "3d\\Cars\\Pickup\\",        "3d\\Cars\\Pickup\\",
    };
    char name[16];
    // The collision objects follow each other in the pool, four vertices a
    // model: the car collisions read model m's at CollisionBoxBase + 4m.
    CollisionBoxBase = VertexTotal;
    // Flag set as the collision boxes are reloaded.
    CarBoxesDirty = 1;
    for (int k = 0; k < 20; k++) {
        // Writes AssetFolder directly, and it stays on the last folder for any load that follows.
        snprintf(AssetFolder, sizeof AssetFolder, "%s", collisionFolders[k]);
        snprintf(name, sizeof name, "COLI%02d", k);
        CargaObjeto("COLI", 0, 0, name);
    }
    BindRaceModels();
    StoreCarSelection();
}

// ---------------------------------------------------------------------------
// Binding.

static int FindNamed(const char* format, int a, int b = 0) {
    char name[32];
    snprintf(name, sizeof name, format, a, b);
    return FindObject(name);
}

void BindRaceModels() {
    const int race = FrontEndActive == 0;
    // Looked up in both race and front end, since the chassis pass always runs.
    FirstCarObject = FindObject("1_CARRO1");
    if (race) {
        DustObject = FindObject("POLVO");
        BallObjects[0] = FindObject("BOLA");
        BallObjects[1] = FindObject("BOLA1");
        BallObjects[2] = FindObject("BOLA2");
        BallObjects[3] = FindObject("BOLA3");
    }
    for (int car = 0; car < CarCount && car < MAX_CARS; car++) {
        const int model = CarModelOf(car);
        const int paint = CarColour[car];
        for (int j = 0; j < 4; j++)
            CarWheelObjects[car][j] = FindNamed("RUEDA%d%d", car, j + 1);
        // The hood and wheel slots are bound for every car, including models 18 and 19.
        CarHoodObject[car] = FindNamed("ACAPO%02d%d", model, paint);
        // A car without a body set draws none: its slots stay empty rather
        // than look up names no load registered.
        CarShadowObject[car] = CarHeadObject[car] = CarBodyObject[car] = CarGlassObject[car] = -1;
        CarPipesObject[car] = CarLampSingleObject[car] = -1;
        for (int& lamp : CarLampObjects[car])
            lamp = -1;
        if (!ModelHasBodySet(model))
            continue;
        if (race) {
            CarShadowObject[car] = FindNamed("SOMBRA%02d", model);
            CarHeadObject[car] = FindNamed("CABEZA%02d", model);
            if (ModelHasLamps(model)) {
                CarLampObjects[car][0] = FindNamed("FAROA%02d", model);
                CarLampObjects[car][1] = FindNamed("FAROB%02d", model);
                CarLampObjects[car][2] = FindNamed("FAROC%02d", model);
            }
        }
        CarBodyObject[car] = FindNamed("INTER%02d%d", model, paint);
        CarGlassObject[car] = FindNamed("CRISTA%02d", model);
        if (model != 16 && model != 17)
            CarPipesObject[car] = FindNamed("TUBOS%02d", model);
        if (model == 5)
            CarLampSingleObject[car] = FindObject("FAROA05");
        if (ModelHasArms(model)) {
            CarArmObjects[car][0] = FindNamed("BRAZOIZ%d", car);
            CarArmObjects[car][1] = FindNamed("BRAZODE%d", car);
        }
    }
    // Arena binding happens in races only. COCHE0, CARAL0 and DIANA exist only when track 55's
    // skip did not apply.
    if (TrackGroup == 5 && race) {
        if (TrackCode != 55) {
            ArenaCarObject = FindObject("COCHE0");
            ArenaCarAltObject = FindObject("CARAL0");
            ArenaTargetObject = FindObject("DIANA");
        }
        for (int& word : ArenaDisplayWords)
            word = 0;
        // Four reference points read at fixed distances back from CarsVertexEnd. With
        // CarsVertexEnd 5000, the first reads vertex 3909. An index outside the pool gives a zero
        // point.
        static const int back[4] = {1091, 1092, 967, 968};
        for (int k = 0; k < 4; k++) {
            const int v = CarsVertexEnd - back[k];
            const ObjectVertex p = v >= 0 && v < VERTEX_POOL_SIZE ? VertexPool[v] : ObjectVertex{};
            ArenaRefX[k] = p.x;
            ArenaRefY[k] = p.y;
            ArenaRefZ[k] = p.z;
        }
    }
}

void StoreCarSelection() {
    for (int car = 0; car < MAX_CARS; car++) {
        SelectedModels[car] = CarModel[car];
        SelectedPaints[car] = CarColour[car];
        SelectedCodes[car] = CarModel[car] * 10 + CarColour[car];
    }
}

void ModelWheelOffsets(int model, float xs[4], float zs[4]) {
    const WheelRow& w = WheelRows[model >= 0 && model < CAR_MODELS ? model : 0];
    // Model 0 gives x = -135, 135, -140, 140 and z = 276, 276, -229, -229. The front right mirrors
    // the front left's x.
    const float x[4] = {w.frontX, -w.frontX, w.rearX, w.rearRightX};
    const float z[4] = {w.frontZ, w.frontZ, w.rearZ, w.rearZ};
    for (int j = 0; j < 4; j++) {
        xs[j] = x[j];
        zs[j] = z[j];
    }
}

void CopyCarParams() {
    // Group 5 races ArenaOpponents + 1 cars except in variant 5; every other track races CarCount.
    RaceCarCount = TrackGroup == 5 && TrackVariant != 5 ? ArenaOpponents + 1 : (int)CarCount;
    for (int car = 0; car < RaceCarCount && car < MAX_CARS; car++) {
        const int model = ClampModel(CarModel[car]);
        float xs[4], zs[4];
        ModelWheelOffsets(model, xs, zs);
        for (int j = 0; j < 4; j++) {
            WheelOffsetX[car][j] = xs[j];
            WheelOffsetY[car][j] = 0.0f;
            WheelOffsetZ[car][j] = zs[j];
        }
        for (int k = 0; k < 3; k++)
            HeadOffset[car][k] = HeadRows[model][k];
        for (int k = 0; k < 4; k++) {
            PipeMount[car][k] = PipeRows[model][k];
            BodyMount[car][k] = 0.0f;
        }
        // Only model 10 gets a non-zero BodyMount.
        if (model == 10) {
            BodyMount[car][0] = 6.0f;
            BodyMount[car][1] = 134.5f;
            BodyMount[car][2] = -408.5f;
            BodyMount[car][3] = 0.001f;
        }
    }
}

// ---------------------------------------------------------------------------
// The showroom.

void LoadShowroomCar(int model, int paint, int group, int variant) {
    // All four arguments at zero means "reload the last showroom car", so that exact selection
    // cannot be asked for directly.
    if (model == 0 && paint == 0 && group == 0 && variant == 0) {
        model = ShowroomModel;
        paint = ShowroomPaint;
        group = ShowroomGroup;
        variant = ShowroomVariant;
    }
    ShowroomModel = model;
    ShowroomPaint = paint;
    ShowroomGroup = group;
    ShowroomVariant = variant;

    CarModel[0] = model;
    CarColour[0] = paint;
    ShowroomWheelHang = ShowroomWheelDrop(model);
    TrackGroup = group;
    TrackVariant = variant;
    // Group 4, variant 2 gives track code 42.
    TrackCode = group * 10 + variant;
    ObjectPaintShift = -1;
    TextureSortPairCount = 0;
    SceneryTriangleEnd = 0;
    // Starts the pool with argument 1, where a race starts it with 0. No world or scenery is
    // loaded here, so the scenery mark is 0.
    BeginObjectLoad(1);
    CarCount = 1;
    RaceCarCount = 1;
    for (int& flag : CarSetLoaded)
        flag = 0;
    LoadCarPasses(1);
    CarsTriangleEnd = TriangleTotal;
    BindRaceModels();
    StoreCarSelection();
    FillPositionTables();
    CopyCarParams();
    // Only group 4 keeps its track settings after loading. Every other group has them reset to 0.
    if (group != 4) {
        TrackGroup = 0;
        TrackVariant = 0;
        TrackCode = 0;
    }
}
