#pragma once
// Small shared helpers: shuffling, the price rounding rule, colour darkening, vector offsets, text search.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace engine {
class MeshRenderer;
}

namespace game {

struct PelkoExtensions {
    // In place: for each index i, swap with a uniform pick among i .. count - 1.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            int j = engine::Random::Range(i, count);
            std::swap(list[i], list[j]);
        }
        return list;
    }

    // valueToRound / nearestValue in single precision, rounded half to even, times nearestValue.
    // A multiple of 0 returns the value rounded the same way.
    static int RoundToNearest(float valueToRound, int nearestValue);

    // ---- Colour tweens on a renderer's own material (pelko_color_tweens.cpp); they die with the renderer.
    // "_BaseColor" to desiredColor and the two shade colours to it darkened by 0.25, each from colorFrom,
    // over `duration` of game time.
    static void AnimateSkinColorFrom(engine::MeshRenderer& renderer, engine::Color desiredColor,
                                     engine::Color colorFrom, float duration);
    // The same on real time, with "_TextureImpact" from 0 to 1.
    static void UnscaledAnimateSkinColorFrom(engine::MeshRenderer& renderer, engine::Color desiredColor,
                                             engine::Color colorFrom, float duration);
    // A flash on real time, `repeat` passes of `duration` back and forth, from colorFrom to the target
    // (the current main colour with useOriginalColor, else desiredColor), the outline to its current
    // colour and "_TextureImpact" 0 to 1. A flash still running on the material is completed first, so
    // the colours read as the target are never a flash's own.
    static void AnimateColorFrom(engine::MeshRenderer& renderer, engine::Color desiredColor,
                                 engine::Color colorFrom, float duration, int repeat, bool useOriginalColor);
    // The id the flash tweens of a material carry.
    static std::string ColorFlashId(const void* material);

    // Moves a colour toward opaque black by `amount` (clamped to 0..1).
    static engine::Color Darker(const engine::Color& fromColor, float amount);

    static void LocalOffsetBy(engine::Transform& transform, engine::Vec3 offset) {
        transform.SetLocalPosition(transform.localPosition() + offset);
    }
    static engine::Vec3 OffsetBy(engine::Vec3 vector3, engine::Vec3 offset) { return vector3 + offset; }

    // Character by character, ignoring case in any script ("Été" contains "ÉT"); a missing source is
    // never a match.
    static bool ContainsCaseInsensitive(const std::string* source, std::string_view substring);
    static bool ContainsCaseInsensitive(std::string_view source, std::string_view substring) {
        std::string s(source);
        return ContainsCaseInsensitive(&s, substring);
    }
};

}  // namespace game
