// The character animation layer: which controller parameter each request sets, the death and dance
// variants, clip events reaching the enemy, and the eye blink's timing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/combat/animation_event_controller.h"
#include "game/combat/char_animator.h"
#include "game/combat/eye_blink.h"

namespace {

using game::AnimationType;

class CharAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine.Get<engine::Assets>().SetRoot(RECOIL_ASSETS);
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    // A character with the enemies' controller; the animator sits below the CharAnimator's object.
    game::CharAnimator* MakeCharacter() {
        engine::SceneObject* body = engine.CreateObject("Character");
        engine::SceneObject* pose = engine.CreateObject("Pose");
        pose->transform().SetParent(&body->transform());
        auto* anim = pose->AddComponent<engine::Animator>();
        anim->SetController(
            engine::Assets::Get().Load<const engine::AnimatorController>("Animations/Enemy/Enemy"));
        return body->AddComponent<game::CharAnimator>();
    }

    engine::Engine engine;
};

TEST_F(CharAnimatorTest, RequestsSetTheirParameterByKind) {
    game::CharAnimator* c = MakeCharacter();
    engine::Animator& a = *c->animator;
    EXPECT_EQ(c->animations.size(), 8u);
    EXPECT_EQ(c->currentAnimationType, AnimationType::Idle);

    // Not registered: nothing at all, not even the current type.
    c->SetAnimation(AnimationType::Jab);
    EXPECT_EQ(c->currentAnimationType, AnimationType::Idle);

    // A trigger after a trigger resets the earlier one; asking again for the current one does nothing.
    a.SetTrigger("Idle");
    c->SetAnimation(AnimationType::Run);
    EXPECT_FALSE(a.GetTrigger("Idle"));
    EXPECT_TRUE(a.GetTrigger("Running"));
    a.ResetTrigger("Running");
    c->SetAnimation(AnimationType::Run);
    EXPECT_FALSE(a.GetTrigger("Running")) << "the patrol's steady requests do not fire it again";

    // A state is written on every request, and a trigger after it leaves its bool alone.
    c->SetAnimation(AnimationType::Hook);
    EXPECT_TRUE(a.GetBool("Hook"));
    a.SetBool("Hook", false);
    c->SetAnimation(AnimationType::Hook);
    EXPECT_TRUE(a.GetBool("Hook"));
    c->SetAnimation(AnimationType::Run);
    EXPECT_TRUE(a.GetTrigger("Running")) << "Hook is a state: nothing stood in the way";
    EXPECT_TRUE(a.GetBool("Hook"));
    EXPECT_EQ(c->currentAnimationType, AnimationType::Run);

    c->SetAnimation(AnimationType::Injured);
    EXPECT_FALSE(a.GetTrigger("Running"));
    EXPECT_TRUE(a.GetTrigger("Injured"));

    // A non-interruptable current animation refuses requests.
    game::AnimationModel locked("Win", false, true, false);
    c->RegisterAnimation(AnimationType::Win, locked);
    c->SetAnimation(AnimationType::Win);
    c->SetAnimation(AnimationType::Idle);
    EXPECT_EQ(c->currentAnimationType, AnimationType::Win);
    c->SetAnimation(AnimationType::Idle, -1, true, true);
    EXPECT_EQ(c->currentAnimationType, AnimationType::Idle);
}

TEST_F(CharAnimatorTest, DeathAndDanceVariantsAreDrawnOncePerCharacterDeathFirst) {
    for (unsigned seed : {1u, 2u, 3u, 11u}) {
        engine::Random::Seed(seed);
        const int death = engine::Random::Range(1, 5);
        const int dance = engine::Random::Range(1, 5);
        engine::Random::Seed(seed);
        game::CharAnimator* c = MakeCharacter();
        EXPECT_EQ(c->animations.at(AnimationType::Death).animName(), "Death" + std::to_string(death));
        EXPECT_EQ(c->animations.at(AnimationType::Dance).animName(), "Dance" + std::to_string(dance));
        // Each variant is a trigger of the controller.
        EXPECT_TRUE(c->animator->HasParameter("Death" + std::to_string(death)));
        EXPECT_TRUE(c->animator->HasParameter("Dance" + std::to_string(dance)));
    }
}

TEST_F(CharAnimatorTest, TheAttackClipThrowsOncePerRequest) {
    game::CharAnimator* c = MakeCharacter();
    engine::SceneObject& pose = c->animator->object();
    auto* receiver = pose.AddComponent<game::AnimationEventController>();
    EXPECT_FALSE(receiver->isPlayer);
    receiver->FeetTouch(1);  // no footprints for enemies, and no enemy to shoot for: nothing happens
    receiver->Shoot();

    c->SetAnimation(AnimationType::Hook);
    engine.Run(30, 1.0f / 60);
    EXPECT_EQ(c->animator->currentStateName(), "Hook");
    engine.Run(60, 1.0f / 60);
    EXPECT_EQ(c->animator->currentStateName(), "Idle") << "the throw ends by itself";
    EXPECT_FALSE(c->animator->GetBool("Hook"));
}

TEST_F(CharAnimatorTest, EyesBlinkAfterOneSecondThenEveryWholeOneToFourSeconds) {
    engine::Random::Seed(9);
    engine::SceneObject* face = engine.CreateObject("Face");
    engine::SceneObject* eye1 = engine.CreateObject("Eye1");
    engine::SceneObject* eye2 = engine.CreateObject("Eye2");
    auto* blink = face->AddComponent<game::EyeBlink>();
    blink->eye1 = eye1;
    blink->eye2 = eye2;

    std::vector<double> starts;
    bool closed = false;
    const float step = 0.01f;
    for (int i = 0; i < 3000; ++i) {
        engine.Step(step);
        const bool nowClosed = eye1->transform().localScale().y < 0.999f;
        if (nowClosed && !closed) starts.push_back(engine.time().time);
        closed = nowClosed;
        EXPECT_FLOAT_EQ(eye2->transform().localScale().y, eye1->transform().localScale().y);
    }
    ASSERT_GE(starts.size(), 6u);
    EXPECT_NEAR(starts[0], 1.0, 0.03);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const double gap = starts[i] - starts[i - 1];
        EXPECT_NEAR(gap, std::round(gap), 0.03) << "whole seconds";
        EXPECT_GE(std::round(gap), 1);
        EXPECT_LE(std::round(gap), 4);
    }
}

}  // namespace
