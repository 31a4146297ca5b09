/*
 * Turns clip JSON into an AnimationClip and samples its tracks. Parse reads the text and hands the
 * tree to FromJson, which checks values while reading and throws at the first fault; TryParse
 * turns that into a log line and null. The checks establish what Sample and the animator rely on:
 * a key in each track, key times in order, events sorted by time and a length above zero.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/anim/json_read.h"
#include "engine/core/log.h"

namespace engine {

// The base class is initialised first, so it reads source and jsonPath before the members move
// from them. An empty path is shown as "(top)", as in "walk.json: (top): not valid JSON".
AnimFormatError::AnimFormatError(std::string source, std::string jsonPath, const std::string& message)
    : std::runtime_error(source + ": " + (jsonPath.empty() ? std::string("(top)") : jsonPath) + ": " +
                         message),
      source_(std::move(source)),
      jsonPath_(std::move(jsonPath)),
      detail_(message) {}

Vec3 ClipTrack::Sample(float time) const {
    if (keys.empty()) return {0, 0, 0};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly after `time`; tracks are short, so a binary search is plenty.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // With time strictly between the first and last key, next is neither begin nor end, so both
    // neighbours exist. Two keys at one time make a jump: with keys at 0, 1, 1 and 2, time 1
    // starts from the second key at 1, while a time just below 1 blends towards the first.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Keys at 1 and 3 sampled at 1.5 give u = 0.25. Linear uses that as it is; Smooth turns it
    // into 0.0625 * 2.5 = 0.15625.
    float u = (time - a.time) / span;
    // Smooth: ease in and out of each key (zero tangents).
    if (interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
}

namespace {

Interpolation ParseInterpolation(const animjson::Reader& r, const nlohmann::json& j,
                                 const std::string& path) {
    std::string s = r.String(j, path);
    if (s == "linear") return Interpolation::Linear;
    if (s == "smooth") return Interpolation::Smooth;
    // Fail has to throw: there is no value to return for an unknown word.
    r.Fail(path, "unknown interpolation \"" + s + "\" (linear or smooth)");
}

ClipProperty ParseProperty(const animjson::Reader& r, const nlohmann::json& j, const std::string& path) {
    std::string s = r.String(j, path);
    if (s == "position") return ClipProperty::Position;
    if (s == "rotation") return ClipProperty::Rotation;
    if (s == "scale") return ClipProperty::Scale;
    r.Fail(path, "unknown property \"" + s + "\" (position, rotation or scale)");
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& source,
                                                       const std::string& jsonPath) {
    animjson::Reader r{source};
    const nlohmann::json& obj = r.Object(json, jsonPath);
    // The kind is optional but must match if given. is_string is tested first because
    // get<std::string> on another JSON type would throw the library's own exception, without the
    // place in the clip.
    if (auto* k = r.Find(obj, "kind"); k && (!k->is_string() || k->get<std::string>() != "animclip")) {
        r.Fail(r.Join(jsonPath, "kind"), "expected \"animclip\"");
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = source;
    if (auto* v = r.Find(obj, "name")) clip->name = r.String(*v, r.Join(jsonPath, "name"));
    if (auto* v = r.Find(obj, "loop")) clip->loop = r.Bool(*v, r.Join(jsonPath, "loop"));
    // Read before the tracks, since it is the fallback for a track that names no interpolation of
    // its own.
    Interpolation defaultInterp = Interpolation::Linear;
    if (auto* v = r.Find(obj, "interpolation"))
        defaultInterp = ParseInterpolation(r, *v, r.Join(jsonPath, "interpolation"));

    // Latest time of any key or event, used at the end to check the given length or to stand in
    // for a missing one.
    float lastTime = 0;
    if (auto* tracks = r.Find(obj, "tracks")) {
        std::string tracksPath = r.Join(jsonPath, "tracks");
        r.Array(*tracks, tracksPath);
        for (std::size_t i = 0; i < tracks->size(); ++i) {
            std::string tp = r.Index(tracksPath, i);
            const nlohmann::json& t = r.Object((*tracks)[i], tp);
            ClipTrack track;
            if (auto* p = r.Find(t, "path")) track.path = r.String(*p, r.Join(tp, "path"));
            track.property = ParseProperty(r, r.Require(t, "property", tp), r.Join(tp, "property"));
            track.interpolation = defaultInterp;
            if (auto* v = r.Find(t, "interpolation"))
                track.interpolation = ParseInterpolation(r, *v, r.Join(tp, "interpolation"));
            std::string kp = r.Join(tp, "keys");
            const nlohmann::json& keys = r.Array(r.Require(t, "keys", tp), kp);
            if (keys.empty()) r.Fail(kp, "a track needs at least one key");
            for (std::size_t k = 0; k < keys.size(); ++k) {
                std::string kip = r.Index(kp, k);
                const nlohmann::json& key = r.Object(keys[k], kip);
                Keyframe kf;
                kf.time = r.Number(r.Require(key, "time", kip), r.Join(kip, "time"));
                kf.value = r.Vector3(r.Require(key, "value", kip), r.Join(kip, "value"));
                if (kf.time < 0) r.Fail(r.Join(kip, "time"), "must not be negative");
                // Equal times pass, which is how a track makes a sudden jump; going backwards
                // would break the binary search in Sample.
                if (!track.keys.empty() && kf.time < track.keys.back().time) {
                    r.Fail(r.Join(kip, "time"), "keys must be in time order");
                }
                lastTime = std::max(lastTime, kf.time);
                track.keys.push_back(kf);
            }
            clip->tracks.push_back(std::move(track));
        }
    }

    if (auto* events = r.Find(obj, "events")) {
        std::string ep = r.Join(jsonPath, "events");
        r.Array(*events, ep);
        for (std::size_t i = 0; i < events->size(); ++i) {
            std::string eip = r.Index(ep, i);
            const nlohmann::json& e = r.Object((*events)[i], eip);
            ClipEvent ev;
            ev.time = r.Number(r.Require(e, "time", eip), r.Join(eip, "time"));
            if (ev.time < 0) r.Fail(r.Join(eip, "time"), "must not be negative");
            ev.method = r.String(r.Require(e, "method", eip), r.Join(eip, "method"));
            if (ev.method.empty()) r.Fail(r.Join(eip, "method"), "must not be empty");
            if (auto* a = r.Find(e, "int")) ev.arg = r.Integer(*a, r.Join(eip, "int"));
            lastTime = std::max(lastTime, ev.time);
            clip->events.push_back(std::move(ev));
        }
        // A stable sort keeps events with the same time in the order they were written, and they
        // fire in that order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }

    // With the last key or event at 1.5, a missing length becomes 1.5, a length of 2 holds the
    // last keys for another half second, and a length of 1 is refused.
    if (auto* v = r.Find(obj, "length")) {
        clip->length = r.Number(*v, r.Join(jsonPath, "length"));
        if (clip->length <= 0) r.Fail(r.Join(jsonPath, "length"), "must be greater than 0");
        if (lastTime > clip->length)
            r.Fail(r.Join(jsonPath, "length"), "a key or event lies after the end of the clip");
    } else {
        // A clip whose times are all 0 needs an explicit length, because the animator divides by
        // the clip's length to count loop cycles.
        if (lastTime <= 0)
            r.Fail(r.Join(jsonPath, "length"), "missing (no key or event after time 0 to take it from)");
        clip->length = lastTime;
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& source) {
    // The last two arguments turn parse exceptions off and allow comments in the text, so bad
    // input comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false, true);
    if (json.is_discarded()) throw AnimFormatError(source, "", "not valid JSON");
    return FromJson(json, source);
}

std::shared_ptr<AnimationClip> AnimationClip::TryParse(std::string_view text, const std::string& source) {
    try {
        return Parse(text, source);
    } catch (const AnimFormatError& e) {
        // Other exception types, such as running out of memory, still pass through to the caller.
        Log::Error(std::string("Animation clip: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
