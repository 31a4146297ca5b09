/*
 * Builds a random level out of boxes and cuts those boxes out of a solid block. BuildLevel creates
 * the roots, MakePiece appends one corridor piece at a time, and MakeOutline turns the finished
 * list into a mesh. Each piece takes its direction and position from the one before it, so pieces
 * must be made in order, with the outline last. The rule functions compute directions, boxes and
 * slots without touching the scene, while the Place methods spawn objects there and record them in
 * the Level component. Random values are drawn along the way, so reordering the steps changes
 * which level a given random sequence yields.
 */
#include "game/play/generator/level_generator.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/geom/extrude.h"
#include "engine/geom/polygon.h"
#include "engine/input/input.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_spawner.h"
#include "game/core/animation_manager.h"
#include "game/core/resource_loader.h"
#include "game/core/root_manager.h"
#include "game/play/level.h"

// No fields are registered here, so the tuning values are the initial ones in the class.
RECOIL_COMPONENT(game::LevelGenerator, "LevelGenerator", t) {}

namespace game {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

const char* DirectionName(LevelGenerator::Direction d) {
    switch (d) {
        case LevelGenerator::Direction::Left:
            return "Left";
        case LevelGenerator::Direction::Right:
            return "Right";
        case LevelGenerator::Direction::Up:
            return "Up";
        case LevelGenerator::Direction::Down:
            return "Down";
    }
    return "?";
}

bool Sideways(LevelGenerator::Direction d) {
    return d == LevelGenerator::Direction::Left || d == LevelGenerator::Direction::Right;
}

// A template root without a rotation of its own gets the identity, with w first.
engine::Quat RotationOf(const engine::Template& t) {
    return t.root().props.rotation.value_or(engine::Quat(1, 0, 0, 0));
}

// Gives the object's renderer its own copy of `material`.
void Paint(SceneObject* object, const std::shared_ptr<const engine::Material>& material) {
    if (!object || !material) return;
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // The shared material has to be set first: the material() call that follows is made only for
    // its side effect, and it copies whatever is set at that moment.
    renderer->SetSharedMaterial(material);
    (void)renderer->material();
}

}  // namespace

// ---------------------------------------------------------------- the rules

LevelGenerator::Direction LevelGenerator::DirectionFor(int index, int count,
                                                       std::optional<Direction> previous, int draw) {
    // The first and last pieces go Down, and so does the piece after a sideways one, so two
    // sideways pieces never follow each other. With 5 pieces, a draw of 1 at index 2 after a Down
    // piece gives Right, and index 3 is then Down whatever the draw.
    if (index == 0 || index == count - 1 || !previous || Sideways(*previous)) return Direction::Down;
    static constexpr Direction afterDown[] = {Direction::Left, Direction::Right, Direction::Down};
    return afterDown[std::clamp(draw, 0, 2)];
}

// Works out the centre from the edges that must meet. After a Down piece, a sideways one hangs
// below it with its far edge flush: if the previous box is centred on (0, 0) with size 5 by 20, a
// Left piece 6 long lands at (-0.5, -12.5) and spans x from -3.5 to 2.5, sharing the right edge at
// 2.5.
LevelGenerator::Box LevelGenerator::PlaceAfter(const Box* previous, Direction previousDirection,
                                               Direction direction, Vec2 size) const {
    Box box;
    box.size = size;
    if (!previous) return box;
    const Box& p = *previous;
    const float g = gapThickness;
    if (previousDirection == Direction::Down) {
        switch (direction) {
            case Direction::Down:
                box.centre = {p.centre.x, p.centre.y - p.size.y / 2 - size.y / 2};
                break;
            case Direction::Left:
                box.centre = {p.centre.x - (size.x / 2 - g / 2), p.centre.y - p.size.y / 2 - g / 2};
                break;
            case Direction::Right:
                box.centre = {p.centre.x + (size.x / 2 - g / 2), p.centre.y - p.size.y / 2 - g / 2};
                break;
            case Direction::Up:
                break;
        }
    } else if (previousDirection == Direction::Left) {
        // The Down piece stands beside the end of the sideways one with their tops level. After a
        // Left box at (-0.5, -12.5), 6 by 5, a piece 16 long lands at (-6, -18): its right edge is
        // -3.5 and its top is -10.
        box.centre = {p.centre.x - p.size.x / 2 - g / 2, p.centre.y - (size.y / 2 - g / 2)};
    } else if (previousDirection == Direction::Right) {
        box.centre = {p.centre.x + p.size.x / 2 + g / 2, p.centre.y - (size.y / 2 - g / 2)};
    }
    return box;
}

