#pragma once
// Templates: named builder functions that Instantiate turns into object trees.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

class Template {
  public:
    using Builder = std::function<GameObject*()>;
    Template() = default;
    Template(std::string name, Builder builder)
        : data_(std::make_shared<Data>(Data{std::move(name), std::move(builder)})) {}

    bool valid() const { return data_ && data_->builder; }
    explicit operator bool() const { return valid(); }
    const std::string& name() const;
    // Builds the tree without waking it (callers use Instantiate).
    GameObject* Build() const;

  private:
    struct Data {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<Data> data_;
};

class TemplateRegistry {
  public:
    void Register(const std::string& name, Template::Builder builder);
    // An invalid template when the name is unknown.
    Template Find(std::string_view name) const;
    bool Has(std::string_view name) const;

  private:
    std::unordered_map<std::string, Template> templates_;
};

// Builds the template under `parent` and returns with Awake/OnEnable of the new objects done
// (unless a construction batch is open, in which case they wake with the batch).
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine
