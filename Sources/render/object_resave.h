// The authoring re-save of 3D objects (object_resave.cpp): an object
// exported with one vertex per triangle corner is rewritten with shared
// vertices.  CargaObjeto runs it while ObjectLoadMode holds
// OBJECT_LOAD_AUTHORING, for an object whose .inf is the 8 bytes of one not
// yet processed.
#pragma once

#include "render/object_files.h"

enum { RESAVE_SCRATCH_RECORDS = 15000 };

// The de-duplication's records: positions and texture coordinates, each
// kind from record 0 on; -1000 where nothing was put.
extern ObjectVertex ResaveScratch[RESAVE_SCRATCH_RECORDS];
// Coordinates that the last re-save's weld moved onto another vertex's.
extern int WeldCount;

// The object of `vertices` vertices from pool record `firstVertex` and
// `triangles` triangles from `firstTriangle` (corners counted from the
// object's first vertex) is de-duplicated, welded (coordinates within 8.0
// of another vertex's take its value) and de-duplicated again; its .ver,
// .tri and a 12-byte .inf are written under AssetFolder and the first two
// read back.  The new vertex count (the old one when the object has more
// vertices than the scratch table holds), or -1 when a file of another size
// came back over the pools.
int AuthoringResave(const char* fileName, int firstVertex, int vertices, int firstTriangle, int triangles);
