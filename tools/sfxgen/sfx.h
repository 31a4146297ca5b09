// The game's sound effects: one recipe per effect name, with the playback flags suggested for the scene's
// sound table.
#pragma once

#include <string_view>
#include <vector>

#include "tools/sfxgen/dsp.h"

namespace sfxgen {

// Loudness class of an effect: decides the level it is normalised to, so that effects of one kind match.
enum class Category { Weapon, Heavy, Impact, Mechanical, Ui, Coin, Jingle, Crowd };

struct SfxFlags {
    double clipVolume = 1.0;
    bool randomizePitch = false;
    bool usingPitch = false;
    double randomizeRange = 0.15;
    bool shouldNotSpam = false;
    bool usingDelay = false;
    double delayTimer = 0.0;
};

struct SfxRecipe {
    std::string_view name;
    Category category;
    SfxFlags flags;
    Buffer (*make)(Rng& rng);
};

const std::vector<SfxRecipe>& SfxRecipes();

// Renders a recipe with its own seed, then cleans it up (DC, tail, fades) and normalises it for its category.
Buffer RenderSfx(const SfxRecipe& recipe);

}  // namespace sfxgen
