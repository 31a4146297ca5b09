/*
 * Dresses a level template on creation: Awake fetches the current material set, copies it into the
 * component's own fields, then walks the renderer lists. Those fields must be filled before the
 * loops, which read them. The same pass collects the renderers into blackOutMats.
 */
#include "game/play/level_settings.h"

#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/play/level_dressing.h"
#include "game/play/level_mats.h"

RECOIL_COMPONENT(game::LevelSettings, "LevelSettings", t) {
    t.Field("spawnPoints", &game::LevelSettings::spawnPoints);
    t.Field("failZones", &game::LevelSettings::failZones);
    t.Field("winZone", &game::LevelSettings::winZone);
    t.Field("playerPos", &game::LevelSettings::playerPos);
    t.Field("outlineWalls", &game::LevelSettings::outlineWalls);
    t.Field("backgroundWalls", &game::LevelSettings::backgroundWalls);
    t.Field("platforms", &game::LevelSettings::platforms);
    t.Field("otherParts", &game::LevelSettings::otherParts);
    t.Field("outlineWallMat", &game::LevelSettings::outlineWallMat);
    t.Field("platformMat", &game::LevelSettings::platformMat);
    t.Field("backgroundMat", &game::LevelSettings::backgroundMat);
}

namespace game {

void LevelSettings::Awake() {
    // Starts from an empty list, so renderers are not entered twice if Awake runs again.
    blackOutMats.clear();
    const LevelMats* mats = CurrentLevelMats("LevelSettings");
    // Without a set, the materials saved in the template stay in the fields and are applied below.
    if (mats) {
        outlineWallMat = mats->aroundWallsMat;
        platformMat = mats->platformNoOutlineMat;
        backgroundMat = mats->backgroundMat;
    }
    // These parts keep their own materials and are only collected.
    for (const auto& r : otherParts) {
        if (r) blackOutMats.push_back(r);
    }
    for (const auto& r : outlineWalls) {
        if (!r) continue;
        // Only untagged walls become "GunBlock"; a tag chosen in the template is kept.
        if (r->object().CompareTag("Untagged")) r->object().SetTag("GunBlock");
        if (outlineWallMat) r->SetSharedMaterial(outlineWallMat);
        blackOutMats.push_back(r);
    }
    for (const auto& r : backgroundWalls) {
        if (!r) continue;
        if (backgroundMat) r->SetSharedMaterial(backgroundMat);
        blackOutMats.push_back(r);
    }
    for (const auto& r : platforms) {
        if (!r) continue;
        if (platformMat) r->SetSharedMaterial(platformMat);
        blackOutMats.push_back(r);
    }
}

}  // namespace game
