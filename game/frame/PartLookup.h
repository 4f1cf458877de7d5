#pragma once
// Finding a panel's parts by child path, as the menu panels wire themselves. A missing part
// is logged once, as an error naming the owner and the path, and comes back null: the panel
// runs on without it.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace part_lookup {

inline engine::Transform* Find(const engine::Transform* root, std::string_view path,
                               std::string_view owner) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (!t) engine::Log::Error("{0}: no child {1}", owner, path);
    return t;
}

template <typename T>
T* Find(const engine::Transform* root, std::string_view path, std::string_view owner) {
    engine::Transform* t = Find(root, path, owner);
    if (!t) return nullptr;
    T* c = t->gameObject()->GetComponent<T>();
    if (!c) engine::Log::Error("{0}: child {1} lacks the component looked for", owner, path);
    return c;
}

}  // namespace part_lookup
