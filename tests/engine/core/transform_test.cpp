#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vec3 euler;
        Vec3 input;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw turns forward to the right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch turns forward down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll turns right to up
        // z first then x: right -> up (z=90) -> forward... x=90 maps up to forward
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // z, x, then y: the forward result of the previous case turned right by y=90
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        ExpectNear(EulerToQuat(c.euler) * c.input, c.expected);
    }
}

TEST(TransformTest, EulerRoundTrip) {
    const Vec3 samples[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 135, 300}};
    for (Vec3 e : samples) {
        Quat q = EulerToQuat(e);
        Quat back = EulerToQuat(QuatToEuler(q));
        EXPECT_LT(AngleBetween(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTest, WorldPoseUnderRotatedAndScaledParent) {
    Engine engine;
    auto* parent = engine.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = engine.CreateObject("child", parent);
    child->transform().SetLocalPosition({0, 0, 1});
    // Local forward of 1 scaled by 2 then turned to +x.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    // Moving the parent moves the child and changes its stamp.
    auto stamp = child->transform().changeStamp();
    parent->transform().SetPosition({0, 5, 0});
    ExpectNear(child->transform().position(), {2, 5, 0});
    EXPECT_GT(child->transform().changeStamp(), stamp);
    // World setter on the child goes through the parent's inverse.
    child->transform().SetPosition({0, 5, 4});
    ExpectNear(child->transform().localPosition(), {-2, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint({0, 5, 4}), {-2, 0, 0});
}

// The world rotation and the inverse of the world matrix are kept between changes: they must follow
// every change above the object as well as its own, reparenting included.
TEST(TransformTest, KeptWorldValuesFollowChangesAnywhereAbove) {
    Engine engine;
    SceneObject* root = engine.CreateObject("root");
    SceneObject* mid = engine.CreateObject("mid", root);
    SceneObject* leaf = engine.CreateObject("leaf", mid);
    mid->transform().SetLocalPosition({1, 0, 0});
    const Vec3 world(3, 4, 5);
    ExpectNear(leaf->transform().InverseTransformPoint(world), {2, 4, 5});
    auto check = [&] {
        const Mat4 fresh = glm::inverse(leaf->transform().localToWorld());
        ExpectNear(leaf->transform().InverseTransformPoint(world), Vec3(fresh * Vec4(world, 1)));
        Quat walked = leaf->transform().localRotation();
        for (Transform* p = leaf->transform().parent(); p; p = p->parent())
            walked = p->localRotation() * walked;
        const Quat kept = leaf->transform().rotation();
        EXPECT_EQ(kept.w, walked.w);
        EXPECT_EQ(kept.x, walked.x);
        EXPECT_EQ(kept.y, walked.y);
        EXPECT_EQ(kept.z, walked.z);
    };
    check();
    mid->transform().SetLocalEulerAngles({0, 0, 30});
    check();
    root->transform().SetLocalEulerAngles({0, 90, 0});
    check();
    root->transform().SetLocalScale({2, 2, 2});
    check();
    leaf->transform().SetLocalPosition({0, 1, 0});
    check();
    leaf->transform().SetParent(&root->transform());
    check();
    leaf->transform().SetParent(&mid->transform(), false);
    root->transform().SetLocalEulerAngles({10, 0, 0});
    check();
    leaf->transform().SetParent(nullptr);
    check();
    // Placing a child under a parent reads the parent's inverse.
    SceneObject* other = engine.CreateObject("other", mid);
    root->transform().SetLocalPosition({0, -7, 0});
    other->transform().SetPosition(world);
    ExpectNear(other->transform().position(), world);
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    Engine engine;
    auto* a = engine.CreateObject("a");
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetEulerAngles({0, 0, 45});
    auto* b = engine.CreateObject("b");
    b->transform().SetPosition({5, 0, 0});
    b->transform().SetEulerAngles({0, 90, 0});

    a->transform().SetParent(&b->transform(), true);
    ExpectNear(a->transform().position(), {1, 2, 3});
    EXPECT_LT(AngleBetween(a->transform().rotation(), EulerToQuat({0, 0, 45})), 0.01f);

    auto* c = engine.CreateObject("c");
    c->transform().SetLocalPosition({1, 0, 0});
    c->transform().SetParent(&b->transform(), false);
    ExpectNear(c->transform().localPosition(), {1, 0, 0});
    ExpectNear(c->transform().position(), {5, 0, -1});

    // No cycles.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST(TransformTest, SiblingOrderAndFindByPathAndName) {
    Engine engine;
    auto* root = engine.CreateObject("Canvas");
    auto* safe = engine.CreateObject("SafeArea", root);
    auto* first = engine.CreateObject("First", safe);
    auto* deep = engine.CreateObject("Target", first);
    auto* second = engine.CreateObject("Target", safe);
    engine.CreateObject("LevelsSection", safe);

    EXPECT_EQ(root->Find("SafeArea/LevelsSection")->name(), "LevelsSection");
    EXPECT_EQ(root->Find("SafeArea/Missing"), nullptr);
    // Depth first: the grandchild under the first child wins over the later sibling.
    EXPECT_EQ(root->FindDescendant("Target"), deep);
    EXPECT_EQ(root->FindDescendant("Canvas"), nullptr);

    second->transform().SetSiblingIndex(-5);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(root->FindDescendant("Target"), second);
    second->transform().SetSiblingIndex(99);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 2);
    (void)first;
}

TEST(TransformTest, LookAtAndRotateAround) {
    Engine engine;
    auto* o = engine.CreateObject("o");
    o->transform().LookAt({0, 0, -5});
    ExpectNear(o->transform().forward(), {0, 0, -1});
    o->transform().SetPosition({1, 0, 0});
    o->transform().RotateAround({0, 0, 0}, {0, 0, 1}, 90);
    ExpectNear(o->transform().position(), {0, 1, 0});
}

}  // namespace