std::vector<float> LevelGenerator::DownSlots(const Box& piece) const {
    std::vector<float> out;
    const float bottom = piece.bottom();
    // Both margins are measured from the piece's ends and the upper limit is excluded. A piece 20
    // long with its bottom at -10 gives -6 and 1; the next value, 8, is past the limit of 6.
    for (float y = bottom + distBetweenCorners; y < bottom + piece.size.y - distBetweenCorners;
         y += distBetweenEnemies)
        out.push_back(y);
    return out;
}

// Starts from the end where the piece is entered, so the first slot is the first one reached. From
// x 0 to 16, Right gives 4 and 11 while Left gives 12 and 5. A piece no longer than both margins
// together has no slots, and neither has a vertical direction.
std::vector<float> LevelGenerator::SideSlots(const Box& piece, Direction direction) const {
    std::vector<float> out;
    if (direction == Direction::Right) {
        for (float x = piece.left() + distBetweenCorners; x < piece.right() - distBetweenCorners;
             x += distBetweenEnemies)
            out.push_back(x);
    } else if (direction == Direction::Left) {
        for (float x = piece.right() - distBetweenCorners; x > piece.left() + distBetweenCorners;
             x -= distBetweenEnemies)
            out.push_back(x);
    }
    return out;
}

std::vector<float> LevelGenerator::CoinOffsets(int count) const {
    std::vector<float> out;
    // Half the row's total span is subtracted from each position, so the offsets sum to zero.
    // Three coins give -1.25, 0 and 1.25; two give -0.625 and 0.625. A count of zero gives an
    // empty row.
    for (int k = 0; k < count; ++k)
        out.push_back(static_cast<float>(k) * distBetweenMoneys -
                      static_cast<float>(count - 1) * distBetweenMoneys / 2);
    return out;
}

// ---------------------------------------------------------------- lifecycle and keys

void LevelGenerator::Start() {
    LoadResources();
}

void LevelGenerator::LoadResources() {
    enemyPlatformPrefab = ResourceLoader::LoadPrefab(ENEMY_PLATFORM_PATH);
    playerPlatformPrefab = ResourceLoader::LoadPrefab(PLAYER_PLATFORM_PATH);
    failZonePrefab = ResourceLoader::LoadPrefab(FAIL_ZONE_PATH);
    winZonePrefab = ResourceLoader::LoadPrefab(WIN_ZONE_PATH);
    moneyPrefab = ResourceLoader::LoadPrefab(MONEY_PATH);
    enemyPrefab = ResourceLoader::LoadPrefab(ENEMY_PATH);
    outlineMaterial = ResourceLoader::LoadMaterial(OUTLINE_MAT_PATH);
    backgroundMaterial = ResourceLoader::LoadMaterial(BACKGROUND_MAT_PATH);
    platformMaterial = ResourceLoader::LoadMaterial(PLATFORM_MAT_PATH);
    // PlaceDownSlots needs this size to set platforms against the corridor wall. A root without a
    // scale counts as 1 in each direction.
    enemyPlatformSize = enemyPlatformPrefab->root().props.scale.value_or(Vec3(1, 1, 1));
}

void LevelGenerator::Update() {
    const engine::Input& input = engine::Input::Get();
    if (input.KeyPressed(engine::Key::C)) RequestRebuild();
    if (input.KeyPressed(engine::Key::V)) PrepareForSaving();
}

void LevelGenerator::RequestRebuild() {
    // A second press while the first is waiting would walk the boxes the first one destroyed.
    if (rebuildPending_) return;
    // Raised before the routine starts, because Rebuild is what lowers it again.
    rebuildPending_ = true;
    StartRoutine(Rebuild());
}

