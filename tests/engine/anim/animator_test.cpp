// Animator: parameters, transitions, playing from a normalised time, events by name, and a clip that
// moves a child over time in a headless scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Receives clip events, like a character's event receiver.
struct StepReceiver : Component {
    std::vector<int> feet;
    int shots = 0;
    void FeetTouch(int foot) { feet.push_back(foot); }
    void Shoot() { ++shots; }
};

// A second receiver on the same object: every component with the method hears the event.
struct ShotCounter : Component {
    int shots = 0;
    void Shoot() { ++shots; }
};

// Jumps to another state from inside an event.
struct StateJumper : Component {
    void Jump() { GetComponent<Animator>()->Play("Idle"); }
};

}  // namespace

RECOIL_METHOD(StepReceiver, FeetTouch);
RECOIL_METHOD(StepReceiver, Shoot);
RECOIL_METHOD(ShotCounter, Shoot);
RECOIL_METHOD(StateJumper, Jump);

namespace {

// An enemy-like controller: triggers for one-shots and moves, a bool for a lasting state, an int.
const char* kCharacter = R"({
  "kind": "animcontroller",
  "parameters": [
    {"name": "Running", "type": "trigger"},
    {"name": "Idle", "type": "trigger"},
    {"name": "Injured", "type": "trigger"},
    {"name": "Hook", "type": "bool"},
    {"name": "Level", "type": "int", "default": 0}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true}},
    {"name": "Run", "clip": {"length": 0.5, "loop": true}},
    {"name": "Hook", "clip": {"length": 1, "loop": true}},
    {"name": "Injured", "clip": {"length": 0.4}},
    {"name": "Dance", "clip": {"length": 1}}
  ],
  "transitions": [
    {"from": "any", "to": "Injured", "conditions": [{"parameter": "Injured"}]},
    {"from": "any", "to": "Hook", "conditions": [{"parameter": "Hook", "mode": "if"}]},
    {"from": "Injured", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Idle"}]},
    {"from": "Hook", "to": "Idle", "conditions": [{"parameter": "Hook", "mode": "ifNot"}]},
    {"from": "Idle", "to": "Dance", "conditions": [{"parameter": "Level", "mode": "greater", "value": 1}]}
  ]
})";

// A walk cycle with foot events (1 = left) and a shot, looping once a second.
const char* kWalk = R"({
  "parameters": [],
  "states": [
    {"name": "Walk", "clip": {"length": 1, "loop": true, "events": [
      {"time": 0.25, "method": "FeetTouch", "int": 1},
      {"time": 0.5, "method": "Shoot"},
      {"time": 0.75, "method": "FeetTouch", "int": 2}
    ]}},
    {"name": "Idle", "clip": {"length": 1, "loop": true}},
    {"name": "Jumpy", "clip": {"length": 1, "events": [
      {"time": 0.1, "method": "Jump"},
      {"time": 0.2, "method": "Shoot"}
    ]}}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }

    Animator* MakeAnimator(const char* json, const char* name = "Enemy") {
        auto controller = AnimatorController::Parse(json, "test");
        SceneObject* obj = engine.CreateObject(name);
        auto* a = obj->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }

    Engine engine;
};

TEST_F(AnimatorTest, TriggersStaySetUntilATransitionConsumesThem) {
    Animator* a = MakeAnimator(kCharacter);
    EXPECT_EQ(a->currentStateName(), "Idle");

    // Hook is a lasting state; Running has no way out of it, so the trigger waits.
    a->SetBool("Hook", true);
    a->SetTrigger("Running");
    engine.Run(3, 0.1f);
    EXPECT_EQ(a->currentStateName(), "Hook");
    EXPECT_TRUE(a->GetTrigger("Running"));
    // The any-state transition to Hook does not restart Hook while its bool stays on.
    EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-4f);

    a->SetBool("Hook", false);
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Idle");
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Run");
    EXPECT_FALSE(a->GetTrigger("Running")) << "the transition consumes its trigger";

    // A trigger reset before any transition takes it does nothing.
    a->SetTrigger("Idle");
    a->ResetTrigger("Idle");
    engine.Run(2, 0.1f);
    EXPECT_EQ(a->currentStateName(), "Run");
}

