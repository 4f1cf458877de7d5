/*
 * Builds object trees from named builder functions. Copies of a template share their data by
 * pointer, so one taken from the registry keeps its builder even after another is registered under
 * the same name. Both Instantiate overloads go through one helper, which builds, parents and
 * places the tree inside a batch, before its objects wake.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

const std::string& Template::name() const {
    // Static, so the returned reference stays valid for an empty template.
    static const std::string empty;
    return data_ ? data_->name : empty;
}

GameObject* Template::Build() const {
    if (!valid()) return nullptr;
    return data_->builder();
}

void TemplateRegistry::Register(const std::string& name, Template::Builder builder) {
    templates_[name] = Template(name, std::move(builder));
}

Template TemplateRegistry::Find(std::string_view name) const {
    auto it = templates_.find(std::string(name));
    return it == templates_.end() ? Template() : it->second;
}

bool TemplateRegistry::Has(std::string_view name) const {
    return templates_.count(std::string(name)) > 0;
}

namespace {
GameObject* Build(const Template& t, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    if (!t.valid()) {
        Log::Error("Instantiate: the template is empty");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    rt.BeginBatch();
    GameObject* root = t.Build();
    if (root) {
        if (parent) root->transform()->SetParent(parent, false);
        // Position and rotation come as a pair, both set or both null, so one test covers them.
        // Placement follows parenting and so applies to the attached tree.
        if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
    }
    rt.EndBatch();
    return root;
}
}  // namespace

GameObject* Instantiate(const Template& t, Transform* parent) {
    return Build(t, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Build(t, parent, &position, &rotation);
}

}  // namespace engine
