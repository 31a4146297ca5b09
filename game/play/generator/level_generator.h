#pragma once
// LevelGenerator: the developer's level maker. Placed in a scene, key C builds a random level in the
// running scene (destroying the previous one), key V strips the preview enemies and switches off every
// zone but the first, so that the "Level" root can be saved as a level template (tools/levelgen does
// that headless, with the same code). Nothing in the game's flow calls it.
//
// A level is a chain of 4 to 6 corridor pieces, each an axis-aligned box, running down with short
// sideways steps. A solid block around them, minus the pieces, is the level's outline: a slab mesh with
// one hole, drawn and collided with. On the pieces stand the start platform, enemy platforms with their
// spawn markers and preview enemies, coin rows, the fail zones and the win zone.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Material;
class Mesh;
class SceneObject;
class Template;
}  // namespace engine

namespace game {

class Enemy;
class Level;

class LevelGenerator : public engine::Component {
public:
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    // One corridor piece: a unit cube scaled to the piece, centred on it.
    struct Wall {
        Direction direction = Direction::Down;
        engine::Ref<engine::SceneObject> wallObject;
    };

    // Where a piece lies: its centre and its size in the plane.
    struct Box {
        engine::Vec2 centre{0, 0};
        engine::Vec2 size{0, 0};
        float bottom() const { return centre.y - size.y / 2; }
        float top() const { return centre.y + size.y / 2; }
        float left() const { return centre.x - size.x / 2; }
        float right() const { return centre.x + size.x / 2; }
    };

    // Resources, loaded when the component starts.
    static constexpr const char* ENEMY_PLATFORM_PATH = "Prefabs/Path/EnemyPlatform";
    static constexpr const char* PLAYER_PLATFORM_PATH = "Prefabs/Path/PlayerPlatform";
    static constexpr const char* FAIL_ZONE_PATH = "Prefabs/Entities/FailZone";
    static constexpr const char* WIN_ZONE_PATH = "Prefabs/Entities/WinZone";
    static constexpr const char* MONEY_PATH = "Prefabs/Entities/Money";
    static constexpr const char* ENEMY_PATH = "Prefabs/Enemy/Enemy-1-1";
    static constexpr const char* OUTLINE_MAT_PATH = "Mats-Shader/LevelMats/lv1-5/wall";
    static constexpr const char* BACKGROUND_MAT_PATH = "Mats-Shader/LevelMats/lv1-5/background";
    static constexpr const char* PLATFORM_MAT_PATH = "Mats-Shader/LevelMats/lv1-5/platform";

    // The outline is a slab through the plane of play; the background lies behind it.
    static constexpr float SLAB_HALF_DEPTH = 0.5f;
    static constexpr float BACKGROUND_Z = -1;
    static constexpr float ZONE_Z = 0.4f;
    static constexpr float SPAWNER_RISE = 0.2f;
    static constexpr float REBUILD_DELAY = 0.1f;     // game seconds between destroying and building
    static constexpr float BACKGROUND_DELAY = 0.5f;  // game seconds before the background shows
    static constexpr float COIN_ROW_CHANCE = 0.4f;

    // ---- Fixed tuning (the scene does not set these)
    float gapThickness = 5;   // width of every corridor
    float wallThickness = 8;  // solid margin of the block around the pieces, on each side
    engine::Vec2 startAreaLengthRange{5, 6};
    engine::Vec2 downWallLengthRange{16, 25};
    engine::Vec2 leftWallLengthRange{2, 6};
    engine::Vec2 rightWallLengthRange{2, 6};
    float startAreaOffset = 2.5f;   // start platform below the top of the first piece
    float zoneBottomOffset = 0.4f;  // fail and win zones above the bottom of their piece
    float distBetweenEnemies = 7;   // spacing of the slots along a piece
    float distBetweenCorners = 4;   // slot-free margin at each end of a piece
    float distBetweenMoneys = 1.25f;

    // ---- Engine callbacks
    void Start() override;
    void Update() override;

    // ---- Operations (keys C and V)
    // Destroys the current level, waits REBUILD_DELAY and builds a new one. Ignored while one is pending.
    void RequestRebuild();
    bool rebuildPending() const { return rebuildPending_; }
    // Builds a level now (the lists start empty).
    void BuildLevel();
    // Destroys the preview enemies and switches off every zone but the first. Nothing without a level.
    void PrepareForSaving();

    // ---- The rules, as functions of their inputs
    // The direction of piece `index` of `count`, after `previous`; `draw` picks among Left, Right and
    // Down after a Down piece (0, 1, 2).
    static Direction DirectionFor(int index, int count, std::optional<Direction> previous, int draw);
    // Where a piece of `size` going `direction` lies after the piece `previous` that went
    // `previousDirection`; without a previous piece it sits at the origin.
    Box PlaceAfter(const Box* previous, Direction previousDirection, Direction direction,
                   engine::Vec2 size) const;
    // The heights of the slots of a Down piece, bottom to top.
    std::vector<float> DownSlots(const Box& piece) const;
    // The x of the slots of a sideways piece, in the direction of travel.
    std::vector<float> SideSlots(const Box& piece, Direction direction) const;
    // Offsets of a row of `count` coins, centred on its slot.
    std::vector<float> CoinOffsets(int count) const;

    // ---- State
    engine::Ref<engine::SceneObject> levelObject;
    engine::Ref<engine::SceneObject> wallsCarrierObject;
    engine::Ref<engine::SceneObject> failZonesObject;
    std::vector<Wall> walls;                  // in building order; the boxes go once the outline is cut
    std::vector<Box> pieces;                  // where each piece lay, kept after its box is gone
    std::vector<engine::Ref<Enemy>> enemies;  // the preview enemies
    std::vector<engine::Ref<engine::SceneObject>> zones;  // fail zones and the win zone, in creation order
    std::shared_ptr<engine::Mesh> outlineMesh;
    engine::Ref<Level> level;
    int numWalls = 0;
    engine::Vec3 enemyPlatformSize{1, 1, 1};

    std::shared_ptr<const engine::Template> enemyPlatformPrefab;
    std::shared_ptr<const engine::Template> playerPlatformPrefab;
    std::shared_ptr<const engine::Template> failZonePrefab;
    std::shared_ptr<const engine::Template> winZonePrefab;
    std::shared_ptr<const engine::Template> moneyPrefab;
    std::shared_ptr<const engine::Template> enemyPrefab;
    std::shared_ptr<const engine::Material> outlineMaterial;
    std::shared_ptr<const engine::Material> backgroundMaterial;
    std::shared_ptr<const engine::Material> platformMaterial;

private:
    void LoadResources();
    engine::Routine Rebuild();
    void DestroyLevel();
    void MakePiece(int index);
    void PlaceStartArea(const Box& piece);
    void PlaceDownSlots(const Box& piece);
    void PlaceSideSlots(const Box& piece, Direction direction);
    void PlaceEnemy(engine::Vec3 at, bool withPlatform);
    void PlaceCoinRow(engine::Vec2 slot, bool vertical);
    engine::SceneObject* PlaceZone(const std::shared_ptr<const engine::Template>& prefab, const Box& piece);
    void MakeOutline();
    engine::SceneObject* Spawn(const std::shared_ptr<const engine::Template>& prefab, engine::Vec3 at);
    engine::Vec2 LengthRange(Direction direction, int index) const;

    bool rebuildPending_ = false;
    int coinCount_ = 0;
};

}  // namespace game
