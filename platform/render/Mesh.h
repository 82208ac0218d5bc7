// A mesh record: vertex positions with their normals and texture coordinates, and triangles as triples of
// vertex indices. Nothing here draws meshes; code that builds geometry hands these records around.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    /// One per vertex, of unit length.
    std::vector<Vector3> normals;
    /// One per vertex, each in 0..1.
    std::vector<Vector2> uv;
    /// Three vertex indices per triangle; a triangle's front face is the side that
    /// Cross(b - a, c - a) points to.
    std::vector<int> triangles;
};
