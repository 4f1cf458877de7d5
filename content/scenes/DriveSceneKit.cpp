/*
 * Holds the building steps that drive scenes share: a light, plain coloured materials, the list of
 * car templates, the top camera and parents with named children. The functions keep no state of
 * their own; only the template list depends on the runtime, whose registry it fills when needed.
 */
#include "content/scenes/DriveSceneKit.h"

#include "content/vehicle/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace content {

namespace {
// The top-down picture frames about 40 m of road around the car from 20 m up.
constexpr float kTopFieldOfView = 60;
}  // namespace

void AddSun() {
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
}

std::shared_ptr<Material> Paint(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

std::vector<Template> CarTemplateList() {
    TemplateRegistry& templates = Runtime::Current().templates();
    // The default model's name stands for the whole set: if it is registered, the others are taken
    // to be there too and nothing is registered again.
    if (!templates.Has(CarTemplateName(kDefaultCarModel))) RegisterCarTemplates(templates);
    std::vector<Template> list;
    // The loop runs in model order, so a car number is also the index of its template in the list.
    for (int i = 0; i < kCarModelCount; ++i)
        list.push_back(templates.Find(CarTemplateName(i)));
    return list;
}

Camera* BuildTopCamera(Transform* parent) {
    GameObject* go = GameObject::Create("cameraTop_Exam", parent);
    auto* camera = go->AddComponent<Camera>();
    camera->SetFieldOfView(kTopFieldOfView);
    camera->SetBackgroundColor(Color::FromBytes(0x8C, 0xB4, 0xD8));
    go->SetActive(false);
    return camera;
}

Transform* ItemParent(const std::string& name, const std::vector<std::string>& children) {
    Transform* parent = GameObject::Create(name)->transform();
    for (const std::string& child : children)
        GameObject::Create(child, parent);
    return parent;
}

}  // namespace content