engine::Routine LevelGenerator::Rebuild() {
    DestroyLevel();
    co_await engine::WaitSeconds{REBUILD_DELAY};
    rebuildPending_ = false;
    BuildLevel();
}

// Clears the references along with the objects, so nothing later walks a level that is gone. The
// walls carrier is a root of its own, not a child of the level, and has to be destroyed
// separately.
void LevelGenerator::DestroyLevel() {
    if (levelObject) engine::Destroy(levelObject.get());
    if (wallsCarrierObject) engine::Destroy(wallsCarrierObject.get());
    levelObject.reset();
    wallsCarrierObject.reset();
    failZonesObject.reset();
    level.reset();
    walls.clear();
    pieces.clear();
    enemies.clear();
    zones.clear();
    outlineMesh.reset();
    numWalls = 0;
}

void LevelGenerator::PrepareForSaving() {
    if (!levelObject) return;
    // Only the previews go; their spawn markers stay in the level with the enemy type set on them.
    for (const auto& enemy : enemies) {
        if (enemy) engine::Destroy(&enemy->object());
    }
    enemies.clear();
    for (std::size_t i = 1; i < zones.size(); ++i) {
        if (zones[i]) zones[i]->SetActive(false);
    }
}

// ---------------------------------------------------------------- building

void LevelGenerator::BuildLevel() {
    // Covers a call made before Start has run; the enemy platform prefab stands for the whole set
    // of resources.
    if (!enemyPlatformPrefab) LoadResources();
    // Whatever an earlier build left (its objects are already on their way out) is forgotten.
    walls.clear();
    pieces.clear();
    enemies.clear();
    zones.clear();
    outlineMesh.reset();
    coinCount_ = 0;

    engine::Engine& e = engine();
    SceneObject* root = e.CreateObject("Level");
    // The level and its roots must exist before the first MakePiece, which parents objects to them
    // and appends to the component's lists. An earlier level is not destroyed here; RequestRebuild
    // does that beforehand.
    levelObject = root;
    level = root->AddComponent<Level>();
    failZonesObject = e.CreateObject("FailZones", root);
    wallsCarrierObject = e.CreateObject("WallsCarrier");

    numWalls = engine::Random::Range(4, 7);
    for (int i = 0; i < numWalls; ++i) MakePiece(i);
    MakeOutline();
}

Vec2 LevelGenerator::LengthRange(Direction direction, int index) const {
    // The start piece has its own range, whatever its direction.
    if (index == 0) return startAreaLengthRange;
    switch (direction) {
        case Direction::Left:
            return leftWallLengthRange;
        case Direction::Right:
            return rightWallLengthRange;
        default:
            return downWallLengthRange;
    }
}

void LevelGenerator::MakePiece(int index) {
    std::optional<Direction> previous;
    if (index > 0) previous = walls.back().direction;
    int draw = 0;
    // Repeats the condition under which DirectionFor looks at the draw, so a random value is used
    // up only where it matters. Change the two together.
    const bool free = index > 0 && index < numWalls - 1 && previous == Direction::Down;
    if (free) draw = engine::Random::Range(0, 3);
    const Direction direction = DirectionFor(index, numWalls, previous, draw);

    const Vec2 range = LengthRange(direction, index);
    const float length = engine::Random::Range(range.x, range.y);
    // The random length runs along the direction of travel and the corridor width across it.
    const Vec2 size = Sideways(direction) ? Vec2(length, gapThickness) : Vec2(gapThickness, length);
    const Box box =
        PlaceAfter(index > 0 ? &pieces.back() : nullptr, previous.value_or(Direction::Down), direction, size);

    SceneObject* cube = engine::CreatePrimitive(
        engine::PrimitiveType::Cube, "Wall" + std::to_string(index) + " " + DirectionName(direction),
        wallsCarrierObject.get());
    cube->transform().SetPosition({box.centre.x, box.centre.y, 0});
    cube->transform().SetLocalScale({size.x, size.y, 1});
    walls.push_back({direction, cube});
    pieces.push_back(box);

    // The start piece holds just the player's platform: no enemies, coins or zones.
    if (index == 0) {
        PlaceStartArea(box);
        return;
    }
    if (Sideways(direction))
        PlaceSideSlots(box, direction);
    else
        PlaceDownSlots(box);
    if (direction == Direction::Down) {
        SceneObject* zone = PlaceZone(failZonePrefab, box);
        // Saved levels name their parts by path, so siblings need names of their own.
        zone->SetName("FailZone" + std::to_string(level->failZoneObjects.size() + 1));
        zone->transform().SetParent(&failZonesObject->transform(), true);
        level->failZoneObjects.emplace_back(zone);
    }
    // The last piece is Down as well, so it has already received a fail zone at the same spot; the
    // win zone is therefore the last entry in zones.
    if (index == numWalls - 1) level->winZoneObject = PlaceZone(winZonePrefab, box);
}

