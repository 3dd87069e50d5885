// The texture preparation of the tests of both drawing paths.
#pragma once

#include "frame/frame_state.h"
#include "frame/utils.h"
#include "race/race_state.h"
#include "render/objects.h"
#include "render/render_state.h"
#include "render/textures.h"
#include "track/track_state.h"

// A race's texture preparation on track 10 (group 1) on the given drawing
// path (0 software, 1 Direct3D) at 640 x 480 in 5-6-5, before any object
// is loaded: only the fixed lists are asked for.
inline void PrepareTrackTenTextures(int renderKind) {
    RenderKind = renderKind;
    GreenMaskBits = 6;
    DisplayConfig.width = 640;
    DisplayConfig.height = 480;
    if (renderKind == 0)
        AllocWorkBuffers();
    TrackGroup = 1;
    TrackVariant = 0;
    TrackCode = 10;
    TriangleTotal = 0;
    SceneryTriangleEnd = CarsTriangleEnd = 0;
    FrontEndActive = 0;
    PrepareTrackGraphics(nullptr);
}
