/*
 * Stages a looping show of the fracture, bend and ragdoll components. BuildFxDemo makes what stays
 * (camera, light, floor) and adds a driver, whose Build makes the props when it starts and again
 * at the end of each cycle. In between, Update compares the game time since Build with the
 * constants below and sets off each step once. The driver also listens to the engine's demolition
 * signal to clear the pieces away.
 */
#include "engine/fx/fx_demo.h"

#include <exception>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/fx/bend_deformer.h"
#include "engine/fx/fracturable.h"
#include "engine/fx/ragdoll.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace engine {
namespace {

constexpr float CYCLE_SECONDS = 9;
constexpr float SHATTER_AT = 1.5f;
constexpr float CUT_AT = 2.5f;
constexpr float PUSH_AT = 2.0f;
constexpr float DIE_AT = 3.2f;
constexpr float BEND_SECONDS = 5;
constexpr float BREAK_AT = 6.0f;
// Short enough that the last pieces, the wall's at 6 s, are gone by 8.5 s, before the rebuild at 9
// s.
constexpr float FRAGMENT_LIFE = 2.5f;

void Paint(SceneObject* o, Color c) {
    if (auto* r = o->GetComponent<MeshRenderer>()) {
        Material& m = r->material();
        m.SetColor("_BaseColor", c);
        // Blue is dimmed a little less than red and green: the wall's (1, 0.2, 0.1) becomes (0.55,
        // 0.11, 0.06).
        m.SetColor("_ColorDim", Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.6f, c.a));
    }
}

SceneObject* Box(const std::string& name, SceneObject* parent, Vec3 at, Vec3 scale, Color color) {
    SceneObject* o = CreatePrimitive(PrimitiveType::Cube, name, parent);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(scale);
    o->AddComponent<BoxCollider>();
    Paint(o, color);
    return o;
}

// Runs the show's timeline and rebuilds the props at the end of each cycle.
class FxDemoDriver : public Component {
public:
    Ref<SceneObject> props;
    Ref<Fracturable> pane;
    Ref<Fracturable> rope;
    Ref<Body> weight;
    Ref<BendDeformer> bender;
    Ref<Fracturable> wall;
    Ref<Ragdoll> ragdoll;
    double started = 0;
    bool shattered = false, cut = false, pushed = false, died = false, broke = false;

    void Start() override {
        // The signal is engine-wide, so pieces of bodies outside this show are removed after
        // FRAGMENT_LIFE too.
        FractureEvents::Of(engine()).demolished.Connect(this, [this](const DemolitionEvent& e) {
            for (const Ref<Fracturable>& f : e.fragments) {
                if (f) engine().Destroy(&f->object(), FRAGMENT_LIFE);
            }
        });
        Build();
    }

    void Build() {
        // This also takes the hidden sources and any pieces left over, since a break puts the
        // pieces under the source's parent, which is props.
        if (props) engine().Destroy(props.get());
        props = engine().CreateObject("FxProps", &object());
        shattered = cut = pushed = died = broke = false;
        started = engine().time().time;

        SceneObject* glass =
            Box("Pane", props.get(), {-1.6f, 5.2f, 0}, {1.6f, 2.2f, 0.08f}, {0.55f, 0.85f, 1, 1});
        glass->SetTag("Glass");
        glass->AddComponent<Body>();
        auto* paneFracture = glass->AddComponent<Fracturable>();
        // Kinematic, so the pane hangs in the air until Demolish. 4 x 5 cells with the default
        // single layer in depth make 20 pieces.
        paneFracture->simulation = FractureSimulation::Kinematic;
        paneFracture->cellsX = 4;
        paneFracture->cellsY = 5;
        paneFracture->pushSpeed = 1.8f;
        pane = paneFracture;

        SceneObject* ropeObj =
            Box("Rope", props.get(), {1.6f, 6.6f, 0}, {0.08f, 2.4f, 0.08f}, {0.8f, 0.65f, 0.4f, 1});
        ropeObj->SetTag("Rope");
        ropeObj->AddComponent<Body>()->mass = 0.2f;
        auto* ropeFracture = ropeObj->AddComponent<Fracturable>();
        ropeFracture->simulation = FractureSimulation::Kinematic;
        rope = ropeFracture;
        // The rope spans y 5.4 to 7.8 and the weight's top is at 5.1 + 0.3 = 5.4, so the two
        // touch. No joint is added between them; the weight stays up because it is kinematic.
        SceneObject* weightObj =
            Box("Weight", props.get(), {1.6f, 5.1f, 0}, {0.6f, 0.6f, 0.6f}, {0.35f, 0.35f, 0.4f, 1});
        auto* weightBody = weightObj->AddComponent<Body>();
        weightBody->SetKinematic(true);
        weight = weightBody;

        SceneObject* wallObj =
            Box("BendWall", props.get(), {-1.2f, 1.5f, 0}, {0.5f, 3, 0.5f}, {1, 0.2f, 0.1f, 1});
        wallObj->SetTag("BendWall");
        auto* deformer = wallObj->AddComponent<BendDeformer>();
        deformer->segments = 16;
        bender = deformer;
        wall = wallObj->AddComponent<Fracturable>();
        wall->cellsX = 2;
        wall->cellsY = 6;

        // If the template fails to load, the error is logged and the rest of the show still runs;
        // Update tests ragdoll before using it.
        try {
            auto tmpl = Assets::Get().LoadTemplate("Prefabs/Enemy/RagdollHumanoid");
            SceneObject* man = Instantiate(tmpl, props.get());
            man->transform().SetPosition({1.6f, 0, 0});
            auto* r = man->GetComponent<Ragdoll>();
            if (r) {
                r->SetMode(RagdollMode::Active);
                r->SetPinWeight(0.75f);
                r->SetMuscleWeight(0.75f);
            }
            ragdoll = r;
        } catch (const std::exception& e) {
            Log::Error(std::string("FxDemo: no ragdoll: ") + e.what());
        }
    }

