/*
 * Makes an empty tree of named parents, reads the test ground's description and turns a model
 * number into car measurements, which are the three arguments the tests hand to
 * content::BuildTestGround. The builder fills the parents in place, so a test afterwards looks its
 * objects up through the same Skeleton. The tests hold a Runtime before they call Skeleton::Make.
 */
#pragma once
// Shared set-up of the test-ground tests: a headless runtime and the parents a Subject 2 scene
// gives the test-ground builder, built for one car model.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/subject2/HillItem.h"
#include "content/subject2/TestGround.h"
#include "content/subject2/TestGroundJson.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"

namespace groundtest {

using namespace engine;

inline content::TestGroundDesc LoadDesc() {
    content::TestGroundDesc desc;
    std::string error;
    const std::string path = Assets::Require(content::kTestGroundFile);
    // EXPECT rather than ASSERT, because a fatal check cannot stand in a function that returns a
    // value. After a failed load the caller still gets a description and the test runs on, already
    // marked as failed.
    EXPECT_TRUE(content::LoadTestGround(path, desc, error)) << error;
    return desc;
}

struct Skeleton {
    GameObject* root = nullptr;
    content::TestGroundParents parents;

    static Skeleton Make() {
        ConstructionBatch batch;
        Skeleton s;
        s.root = GameObject::Create("KeMuEr");
        Transform* r = s.root->transform();
        auto child = [](Transform* parent, const std::string& name) {
            return GameObject::Create(name, parent)->transform();
        };
        s.parents.world = child(r, "Course");
        Transform* exam = child(r, "examParent");
        Transform* teacher = child(r, "teacherParent");
        for (int k = 0; k < content::kTestGroundItemCount; ++k) {
            // Exam and teacher parents share the index k, so both arrays follow the order of
            // kTestGroundItemKeys.
            const std::string key(content::kTestGroundItemKeys[static_cast<size_t>(k)]);
            s.parents.exam[static_cast<size_t>(k)] = child(exam, "Exam_" + key);
            s.parents.teacher[static_cast<size_t>(k)] = child(teacher, "Teacher_" + key);
        }
        Transform* train = child(r, "trainParent");
        s.parents.trainLeft = child(train, "left");
        s.parents.trainRight = child(train, "right");
        Transform* pos = child(r, "ScenePos");
        s.parents.posesLeft = child(pos, "left_road");
        s.parents.posesRight = child(pos, "right_road");
        Transform* cams = child(r, "SceneCamera");
        s.parents.camerasLeft = child(cams, "parent_left");
        s.parents.camerasRight = child(cams, "parent_right");
        return s;
    }
};

// The model indexes the car table directly and must lie from 0 to kCarModelCount - 1.
inline content::GroundCar Car(int model) {
    return content::GroundCar::From(content::CarModels()[static_cast<size_t>(model)]);
}

}  // namespace groundtest
