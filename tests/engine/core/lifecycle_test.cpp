/*
 * Steps an Engine by hand and checks which component callbacks run, in what order and how often.
 * Recorder writes "label:callback" lines into the list that the fixture publishes through gEvents,
 * so the order across several objects can be compared as one sequence. Other small components
 * count their calls, throw, or create and destroy objects in the middle of an update pass. The
 * tests go from creation through activation, destruction and scene loading to starts that have to
 * wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Points at the running fixture's list and owns nothing. While it is null, recorders stay silent.
std::vector<std::string>* gEvents = nullptr;

// Overrides each callback these tests follow, so a call the engine should not have made shows up
// as an extra entry and fails the exact list comparisons.
struct Recorder : Component {
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Rec(const char* what) {
        if (gEvents) gEvents->push_back(label + ":" + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

// The engine is declared after the list and so is destroyed before it. TearDown clears gEvents
// before either goes, so callbacks made while the engine shuts down are not recorded.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        gEvents = &events;
    }
    void TearDown() override { gEvents = nullptr; }
    std::vector<std::string> events;
    Engine engine;
};

TEST_F(LifecycleTest, AwakeRunsInsideCreationAndStartBeforeFirstUpdate) {
    SceneObject* obj = engine.CreateObject("a");
    obj->AddComponent<Recorder>("a");
    // Both callbacks ran inside AddComponent, before any frame was stepped.
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    events.clear();
    engine.Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(events, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionScopeDefersAwakeUntilTreeIsComplete) {
    SceneObject* root = engine.CreateObject("root");
    engine.BeginConstruction(root);
    root->AddComponent<Recorder>("root");
    SceneObject* child = engine.CreateObject("child", root);
    child->AddComponent<Recorder>("child");
    SceneObject* hidden = engine.CreateObject("hidden", root);
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("hidden");
    EXPECT_TRUE(events.empty());
    engine.EndConstruction(root);
    // Parents wake before their children, and each component gets Awake and OnEnable together
    // before the next one wakes. The inactive object is passed over without even an Awake.
    EXPECT_EQ(events,
              (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
    events.clear();
    hidden->SetActive(true);  // first activation wakes it
    EXPECT_EQ(events, (std::vector<std::string>{"hidden:Awake", "hidden:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedAfterStartGetsItsOwnAwakeAndStart) {
    SceneObject* obj = engine.CreateObject("a");
    obj->AddComponent<Recorder>("first");
    // A step of 0.001 s is far below the 0.02 s fixed step, which is why no FixedUpdate appears in
    // the lists here.
    engine.Step(0.001f);
    events.clear();
    obj->AddComponent<Recorder>("late");
    EXPECT_EQ(events, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    events.clear();
    engine.Step(0.001f);
    // All waiting starts run before the update pass: "late" starts before "first" updates,
    // although "first" was added earlier.
    EXPECT_EQ(events, (std::vector<std::string>{"late:Start", "first:Update", "late:Update",
                                                "first:LateUpdate", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredIdempotentAndTakesChildren) {
    SceneObject* parent = engine.CreateObject("p");
    parent->AddComponent<Recorder>("p");
    SceneObject* child = engine.CreateObject("c", parent);
    auto* childRec = child->AddComponent<Recorder>("c");
    // The handles are taken while everything is alive; after the frame the raw pointers must not
    // be used, but a Ref can still be asked whether its target exists.
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Recorder> recRef(childRec);
    engine.Step(0.001f);
    events.clear();

    engine.Destroy(parent);
    // A second request in the same frame must not bring a second OnDestroy, which the counts below
    // confirm.
    engine.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    engine.Step(0.001f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:OnDestroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "c:OnDestroy"), 1);
    // Each component was disabled before it was destroyed.
    auto pos = [&](const char* e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    // An event that never came would get the list's size as its position, so a missing OnDisable
    // fails here too.
    EXPECT_LT(pos("c:OnDisable"), pos("c:OnDestroy"));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsGameTime) {
    SceneObject* obj = engine.CreateObject("a");
    Ref<SceneObject> ref(obj);
    engine.Destroy(obj, 1.0f);
    engine.SetTimeScale(0.5f);
    engine.Run(59, 1.0f / 30);  // 59 frames of 1/30 s at half speed: ~0.98 s of game time
    EXPECT_TRUE(ref);
    // Two more frames bring game time to 61 / 30 * 0.5, about 1.02 s, just past the delay.
    engine.Run(2, 1.0f / 30);
    EXPECT_FALSE(ref);
}

// Changes the set of objects from inside an update pass: each update asks for the victims'
// destruction and creates one more recorder.
struct Killer : Component {
    std::vector<Ref<SceneObject>> victims;
    int updates = 0;
    void Update() override {
        ++updates;
        for (auto& v : victims) Destroy(v.get());
        engine().CreateObject("spawned")->AddComponent<Recorder>("spawned");
    }
};

TEST_F(LifecycleTest, DestroyAndCreateDuringUpdateAreSafe) {
    std::vector<Ref<SceneObject>> victims;
    for (int i = 0; i < 5; ++i) {
        auto* o = engine.CreateObject("v" + std::to_string(i));
        o->AddComponent<Recorder>("v");
        victims.emplace_back(o);
    }
    auto* killer = engine.CreateObject("k")->AddComponent<Killer>();
    killer->victims = victims;
    engine.Step(0.001f);
    // Destruction asked for during the update is carried out by the end of the same step.
    for (auto& v : victims) EXPECT_FALSE(v);
    EXPECT_EQ(killer->updates, 1);
    // The spawned recorder started on the next frame, not in the frame that made it.
    EXPECT_EQ(std::count(events.begin(), events.end(), "spawned:Start"), 0);
    events.clear();
    engine.Step(0.001f);
    // This step spawns another recorder as well, but that one waits for the third frame, so the
    // count is 1 and not 2.
    EXPECT_EQ(std::count(events.begin(), events.end(), "spawned:Start"), 1);
}

TEST_F(LifecycleTest, DeactivationDisablesAndStopsUpdatesAndRoutines) {
    SceneObject* parent = engine.CreateObject("p");
    SceneObject* child = engine.CreateObject("c", parent);
    auto* rec = child->AddComponent<Recorder>("c");
    int ticks = 0;
    // The closure has a name because the coroutine reads its captures through it, so it must
    // outlive the running routine.
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    rec->StartRoutine(loop());
    engine.Step(0.001f);
    // StartRoutine runs the body up to its first co_await at once, which is tick 1; the step
    // resumes it for tick 2.
    EXPECT_EQ(ticks, 2);
    events.clear();
    // Only the parent is switched off. The child's component is disabled through the hierarchy,
    // and the child's own flag is not touched.
    parent->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"c:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    engine.Run(3, 0.001f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "c:Update"), 0);
    parent->SetActive(true);
    engine.Step(0.001f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "c:OnEnable"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "c:Update"), 1);
    EXPECT_EQ(ticks, 2);  // routines ended with the deactivation
}

// Counts before it throws, so the counter shows that the engine calls it again on the next frame
// despite the exception.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(LifecycleTest, ExceptionsAreLoggedWithTheObjectNameAndTheFrameGoesOn) {
    Log::Clear();
    auto* t = engine.CreateObject("Faulty")->AddComponent<Thrower>();
    auto* r = engine.CreateObject("ok")->AddComponent<Recorder>("ok");
    (void)r;
    engine.Run(2, 0.001f);
    EXPECT_EQ(t->updates, 2);
    // The other object still gets its update on both frames, so one exception does not cut the
    // pass short.
    EXPECT_EQ(std::count(events.begin(), events.end(), "ok:Update"), 2);
    EXPECT_TRUE(Log::Contains("Faulty"));
    EXPECT_TRUE(Log::Contains("boom"));
}

TEST_F(LifecycleTest, HandlesCompareAndConvert) {
    SceneObject* obj = engine.CreateObject("a");
    auto* rec = obj->AddComponent<Recorder>();
    Ref<Recorder> a(rec);
    // A handle converts to a base type implicitly; going back down takes As.
    Ref<Component> base = a;
    EXPECT_EQ(base.get(), rec);
    EXPECT_TRUE(base.As<Recorder>());
    Ref<Recorder> copy = a;
    EXPECT_TRUE(copy == a);
    // Destroying a component leaves its object in place: the object ends with an empty component
    // list and can still be found by name.
    engine.Destroy(rec);
    engine.Step(0.001f);
    EXPECT_FALSE(a);
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(obj->components().empty());
    EXPECT_NE(engine.FindByName("a"), nullptr);
}

TEST_F(LifecycleTest, FindByTagIsActiveOnlyInHierarchyOrder) {
    auto* r1 = engine.CreateObject("r1");
    auto* a = engine.CreateObject("a", r1);
    auto* b = engine.CreateObject("b", a);
    auto* c = engine.CreateObject("c", r1);
    auto* r2 = engine.CreateObject("r2");
    auto* off = engine.CreateObject("off", r2);
    for (auto* o : {a, b, c, off, r2}) o->SetTag("Enemy");
    off->SetActive(false);
    auto all = engine.FindAllWithTag("Enemy");
    // Five objects carry the tag, but the inactive one is left out.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], a);
    // The order is depth first: b, a child of a, comes before a's sibling c.
    EXPECT_EQ(all[1], b);
    EXPECT_EQ(all[2], c);
    EXPECT_EQ(all[3], r2);
    EXPECT_EQ(engine.FindWithTag("Enemy"), a);
    c->transform().SetAsFirstSibling();
    // Creation order would still give a here. Moving c ahead of it among the children of r1 shows
    // that the current hierarchy decides.
    EXPECT_EQ(engine.FindWithTag("Enemy"), c);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndReplacesTheRest) {
    int built = 0;
    engine.RegisterScene(0, "Start", [&](Engine& e) {
        ++built;
        e.CreateObject("start-object");
    });
    engine.RegisterScene(1, "Game", [&](Engine& e) {
        ++built;
        e.CreateObject("game-object")->AddComponent<Recorder>("game");
    });
    // This load builds the scene before it returns, so its object can be looked up right away.
    // LoadScene below only leaves a request for the end of the frame.
    engine.LoadSceneNow(0);
    auto* keeper = engine.CreateObject("keeper");
    keeper->MarkSurviveSceneLoad();
    Ref<SceneObject> startRef(engine.FindByName("start-object"));
    engine.LoadScene(1);
    EXPECT_TRUE(startRef);  // deferred to the end of the frame
    engine.Step(0.001f);
    EXPECT_FALSE(startRef);
    EXPECT_NE(engine.FindByName("keeper"), nullptr);
    EXPECT_NE(engine.FindByName("game-object"), nullptr);
    EXPECT_EQ(engine.activeScene(), 1);
    // Each scene builder ran exactly once.
    EXPECT_EQ(built, 2);
}

}  // namespace

// Components leave most of the per-frame callbacks empty; the engine stops calling the empty ones,
// which must not silence the phases a type does have, on it or on any other component.
struct LateOnly : Component {
    int late = 0;
    void LateUpdate() override { ++late; }
};
struct Plain : Component {};
// Its base has no callbacks of its own, so whether a phase is empty has to be settled for the
// actual type, not for the base class.
struct FixedFromPlain : Plain {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST_F(LifecycleTest, EmptyPhasesAreSkippedWithoutSilencingTheOthers) {
    SceneObject* obj = engine.CreateObject("a");
    auto* late = obj->AddComponent<LateOnly>();
    auto* fixed = obj->AddComponent<FixedFromPlain>();
    obj->AddComponent<Plain>();
    // Enough frames for empty phases to have been noticed before the object is switched off and
    // on.
    engine.Run(5, 0.02f);  // one fixed step a frame
    EXPECT_EQ(late->late, 5);
    EXPECT_EQ(fixed->fixed, 5);
    // Switched off and on again, and a second instance of the type made after the first was marked.
    obj->SetActive(false);
    engine.Run(2, 0.02f);
    obj->SetActive(true);
    auto* late2 = engine.CreateObject("b")->AddComponent<LateOnly>();
    engine.Run(3, 0.02f);
    // 5 frames before and 3 after make 8; the 2 frames spent inactive add nothing.
    EXPECT_EQ(late->late, 8);
    EXPECT_EQ(fixed->fixed, 8);
    EXPECT_EQ(late2->late, 3);
}

// An update that destroys its own object at once, or makes new components, leaves the pass going on
// with the components after it; the new ones wait for the next pass.
struct SelfDestroyer : Component {
    // The count lives in the test because the component is gone by the time it is checked.
    int* updates = nullptr;
    void Update() override {
        ++*updates;
        // This takes the component away with its object, so the count is raised first and no
        // member is used afterwards.
        engine().DestroyImmediate(&object());
    }
};
struct Spawner : Component {
    int made = 0;
    void Update() override {
        // Compares the old value, so only the first two updates create an object, while made goes
        // on counting updates up to 3.
        if (made++ < 2) engine().CreateObject("spawned")->AddComponent<LateOnly>();
    }
};

TEST_F(LifecycleTest, PassesSurviveDestructionAndCreationInsideThem) {
    int selfUpdates = 0;
    auto* spawner = engine.CreateObject("spawner")->AddComponent<Spawner>();
    // The pointer has to be set before the first frame, since Update writes through it.
    engine.CreateObject("doomed")->AddComponent<SelfDestroyer>()->updates = &selfUpdates;
    auto* after = engine.CreateObject("after")->AddComponent<LateOnly>();
    engine.Run(3, 0.02f);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_EQ(spawner->made, 3);
    // This object comes after the one that destroys itself, so a pass that lost its place would
    // miss a call here.
    EXPECT_EQ(after->late, 3);
    int spawnedLate = 0;
    // Spawned objects are created without a parent, so looking through the roots finds them all.
    for (Transform* r : engine.roots())
        if (r->object().name() == "spawned") spawnedLate += r->object().GetComponent<LateOnly>()->late;
    EXPECT_EQ(spawnedLate, 2 + 1);  // the first made in frame 1 (late from frame 2), the second in frame 2
}

// Components waiting to start (disabled, or on an inactive object) wait through idle frames and start
// on the frame after whatever lets them: an enabling, an activation, a move out from under an
// inactive parent.
TEST_F(LifecycleTest, WaitingStartsBeginOnceTheyCan) {
    SceneObject* hidden = engine.CreateObject("hidden");
    hidden->SetActive(false);
    auto* onHidden = engine.CreateObject("child", hidden)->AddComponent<Recorder>("child");
    auto* disabled = engine.CreateObject("off")->AddComponent<Recorder>("off");
    // The object is active, so Awake and OnEnable have already run inside AddComponent; only Start
    // is still due.
    disabled->SetEnabled(false);
    SceneObject* movedOut = engine.CreateObject("moved", hidden);
    auto* moved = movedOut->AddComponent<Recorder>("moved");
    engine.Run(5, 0.02f);
    EXPECT_FALSE(onHidden->started());
    EXPECT_FALSE(disabled->started());
    EXPECT_FALSE(moved->started());
    disabled->SetEnabled(true);
    engine.Step(0.02f);
    EXPECT_TRUE(disabled->started());
    EXPECT_FALSE(onHidden->started());
    // With no parent, the object no longer inherits the inactive state of "hidden". The other
    // child stays there and must go on waiting.
    movedOut->transform().SetParent(nullptr);
    engine.Run(3, 0.02f);
    EXPECT_TRUE(moved->started());
    EXPECT_FALSE(onHidden->started());
    hidden->SetActive(true);
    engine.Step(0.02f);
    EXPECT_TRUE(onHidden->started());
}
