// The Subject 3 road course drawn on a real GL context (run under xvfb-run; skipped without a
// display): its junctions, the school zone with its crosswalk, the bus bay, the U-turn
// junction and the pull-over stretch from above, and the approach to the first junction as a
// driver sees it, written as PNG files to $DRIVESIM_ARTIFACTS for a person to look at.

#include <memory>

#include "PictureKit.h"
#include "content/course/KeSanCourse.h"

using namespace engine;

TEST_F(RenderGl, RoadCourseFromAboveAndFromTheDriversSeat) {
    content::KeSanCourse course = content::BuildKeSanCourse(nullptr, {});
    ASSERT_TRUE(course.built);
    picture::Sun();
    struct View {
        const char* name;
        Vector3 centre;
        float size, heading;
    };
    const View views[] = {
        {"kesan-j1", {0, 0, 0}, 32, 0},        {"kesan-j2", {0, 0, 250}, 32, 0},
        {"kesan-j3", {0, 0, 800}, 32, 0},      {"kesan-school-zebra", {0, 0, 380}, 40, 0},
        {"kesan-bus-bay", {4, 0, 525}, 30, 0}, {"kesan-pull-over", {-185, 0, 0}, 24, 270},
    };
    for (const View& v : views) {
        auto target = std::make_shared<RenderTexture>(1280, 800, 24);
        Camera* cam = picture::Above(v.centre, v.size, v.heading, target);
        rt_->Step();
        picture::Save(*target, v.name);
        EXPECT_GE(picture::Colours(*target), 4u) << v.name;
        Destroy(cam->gameObject());
        rt_->Step();
    }
    // A driver's eye in the eastbound centre lane, 70 m before the first junction.
    auto target = std::make_shared<RenderTexture>(1280, 720, 24);
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPositionAndRotation({-80, 1.3f, -5.25f}, Quaternion::Euler(4, 90, 0));
    Camera* cam = eye->AddComponent<Camera>();
    cam->SetTargetTexture(target);
    cam->SetBackgroundColor(Color{0.62f, 0.78f, 0.95f, 1});
    rt_->Step();
    picture::Save(*target, "kesan-driver-j1");
    EXPECT_GE(picture::Colours(*target), 4u);
}
