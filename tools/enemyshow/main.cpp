// enemyshow: the enemies and bosses without the game, to look at them:
//   enemyshow [PAGE] [recoil's flags]
// PAGE 0..4 picks five of the 22 characters (groups in order, then the bosses). They stand idle, one
// patrols; at 1.5 s every one takes a hit (flash, bar, flinch), at 2.5 s the first, third and fifth
// die as ragdolls knocked back by the shot, and at 4 s the rest celebrate. A pointer arrow marks a
// target off the screen and the player's pill bar sits at the left.
#include <cstdio>
#include <string>
#include <vector>

#include "app/loop.h"
#include "app/options.h"
#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/fx/ragdoll.h"
#include "engine/physics/body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/combat/enemy.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/pill_hp_bar_controller.h"
#include "game/ui/pointer_panel.h"

namespace {

using namespace engine;

// Twenty enemies come first and five bosses after them, 25 names in all, from Enemy-1-1 to
// Enemy-6-3 and then Boss1 to Boss5. Build takes five in a row, so this order decides what a page
// shows: page 1 starts at index 5 with Enemy-2-1, and page 4 holds just the bosses.
std::vector<std::string> Characters() {
    std::vector<std::string> out;
    const int sizes[] = {5, 3, 3, 3, 3, 3};
    for (int g = 0; g < 6; ++g) {
        for (int n = 1; n <= sizes[g]; ++n)
            out.push_back("Prefabs/Enemy/Enemy-" + std::to_string(g + 1) + "-" + std::to_string(n));
    }
    for (int b = 1; b <= 5; ++b) out.push_back("Prefabs/Enemy/Boss" + std::to_string(b));
    return out;
}

// Plays the timed script over the enemies that Build hands it. Each step has its own flag and so
// happens once, and the steps are separate tests in time order, so one long frame that passes
// several of the times still plays them in sequence.
class Show : public Component {
public:
    std::vector<Ref<game::Enemy>> enemies;
    bool hit = false, killed = false, danced = false;