TEST_F(AnimatorTest, ExitTimeAndIntConditions) {
    Animator* a = MakeAnimator(kCharacter);
    a->SetTrigger("Injured");
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Injured");
    engine.Run(3, 0.1f);  // 0.3 of 0.4 s
    EXPECT_EQ(a->currentStateName(), "Injured");
    EXPECT_NEAR(a->normalizedTime(), 0.75f, 1e-4f);
    engine.Step(0.11f);  // past the end: back to Idle
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FALSE(a->GetTrigger("Injured"));

    a->SetInteger("Level", 1);
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->SetInteger("Level", 2);
    EXPECT_EQ(a->GetInteger("Level"), 2);
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Dance");
}

TEST_F(AnimatorTest, UnknownNamesAndWrongTypesWarnAndChangeNothing) {
    Animator* a = MakeAnimator(kCharacter);
    Log::Clear();
    a->SetTrigger("Hook");  // a bool
    a->SetBool("Jump", true);
    a->Play("Fly", 0.5f);
    EXPECT_FALSE(a->GetBool("Hook"));
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(Log::Contains("parameter \"Hook\" is a bool, not a trigger"));
    EXPECT_TRUE(Log::Contains("no parameter \"Jump\""));
    EXPECT_TRUE(Log::Contains("no state \"Fly\""));

    // Once per name: a patrol asking every step does not flood the log.
    Log::Clear();
    for (int i = 0; i < 5; ++i) a->SetBool("Jump", true);
    EXPECT_FALSE(Log::Contains("Jump"));
}

