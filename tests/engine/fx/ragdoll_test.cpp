// The humanoid ragdoll template: dead it falls and settles on a floor; active it holds its pose.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/fx/joint.h"
#include "engine/fx/ragdoll.h"
#include "engine/physics/shape_colliders.h"
#include "tests/engine/fx/fx_fixture.h"

namespace fx_test {
namespace {

class RagdollTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        // The root has to be set before Spawn loads the template by its relative path.
        engine.Get<Assets>().SetRoot(RECOIL_ASSETS);
    }
    Ragdoll* Spawn(Vec3 at) {
        SceneObject* man = Instantiate(Assets::Get().LoadTemplate("Prefabs/Enemy/RagdollHumanoid"));
        man->transform().SetPosition(at);
        auto* r = man->GetComponent<Ragdoll>();
        // The fatal ASSERT macros only compile in functions returning void, so this helper records
        // a failure and still returns the pointer.
        EXPECT_NE(r, nullptr);
        return r;
    }
    // Bone positions and rotations relative to the ragdoll's object.
    struct Pose {
        // Entry i of both lists belongs to bones()[i], so two poses can be compared only while the
        // ragdoll keeps the same bones in the same order.
        std::vector<Vec3> pos;
        std::vector<Quat> rot;
    };
    static Pose PoseOf(const Ragdoll& r) {
        Pose p;
        for (const Ref<Body>& b : r.bones()) {
            // Measured in the object's frame, a pose stays the same when object and bones move
            // together and changes when the bones move on their own.
            p.pos.push_back(r.transform().InverseTransformPoint(b->transform().position()));
            p.rot.push_back(glm::inverse(r.transform().rotation()) * b->transform().rotation());
        }
        return p;
    }
};

TEST_F(RagdollTest, TheTemplateIsElevenBonesTiedByJoints) {
    Ragdoll* r = Spawn({0, 0, 0});
    Steps(1);
    ASSERT_EQ(r->bones().size(), 11u);
    EXPECT_EQ(r->object().GetChild(0)->name(), "Hip");
    int formed = 0;
    for (Joint* j : r->GetComponentsInChildren<Joint>()) formed += j->formed() ? 1 : 0;
    // One joint fewer than there are bones: each bone but the root of the tree is tied to a
    // parent.
    EXPECT_EQ(formed, 10);
    for (const char* name : {"Hip", "Spine", "Head", "UpperArmL", "ForearmR", "ThighL", "ShinR"})
        EXPECT_NE(r->FindBone(name), nullptr) << name;
}

TEST_F(RagdollTest, ActiveHoldsItsPoseUnderGravityAtFullPinAndFallsWithout) {
    struct Case {
        float pin, muscle;
        bool holds;
    };
    // The two extremes: full weights must hold the pose, and zero weights must leave the bones to
    // gravity.
    for (const Case c : {Case{1, 1, true}, Case{0, 0, false}}) {
        Ragdoll* r = Spawn({0, 10, 0});
        Steps(1);
        // The reference pose is taken before the switch to Active, so any sag that follows counts
        // as movement.
        const Pose rest = PoseOf(*r);
        r->SetMode(RagdollMode::Active);
        r->SetPinWeight(c.pin);
        r->SetMuscleWeight(c.muscle);
        Steps(100);
        const Pose now = PoseOf(*r);
        float worstMove = 0, worstTurn = 0;
        for (std::size_t i = 0; i < rest.pos.size(); ++i) {
            worstMove = std::max(worstMove, glm::length(now.pos[i] - rest.pos[i]));
            worstTurn = std::max(worstTurn, AngleBetween(now.rot[i], rest.rot[i]));
        }
        if (c.holds) {
            EXPECT_LT(worstMove, 0.01f);
            EXPECT_LT(worstTurn, 1.0f);
            EXPECT_LT(glm::length(r->FindBone("Hip")->velocity()), 0.01f);
        } else {
            // Free fall over that time is about 0.5 * 9.81 * 2² = 19.6 m, far beyond the limit.
            // There is no floor in this test to stop it.
            EXPECT_GT(worstMove, 5.0f);  // two seconds of free fall
        }
        // Clears the spot, as the next case spawns its ragdoll at the same place.
        engine.Destroy(&r->object());
        Steps(1);
    }
}