    void Update() override {
        const auto t = static_cast<float>(engine().time().time);
        if (!hit && t >= 1.5f) {
            hit = true;
            for (auto& e : enemies) {
                // A quarter of the bar's maximum; an enemy without a bar takes 1 point.
                if (e) e->GotHit(e->hpBar ? e->hpBar->maxHp / 4 : 1);
            }
        }
        if (!killed && t >= 2.5f) {
            killed = true;
            // Steps by two: indices 0, 2 and 4 die here, which leaves 1 and 3 for the celebration.
            for (std::size_t i = 0; i < enemies.size(); i += 2) {
                game::Enemy* e = enemies[i].get();
                if (!e) continue;
                e->GotHit(100000);
                // The shot comes from the player at the right of the screen, so they fly to the left (+x).
                if (e->ragdoll) {
                    if (Body* spine = e->ragdoll->FindBone("Spine"))
                        spine->AddVelocityChange({3.0f, 2.0f, 0});
                    // The head is pushed harder sideways than the spine (5 against 3), so the body
                    // turns as it flies.
                    if (Body* head = e->ragdoll->FindBone("Head")) head->AddVelocityChange({5.0f, 1.5f, 0});
                }
            }
        }
        if (!danced && t >= 4.0f) {
            danced = true;
            for (auto& e : enemies) {
                if (e && !e->isDead) e->Win();
            }
        }
    }
};

void Build(Engine& e, int page) {
    auto& assets = Assets::Get();
    SceneObject* camObj = e.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    cam->backgroundColor = {0.36f, 0.62f, 0.86f, 1};
    camObj->transform().SetPosition({0, 3.2f, 12});
    // The half turn makes the camera at z = 12 look back towards the origin, which puts +x on the
    // left of the picture. The positions below depend on this.
    camObj->transform().SetEulerAngles({6, 180, 0});

    SceneObject* sun = e.CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    sun->transform().SetEulerAngles({40, 150, 0});

    SceneObject* platform = CreatePrimitive(PrimitiveType::Cube, "Platform");
    platform->SetTag("GunBlock");
    // Half a unit thick and centred at -0.25, so its top is at y = 0, the height at which the
    // characters are placed.
    platform->transform().SetPosition({0, -0.25f, 0});
    platform->transform().SetLocalScale({30, 0.5f, 4});
    platform->GetComponent<MeshRenderer>()->material().SetColor("_BaseColor", {0.93f, 0.85f, 0.7f, 1});
    platform->AddComponent<BoxCollider>();
    SceneObject* back = CreatePrimitive(PrimitiveType::Cube, "Back");
    back->transform().SetPosition({0, 3, -3});
    back->transform().SetLocalScale({30, 10, 0.5f});
    back->GetComponent<MeshRenderer>()->material().SetColor("_BaseColor", {0.45f, 0.72f, 0.93f, 1});

    auto* show = e.CreateObject("Show")->AddComponent<Show>();
    const std::vector<std::string> all = Characters();
    auto bar = assets.LoadTemplate("Mats-Shader/NewHpBar/HealthBar");
    for (int i = 0; i < 5; ++i) {
        const std::size_t index = static_cast<std::size_t>(page * 5 + i);
        // A page past the end of the list (5 or more) leaves the stage without characters instead
        // of reading out of range.
        if (index >= all.size()) break;
        const bool boss = all[index].find("Boss") != std::string::npos;
        // Five places 1.3 apart, centred on x = 0: the first is at 2.6 and the fifth at -2.6, so
        // the list reads from left to right on the screen.
        SceneObject* made = Instantiate(assets.LoadTemplate(all[index]),
                                        {2.6f - 1.3f * static_cast<float>(i), 0, 0}, Quat(1, 0, 0, 0));
        auto* enemy = made->GetComponent<game::Enemy>();
        // Set ahead of InitHp and SetupEnemy, so the flag is already in place when they run.
        enemy->isBoss = boss;
        // The bar is made as a child of the character, and its setup takes the hit points that
        // InitHp returns.
        auto* hp = Instantiate(bar, made)->GetComponent<game::HPBarController>();
        enemy->hpBar = hp->SetUpHpBar(enemy->InitHp(), {1, 0, 0, 1}, game::Enemy::HP_BAR_OFFSET_Y, boss,
                                      "LEVEL 5 BOSS", false);
        enemy->SetupEnemy();
        if (i == 1) enemy->EnableMoveMode();
        enemy->EnableAttackMode();
        show->enemies.emplace_back(enemy);
    }

    SceneObject* pills = Instantiate(assets.LoadTemplate("Mats-Shader/HPBarPillsStyle/HealthBarPills"));
    pills->transform().SetPosition({4.4f, 4.4f, 0});
    // Turned to match the camera's half turn.
    pills->transform().SetEulerAngles({0, 180, 0});
    pills->GetComponent<game::PillHPBarController>()->AddHp(4);
    pills->GetComponent<game::PillHPBarController>()->OnGetHit();

    Instantiate(assets.LoadTemplate("Prefabs/UI/PointerArrow/PointerArrowsPanel"));
    SceneObject* target = e.CreateObject("OffScreenTarget");
    target->transform().SetPosition({-9, 6, 0});
    // The panel has to be created first, and the arrow is registered just when a panel is
    // available.
    if (game::PointerPanel::control)
        game::PointerPanel::control->RegisterArrowFor(&target->transform(), {1, 0, 0, 1});
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int page = 0;
    // A first argument that doesn't begin with two dashes is the page. It is taken out of the list
    // so that ParseOptions sees nothing but flags.
    if (!args.empty() && args[0].rfind("--", 0) != 0) {
        page = std::stoi(args[0]);
        args.erase(args.begin());
    }
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "enemyshow: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    // Without a seed on the command line it is 3, so repeated runs draw the same random sequence.
    engine::Random::Seed(options->seed.value_or(3));
    engine::Engine engine;
    engine.Get<engine::Assets>().SetRoot(options->assetsDir.empty() ? RECOIL_ASSETS : options->assetsDir);
    return app::SetUpDisplayAndRun(engine, *options, [&] {
        // The page is captured by value, so the stored builder keeps its own copy.
        engine.RegisterScene(0, "enemies", [page](engine::Engine& e) { Build(e, page); });
        engine.LoadSceneNow(0);
        return true;
    });
}