SceneObject* LevelGenerator::Spawn(const std::shared_ptr<const engine::Template>& prefab, Vec3 at) {
    return engine::Instantiate(prefab, at, RotationOf(*prefab), levelObject.get());
}

// Runs for piece 0, before any enemy platform is made, which keeps the start platform first in
// platformObjects.
void LevelGenerator::PlaceStartArea(const Box& piece) {
    SceneObject* platform = Spawn(playerPlatformPrefab, {piece.centre.x, piece.top() - startAreaOffset, 0});
    Paint(platform, platformMaterial);
    level->playerPlatformObject = platform;
    level->platformObjects.emplace_back(platform);
}

void LevelGenerator::PlaceDownSlots(const Box& piece) {
    const std::vector<float> slots = DownSlots(piece);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const float side = engine::Random::Value() < 0.5f ? 1.0f : -1.0f;
        // Pushes the platform against the left or right wall. With a corridor 5 wide and a
        // platform 2 wide, the offset is 1.5, so the platform's outer edge sits exactly on the
        // corridor's edge.
        const float x = piece.centre.x + side * (piece.size.x / 2 - enemyPlatformSize.x / 2);
        const float r2 = engine::Random::Value();
        // The first slot always holds an enemy, so a piece that has slots never holds coins alone.
        // Both random values are drawn before this choice, whichever way it goes.
        if (k > 0 && r2 < COIN_ROW_CHANCE) {
            PlaceCoinRow({piece.centre.x, slots[k]}, true);
            continue;
        }
        PlaceEnemy({x, slots[k], 0}, true);
    }
}

void LevelGenerator::PlaceSideSlots(const Box& piece, Direction direction) {
    const std::vector<float> slots = SideSlots(piece, direction);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        if (k > 0 && engine::Random::Value() < COIN_ROW_CHANCE) {
            PlaceCoinRow({slots[k], piece.centre.y}, false);
            continue;
        }
        // No platform is needed here: the enemy stands on the corridor's lower edge, where the
        // solid block begins.
        PlaceEnemy({slots[k], piece.bottom(), 0}, false);
    }
}

void LevelGenerator::PlaceEnemy(Vec3 at, bool withPlatform) {
    Vec3 markerAt = at;
    if (withPlatform) {
        SceneObject* platform = Spawn(enemyPlatformPrefab, at);
        // The list already holds the start platform, so its size numbers the enemy platforms from
        // 1. The name must be set before this platform is appended.
        platform->SetName("EnemyPlatform" + std::to_string(level->platformObjects.size()));
        Paint(platform, platformMaterial);
        level->platformObjects.emplace_back(platform);
        markerAt = platform->transform().position() + Vec3(0, SPAWNER_RISE, 0);
    }
    SceneObject* marker = engine().CreateObject("EnemySpawner", levelObject.get());
    marker->transform().SetPosition(markerAt);
    marker->AddComponent<EnemySpawner>()->enemyType = enemyPrefab;

    SceneObject* preview = engine::Instantiate(enemyPrefab, marker->transform().position(),
                                               marker->transform().rotation(), levelObject.get());
    if (auto* enemy = preview->GetComponent<Enemy>()) {
        enemy->shouldSetup = false;
        enemies.emplace_back(enemy);
    }
}

