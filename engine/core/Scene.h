#pragma once
// A loaded scene: its name, build index and root objects in order.

#include <string>
#include <vector>

namespace engine {

class Transform;

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool persistent = false;  // the scene of objects kept across loads
    int handle = 0;
    std::vector<Transform*> roots;

    bool IsValid() const { return handle != 0; }
    int rootCount() const { return static_cast<int>(roots.size()); }
};

}  // namespace engine
