// The authoring re-save: an object exported with one vertex per triangle
// corner becomes an object of shared vertices, and its files are written
// again with a 12-byte .inf that marks it done.  Only the artists' load mode
// switches it on; no load of the game stores that mode.

#include "render/object_resave.h"

#include <cmath>
#include <cstdio>

#include "frame/fileio.h"
#include "render/objects.h"
#include "track/track_state.h"

ObjectVertex ResaveScratch[RESAVE_SCRATCH_RECORDS];
int WeldCount;

namespace {

const float kWeldReach = 8.0f;
const float kUnusedCoordinate = -1000.0f;

// Positions and texture coordinates of the object's corners into the
// scratch records, each kind from record 0 on at its own pace, the corners
// renumbered to the records; the records then replace the vertices.  The
// new vertex count, the larger of the two.
int Deduplicate(int firstVertex, int vertices, int firstTriangle, int triangles) {
    for (ObjectVertex& r : ResaveScratch)
        r = {kUnusedCoordinate, kUnusedCoordinate, kUnusedCoordinate, kUnusedCoordinate, kUnusedCoordinate};
    int positions = 0, uvs = 0;
    for (int t = firstTriangle; t < firstTriangle + triangles; t++) {
        for (uint32_t& corner : TrianglePool[t].corner) {
            const ObjectVertex& p = VertexPool[firstVertex + (int)(corner & 0xFFFF)];
            const ObjectVertex& q = VertexPool[firstVertex + (int)(corner >> 16)];
            int at = 0;
            while (at < positions && !(ResaveScratch[at].x == p.x && ResaveScratch[at].y == p.y &&
                                       ResaveScratch[at].z == p.z))
                at++;
            if (at == positions) {
                ResaveScratch[at].x = p.x, ResaveScratch[at].y = p.y, ResaveScratch[at].z = p.z;
                positions++;
            }
            int uv = 0;
            while (uv < uvs && !(ResaveScratch[uv].u == q.u && ResaveScratch[uv].v == q.v))
                uv++;
            if (uv == uvs) {
                ResaveScratch[uv].u = q.u, ResaveScratch[uv].v = q.v;
                uvs++;
            }
            corner = MakeCorner((uint32_t)at, (uint32_t)uv);
        }
    }
    for (int i = 0; i < vertices; i++)
        VertexPool[firstVertex + i] = ResaveScratch[i];
    return positions > uvs ? positions : uvs;
}

// Each coordinate of every vertex within reach of another's takes that
// one's value; the number of coordinates changed.
int Weld(int firstVertex, int vertices) {
    int changed = 0;
    for (int i = 0; i < vertices; i++) {
        const ObjectVertex& a = VertexPool[firstVertex + i];
        for (int j = 0; j < vertices; j++) {
            ObjectVertex& b = VertexPool[firstVertex + j];
            for (float ObjectVertex::*c : {&ObjectVertex::x, &ObjectVertex::y, &ObjectVertex::z}) {
                if (b.*c != a.*c && std::fabs(b.*c - a.*c) <= kWeldReach) {
                    b.*c = a.*c;
                    changed++;
                }
            }
        }
    }
    return changed;
}

// Reads a file just written back into its place in the pool: 0 when a
// file of another size came back over part of it.
int ReadBack(const char* path, void* place, int bytes) {
    return ReadWholeFile(path, place, bytes) != 1 || LastFileSize == bytes;
}

}  // namespace

int AuthoringResave(const char* fileName, int firstVertex, int vertices, int firstTriangle, int triangles) {
    if (vertices > RESAVE_SCRATCH_RECORDS) {
        char line[300];
        snprintf(line, sizeof line, "Re-save: %s has %d vertices, more than %d", fileName, vertices,
                 RESAVE_SCRATCH_RECORDS);
        DebugLogText(line);
        return vertices;
    }
    int count = Deduplicate(firstVertex, vertices, firstTriangle, triangles);
    WeldCount = Weld(firstVertex, count);
    count = Deduplicate(firstVertex, count, firstTriangle, triangles);

    const int vertexBytes = count * (int)sizeof(ObjectVertex);
    const int triangleBytes = triangles * (int)sizeof(ObjectTriangle);
    const int32_t info[3] = {count, triangles, WeldCount};
    char ver[256], tri[256], inf[256];
    snprintf(ver, sizeof ver, "%s%s.ver", AssetFolder, fileName);
    snprintf(tri, sizeof tri, "%s%s.tri", AssetFolder, fileName);
    snprintf(inf, sizeof inf, "%s%s.inf", AssetFolder, fileName);
    const int written = WriteWholeFile(ver, vertexBytes, &VertexPool[firstVertex]) &&
                        WriteWholeFile(tri, triangleBytes, &TrianglePool[firstTriangle]) &&
                        WriteWholeFile(inf, (int)sizeof info, info);
    // The pools take what the files now hold.  A copy in the archives is
    // read first; one larger than what was written is refused, and the pools
    // keep what was written.
    if (written && count > 0 && triangles > 0) {
        const int whole = ReadBack(ver, &VertexPool[firstVertex], vertexBytes);
        if (!(ReadBack(tri, &TrianglePool[firstTriangle], triangleBytes) && whole))
            return -1;
    }
    return count;
}