void LevelGenerator::PlaceCoinRow(Vec2 slot, bool vertical) {
    const int count = engine::Random::Range(2, 5);
    // The row runs along the corridor: up and down in a Down piece, left to right in a sideways
    // one. The coin number carries on across rows, which keeps the names distinct within a level.
    for (float offset : CoinOffsets(count)) {
        const Vec3 at = vertical ? Vec3(slot.x, slot.y + offset, 0) : Vec3(slot.x + offset, slot.y, 0);
        Spawn(moneyPrefab, at)->SetName("Money" + std::to_string(++coinCount_));
    }
}

SceneObject* LevelGenerator::PlaceZone(const std::shared_ptr<const engine::Template>& prefab,
                                       const Box& piece) {
    SceneObject* zone = Spawn(prefab, {piece.centre.x, piece.bottom() + zoneBottomOffset, ZONE_Z});
    zones.emplace_back(zone);
    return zone;
}

void LevelGenerator::MakeOutline() {
    // The extremes start at the opposite ends of the float range, so the first piece replaces all
    // four.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    std::vector<engine::geom::Polygon> holes;
    for (const Box& b : pieces) {
        minX = std::min(minX, b.left());
        maxX = std::max(maxX, b.right());
        minY = std::min(minY, b.bottom());
        maxY = std::max(maxY, b.top());
        holes.push_back(engine::geom::Rectangle(b.centre, b.size));
    }
    const Vec2 centre{(minX + maxX) / 2, (minY + maxY) / 2};
    // The margin counts twice, once per side: pieces spanning 5 across give a block 21 wide.
    const Vec2 blockSize{maxX - minX + 2 * wallThickness, maxY - minY + 2 * wallThickness};

    engine::Engine& e = engine();
    SceneObject* background =
        engine::CreatePrimitive(engine::PrimitiveType::Cube, "Background", levelObject.get());
    background->transform().SetPosition({centre.x, centre.y, BACKGROUND_Z});
    background->transform().SetLocalScale({blockSize.x, blockSize.y, 1});
    background->SetActive(false);
    Paint(background, backgroundMaterial);
    level->backgroundObject = background;
    // The callback may run after a rebuild has destroyed this background, so it holds a Ref and
    // tests it instead of keeping the raw pointer.
    engine::Ref<SceneObject> shown(background);
    auto showBackground = [shown] {
        if (shown) shown->SetActive(true);
    };
    if (AnimationManager* scheduler = RootManager::animManager.get())
        scheduler->CallAfter(showBackground, BACKGROUND_DELAY);
    else
        showBackground();

    // The pieces touch along whole edges, so cutting them out one by one leaves the same solid as
    // cutting out their union: the block with one hole.
    const std::vector<engine::geom::Shape> solid =
        engine::geom::Difference({engine::geom::Rectangle(centre, blockSize)}, holes);
    std::string error;
    std::shared_ptr<engine::Mesh> mesh =
        engine::geom::ExtrudeSlab(solid, -SLAB_HALF_DEPTH, SLAB_HALF_DEPTH, &error);
    // A failed mesh is only logged: the level then stays without an outline, and outlineMesh stays
    // empty.
    if (!mesh) {
        engine::Log::Error("LevelGenerator: the outline could not be made: " + error);
    } else {
        SceneObject* outline = e.CreateObject("Outline", levelObject.get());
        outline->SetTag("GunBlock");
        outline->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        outline->AddComponent<engine::MeshRenderer>();
        Paint(outline, outlineMaterial);
        // The collider takes the same mesh that is drawn, so what is seen and what is hit agree.
        outline->AddComponent<engine::MeshCollider>()->SetMesh(std::shared_ptr<const engine::Mesh>(mesh));
        outlineMesh = mesh;
        level->outlineObject = outline;
    }

    // The cubes were only a picture of the pieces. The cut used the boxes in pieces, which remain
    // after the cubes are gone.
    if (wallsCarrierObject) engine::Destroy(wallsCarrierObject.get());
    wallsCarrierObject.reset();
}

}  // namespace game
