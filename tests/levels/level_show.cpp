// levelshow: a level of the campaign played in the window with its recorded taps (or none), at the
// solver's fixed frame rate, with pictures taken at chosen frames of play:
//   levelshow LEVEL [--taps FILE] [--shots F,A-B:S,...] [--out PREFIX] [--size WxH] [--each]
//             [--follow [--zoom HALF_HEIGHT] | --overview]
// A-B:S takes a picture every S frames from A to B. The pictures go side by side, at half size, into
// PREFIX.png; with --each every picture is also written at full size to PREFIX-FRAME.png.
// --follow draws through a camera of its own that keeps the player in the middle; --overview frames
// the whole level. Without either, the game's own cameras draw.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level.h"
#include "tests/e2e/game_harness.h"
#include "tests/levels/level_run.h"
#include "tests/levels/picture_sheet.h"

namespace {

engine::Camera* OwnCamera(engine::Engine& e, float size) {
    engine::SceneObject* o = e.CreateObject("ShowCamera");
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->depth = 100;
    cam->backgroundColor = {0.1f, 0.1f, 0.12f, 1};
    o->transform().SetEulerAngles({0, 180, 0});
    return cam;
}

void Frame(engine::Camera& cam, const test::LevelRun& run, bool overview) {
    if (!overview) {
        engine::Vec3 p = run.playerPosition();
        cam.transform().SetPosition({p.x, p.y, 30});
        return;
    }
    game::GameplayManager* gm = game::RootManager::gameplayManager.get();
    if (!gm || !gm->newLevelSettings || !gm->newLevelSettings->outlineObject) return;
    auto* filter = gm->newLevelSettings->outlineObject->GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    engine::Vec3 lo(1e9f), hi(-1e9f);
    for (const engine::Vec3& v : filter->sharedMesh()->vertices()) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    cam.orthographicSize = std::max((hi.y - lo.y) / 2, (hi.x - lo.x) / 2 / cam.aspect()) * 0.8f;
    cam.transform().SetPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 30});
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int level = 0, width = 360, height = 720;
    std::string tapsFile, out = "/tmp/levelshow", shotsText;
    bool follow = false, overview = false, each = false, events = false;
    int bonusAt = -1;
    float zoom = 10;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&] { return i + 1 < args.size() ? args[++i] : std::string(); };
        if (a == "--taps")
            tapsFile = next();
        else if (a == "--shots")
            shotsText = next();
        else if (a == "--out")
            out = next();
        else if (a == "--size")
            std::sscanf(next().c_str(), "%dx%d", &width, &height);
        else if (a == "--follow")
            follow = true;
        else if (a == "--zoom")
            zoom = std::stof(next());
        else if (a == "--overview")
            overview = true;
        else if (a == "--each")
            each = true;
        else if (a == "--events")
            events = true;
        else if (a == "--bonus")
            bonusAt = std::stoi(next());
        else
            level = std::stoi(a);
    }
    if (level <= 0) {
        std::fprintf(stderr,
                     "usage: levelshow LEVEL [--taps FILE] [--shots F,A-B:S,...] [--out PREFIX] [--size WxH] "
                     "[--each] [--events] [--bonus FRAME] [--follow [--zoom HALF_HEIGHT] | --overview]\n");
        return 2;
    }
    std::vector<int> shots;
    std::stringstream list(shotsText);
    for (std::string item; std::getline(list, item, ',');) {
        int from = 0, to = 0, step = 1;
        if (std::sscanf(item.c_str(), "%d-%d:%d", &from, &to, &step) >= 2) {
            for (int f = from; f <= to; f += std::max(1, step)) shots.push_back(f);
        } else {
            shots.push_back(std::stoi(item));
        }
    }
    test::TapSequence taps;
    std::string error;
    if (!tapsFile.empty() && !test::ReadTapFile(tapsFile, taps, error)) {
        std::fprintf(stderr, "levelshow: %s\n", error.c_str());
        return 1;
    }

    bool opened = false;
    test::LevelRun run(level, 1, [&](engine::Engine& e) {
        auto& renderer = e.Get<engine::Renderer>();
        renderer.SetScreenSize(width, height);
        engine::WindowOptions w;
        w.width = width;
        w.height = height;
        opened = renderer.OpenWindow(w, error);
    });
    if (!opened) {
        std::fprintf(stderr, "levelshow: %s\n", error.c_str());
        return 1;
    }
    engine::Log::SetQuiet(false);
    if (!run.Start()) {
        std::fprintf(stderr, "levelshow: level %d did not start\n", level);
        return 1;
    }
    engine::Engine& e = run.harness().engine();
    engine::Camera* cam = follow || overview ? OwnCamera(e, zoom) : nullptr;
    auto& renderer = e.Get<engine::Renderer>();
    // With --events and no pictures asked for, the whole play is listed.
    const int last = !shots.empty() ? *std::max_element(shots.begin(), shots.end())
                     : events       ? INT_MAX - 1
                                    : 0;
    std::size_t nextTap = 0;
    std::vector<engine::Image> pictures;
    bool slow = run.inSlowMotion();
    int living = run.livingEnemies();
    while (run.frame() <= last) {
        if (events) {
            // The frames worth a picture: where slow motion starts and ends, where an enemy falls.
            if (run.inSlowMotion() != slow) {
                slow = !slow;
                std::printf("frame %d: slow motion %s\n", run.frame(), slow ? "starts" : "ends");
            }
            if (run.livingEnemies() < living)
                std::printf("frame %d: %d enemies left\n", run.frame(), run.livingEnemies());
            living = run.livingEnemies();
        }
        // --bonus: into the bonus room at that frame, as its video would take the fighter there; the
        // recorded taps go on in the room.
        if (run.frame() == bonusAt)
            if (game::GameplayManager* gm = game::RootManager::gameplayManager.get()) gm->GoToBonusScene();
        const bool tap = nextTap < taps.taps.size() && taps.taps[nextTap] == run.frame();
        if (tap) ++nextTap;
        if (cam) Frame(*cam, run, overview);
        if (std::find(shots.begin(), shots.end(), run.frame()) != shots.end()) {
            e.Render();
            engine::Image shot;
            if (renderer.ReadPixels(shot)) {
                if (each) engine::WritePng(out + "-" + std::to_string(run.frame()) + ".png", shot);
                pictures.push_back(std::move(shot));
            }
        }
        if (run.over()) break;
        run.Step(tap);
    }
    // Half size, side by side, in the order taken.
    if (!pictures.empty())
        engine::WritePng(out + ".png", test::HalfSizeSheet(pictures, static_cast<int>(pictures.size())));
    std::printf("levelshow: level %d, frame %d, %s\n", level, run.frame(),
                run.won()    ? "won"
                : run.lost() ? ("lost: " + run.deathCause()).c_str()
                             : "in play");
    return 0;
}