TEST_F(AnimatorTest, PlayStartsAStateAtANormalisedTime) {
    Animator* a = MakeAnimator(kCharacter);
    a->Play("Run", 0.5f);
    EXPECT_EQ(a->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    engine.Step(0.1f);  // 0.1 s of a 0.5 s clip
    EXPECT_NEAR(a->normalizedTime(), 0.7f, 1e-4f);

    // Restarting the current state at a phase, as enemies and coins do so they do not move in step.
    a->Play(a->currentStateName(), 0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);

    a->speed = 2;
    engine.Step(0.1f);
    EXPECT_NEAR(a->normalizedTime(), 0.65f, 1e-4f);
    engine.SetTimeScale(0);  // animators run on game time
    engine.Step(0.1f);
    EXPECT_NEAR(a->normalizedTime(), 0.65f, 1e-4f);
}

TEST_F(AnimatorTest, EventsCallMethodsByNameWithTheirInteger) {
    Animator* a = MakeAnimator(kWalk);
    auto* steps = a->object().AddComponent<StepReceiver>();
    auto* counter = a->object().AddComponent<ShotCounter>();
    engine.Run(20, 0.1f);  // two cycles
    EXPECT_EQ(steps->feet, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(steps->shots, 2);
    EXPECT_EQ(counter->shots, 2);

    // One long step fires every event it crosses, in order.
    steps->feet.clear();
    engine.Step(1.5f);  // 2.0 -> 3.5
    EXPECT_EQ(steps->feet, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(steps->shots, 4);

    // An event exactly at the start of a Play fires on the next step.
    steps->feet.clear();
    a->Play("Walk", 0.25f);
    engine.Step(0.01f);
    EXPECT_EQ(steps->feet, (std::vector<int>{1}));
}

TEST_F(AnimatorTest, EventsWithoutReceiverWarnOnceAndLateReceiversHearTheNextOne) {
    Animator* a = MakeAnimator(kWalk);
    Log::Clear();
    engine.Run(20, 0.1f);
    EXPECT_TRUE(Log::Contains("no component handles the animation event \"FeetTouch\""));

    // A receiver added at run time (an enemy arming itself) hears the following events.
    auto* steps = a->object().AddComponent<StepReceiver>();
    engine.Run(5, 0.1f);  // 2.0 -> 2.5: the left foot only
    EXPECT_EQ(steps->feet, (std::vector<int>{1}));
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateStopsTheRestOfTheStep) {
    Animator* a = MakeAnimator(kWalk);
    a->object().AddComponent<StateJumper>();
    auto* steps = a->object().AddComponent<StepReceiver>();
    a->Play("Jumpy");
    engine.Step(0.5f);  // crosses Jump (0.1) and Shoot (0.2); Jump leaves the state
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(steps->shots, 0);
}

TEST_F(AnimatorTest, DisabledOrDestroyedAnimatorsStopAndLeaveTheService) {
    Animator* a = MakeAnimator(kWalk);
    auto* steps = a->object().AddComponent<StepReceiver>();
    EXPECT_EQ(Animation::Get().count(), 1u);
    a->SetEnabled(false);
    engine.Run(10, 0.1f);
    EXPECT_TRUE(steps->feet.empty());
    EXPECT_EQ(Animation::Get().count(), 0u);
    a->SetEnabled(true);
    Destroy(&a->object());
    engine.Run(3, 0.1f);
    EXPECT_EQ(Animation::Get().count(), 0u);
}

// End to end: a coin's clip spins and lifts a child of the animator's object as frames pass.
TEST_F(AnimatorTest, ClipMovesAChildOverTimeInAHeadlessScene) {
    const char* coin = R"({
      "parameters": [],
      "defaultState": "CoinAnimation",
      "states": [{"name": "CoinAnimation", "clip": {
        "length": 1, "loop": true,
        "tracks": [
          {"path": "Body/Mesh", "property": "position",
           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
          {"path": "Body/Mesh", "property": "rotation",
           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]},
          {"path": "Body", "property": "scale", "interpolation": "smooth",
           "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}
        ]}}]
    })";
    Animator* a = MakeAnimator(coin, "Coin");
    SceneObject* body = engine.CreateObject("Body", &a->object());
    SceneObject* mesh = engine.CreateObject("Mesh", body);
    a->object().transform().SetPosition({5, 0, 0});
    // Paths resolve when a state starts; the children came after the animator, so start again.
    a->Play("CoinAnimation", 0);

    engine.Step(0.25f);
    EXPECT_NEAR(mesh->transform().localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(mesh->transform().position().x, 5.0f, 1e-4f) << "local pose: the parent's place is kept";
    EXPECT_NEAR(mesh->transform().localEulerAngles().y, 90.0f, 1e-2f);
    // Smooth keys ease in: 0.25 -> 0.15625 of the way.
    EXPECT_NEAR(body->transform().localScale().x, 1.0f + 2.0f * 0.15625f, 1e-4f);

    engine.Step(0.5f);
    EXPECT_NEAR(mesh->transform().localPosition().y, 1.5f, 1e-4f);
    EXPECT_NEAR(mesh->transform().localEulerAngles().y, 270.0f, 1e-2f);

    engine.Step(0.5f);  // looped: 1.25 s is 0.25 s into the second turn
    EXPECT_NEAR(mesh->transform().localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(a->normalizedTime(), 1.25f, 1e-4f);

    // A destroyed child is skipped, not touched.
    Destroy(mesh);
    engine.Run(3, 0.1f);
    EXPECT_EQ(engine.FindByName("Mesh"), nullptr);
}

}  // namespace

TEST_F(AnimatorTest, AStateThatResetsItsBoolPlaysOncePerRequest) {
    // An attack entered on a bool: without the reset it would start again each time it ends.
    const char* attack = R"({
      "parameters": [{"name": "Hook", "type": "bool"}, {"name": "Level", "type": "int", "default": 3}],
      "states": [
        {"name": "Idle", "clip": {"length": 1, "loop": true}},
        {"name": "Hook", "resetOnEnter": ["Hook", "Level"],
         "clip": {"length": 0.5, "events": [{"time": 0.2, "method": "Shoot"}]}}
      ],
      "transitions": [
        {"from": "any", "to": "Hook", "conditions": [{"parameter": "Hook"}]},
        {"from": "Hook", "to": "Idle", "exitTime": 1}
      ]
    })";
    Animator* a = MakeAnimator(attack);
    auto* shots = a->object().AddComponent<StepReceiver>();
    a->SetInteger("Level", 7);
    a->SetBool("Hook", true);
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Hook");
    EXPECT_FALSE(a->GetBool("Hook"));
    EXPECT_EQ(a->GetInteger("Level"), 3) << "back to its default";
    engine.Run(20, 0.1f);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(shots->shots, 1);

    a->SetBool("Hook", true);  // the next request plays it again
    engine.Run(10, 0.1f);
    EXPECT_EQ(shots->shots, 2);

    EXPECT_THROW(AnimatorController::Parse(R"({"states": [{"name": "A", "resetOnEnter": ["Nope"]}]})", "t"),
                 AnimFormatError);
}
