#pragma once
// The one mesh layout of every ribbon drawn on the ground (the guide lines, the track
// recorder): 2 × count points in two rows, row 0 first, joined by two triangles per step and
// textured with u across the ribbon (0 for row 0, 1 for row 1) and v along it (index / count).
// It knows nothing of where the points come from.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class RibbonMesh {
  public:
    // Puts the ribbon `points` (2 × count) into `mesh`; `triangles` and `uv` are scratch
    // buffers kept by the caller so that a rebuild does not allocate. Any other point count
    // leaves the mesh empty.
    static void Draw(engine::Mesh& mesh, std::span<const engine::Vector3> points, int count,
                     std::vector<int>& triangles, std::vector<engine::Vector2>& uv);
    // A ribbon object at the world origin (its points are world points) with an empty mesh
    // of its own and a renderer using `material` (none: the renderer's default).
    static engine::GameObject* CreateObject(const char* name,
                                            const std::shared_ptr<engine::Material>& material,
                                            bool active);
    // The mesh of an object made by CreateObject; null for anything else.
    static engine::Mesh* MeshOf(const engine::GameObject* object);
};