TEST_F(RagdollTest, PushesMoveBonesWhileActiveAndThePoseBringsThemBack) {
    Ragdoll* r = Spawn({0, 10, 0});
    r->SetMode(RagdollMode::Active);
    r->SetPinWeight(0.75f);
    r->SetMuscleWeight(0.75f);
    Steps(10);
    Body* spine = r->FindBone("Spine");
    const Vec3 before = spine->transform().position();
    // A change of velocity acts the same whatever the bone's mass.
    spine->AddVelocityChange({4, 0, 0});
    float farthest = 0;
    for (int i = 0; i < 15; ++i) {
        Steps(1);
        // The peak is sampled after every step because the spine may already be on its way back
        // when the loop ends.
        farthest = std::max(farthest, spine->transform().position().x - before.x);
    }
    EXPECT_GT(farthest, 0.02f);
    Steps(100);
    EXPECT_LT(glm::length(spine->transform().position() - before), 0.005f);
}

TEST_F(RagdollTest, DeadFallsAndComesToRestOnTheFloor) {
    SceneObject* floor = Make("Floor", {0, -0.5f, 0});
    // The box is 1 thick and centred at -0.5, so the floor's surface is at y = 0, the level the
    // heights below are compared with.
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    Ragdoll* r = Spawn({0, 1, 0});
    r->SetMode(RagdollMode::Active);
    Steps(5);
    const float headStart = r->FindBone("Head")->transform().position().y;
    // Death comes after a few steps in Active mode, so the test covers the change from holding a
    // pose to going limp.
    r->SetState(RagdollState::Dead);
    EXPECT_TRUE(r->isDead());
    r->FindBone("Spine")->AddVelocityChange({2, 0, 0});  // pushes work on the dead too
    // Eight seconds at 0.02 s a step, time to fall and settle.
    Steps(400);
    float fastest = 0, highest = -1e9f, lowest = 1e9f;
    for (const Ref<Body>& b : r->bones()) {
        fastest = std::max(fastest, glm::length(b->velocity()));
        // A bone's own position can be at its joint, as the forearm's is at the elbow, so the
        // centre of mass tells better how high the bone lies.
        highest = std::max(highest, b->worldCenterOfMass().y);
        lowest = std::min(lowest, b->worldCenterOfMass().y);
    }
    EXPECT_LT(fastest, 0.05f);
    EXPECT_LT(highest, 0.6f);  // lying down: nothing stands
    EXPECT_GT(lowest, 0.0f);   // on the floor, not through it
    EXPECT_LT(r->FindBone("Head")->transform().position().y, headStart - 1.0f);
    // The joints held: the head is still next to the spine.
    const float neck = glm::length(r->FindBone("Head")->transform().position() -
                                   r->FindBone("Spine")->transform().position());
    EXPECT_NEAR(neck, 0.5f, 0.08f);
}

TEST_F(RagdollTest, AJointLeavesWithItsBoneAndFormsAgainWhenItReturns) {
    Ragdoll* r = Spawn({0, 10, 0});
    r->SetMode(RagdollMode::Active);
    Steps(2);
    SceneObject& forearm = r->FindBone("ForearmL")->object();
    Joint* elbow = forearm.GetComponent<Joint>();
    ASSERT_TRUE(elbow->formed());
    forearm.SetActive(false);
    // Checked with no step in between: the joint must be gone as soon as its object is inactive.
    EXPECT_FALSE(elbow->formed());
    Steps(5);
    forearm.SetActive(true);
    // One second for the joint to form again and for the arm to settle back into place.
    Steps(50);
    EXPECT_TRUE(elbow->formed());
    // Still hanging from the upper arm at the elbow.
    const Vec3 elbowPoint = r->FindBone("UpperArmL")->transform().TransformPoint({0, -0.32f, 0});
    EXPECT_LT(glm::length(forearm.transform().position() - elbowPoint), 0.01f);
    engine.Destroy(&r->FindBone("UpperArmL")->object());  // takes the forearm along
    Steps(5);
    EXPECT_EQ(r->FindBone("ForearmL"), nullptr);
}

TEST_F(RagdollTest, KinematicModeFollowsItsObject) {
    Ragdoll* r = Spawn({0, 10, 0});
    Steps(1);
    // No mode is set in this test: kinematic is how the template starts.
    const Pose rest = PoseOf(*r);
    r->transform().SetPosition({3, 10, 0});
    Steps(20);
    const Pose now = PoseOf(*r);
    // The object moved 3 along x, so an unchanged relative pose means that every bone moved the
    // same way.
    for (std::size_t i = 0; i < rest.pos.size(); ++i) EXPECT_LT(glm::length(now.pos[i] - rest.pos[i]), 1e-4f);
    EXPECT_TRUE(r->bones()[0]->isKinematic);
}

}  // namespace
}  // namespace fx_test