    void Update() override {
        // Subtracted in double and narrowed afterwards, so t stays fine-grained however long the
        // game has run.
        const auto t = static_cast<float>(engine().time().time - started);
        // Goes from -3 to -60 over 5 s, passing -31.5 at 2.5 s, and then holds until the wall
        // breaks.
        if (bender && !broke) bender->SetAngle(-3 - 57 * std::min(1.0f, t / BEND_SECONDS));
        // The tests are independent of each other, so after a long frame several overdue steps run
        // in one Update.
        if (!shattered && t >= SHATTER_AT) {
            shattered = true;
            if (pane) pane->Demolish();
        }
        if (!cut && t >= CUT_AT) {
            cut = true;
            if (rope) {
                // Needed before the cut: the pieces take over the simulation type, and kinematic
                // ones would hang in the air.
                rope->SetDynamic();
                // 0.4 m below the middle of a 2.4 m rope leaves 1.6 m above the cut and 0.8 m
                // below it.
                rope->SliceAt(rope->transform().position() + Vec3(0, -0.4f, 0));
            }
            if (weight) weight->SetKinematic(false);
        }
        if (!pushed && t >= PUSH_AT) {
            pushed = true;
            if (ragdoll) {
                if (Body* head = ragdoll->FindBone("Head")) head->AddVelocityChange({3, 0, 0});
            }
        }
        if (!died && t >= DIE_AT) {
            died = true;
            if (ragdoll) {
                ragdoll->SetState(RagdollState::Dead);
                if (Body* spine = ragdoll->FindBone("Spine")) spine->AddVelocityChange({-2.5f, 1, 0});
            }
        }
        if (!broke && t >= BREAK_AT) {
            broke = true;
            if (wall) wall->Demolish();
        }
        // Comes last, because Build replaces the props used above and restarts the clock, while t
        // still belongs to the old cycle.
        if (t >= CYCLE_SECONDS) Build();
    }
};

}  // namespace

SceneObject* BuildFxDemo(Engine& engine) {
    SceneObject* root = engine.CreateObject("FxDemo");

    SceneObject* camObj = engine.CreateObject("Main Camera", root);
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 3.6f, -16});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 45;
    cam->backgroundColor = {0.12f, 0.14f, 0.22f, 1};

    SceneObject* sun = engine.CreateObject("Sun", root);
    sun->transform().SetEulerAngles({45, 30, 0});
    auto* key = sun->AddComponent<Light>();
    key->type = LightType::Directional;
    key->intensity = 1.1f;

    // The top is at -0.25 + 0.25 = 0, where the wall (centre 1.5, height 3) stands.
    Box("Floor", root, {0, -0.25f, 0}, {10, 0.5f, 4}, {0.3f, 0.32f, 0.36f, 1});

    root->AddComponent<FxDemoDriver>();
    return root;
}

}  // namespace engine
