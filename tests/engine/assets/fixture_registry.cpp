/*
 * Registers the fixture enums, the record and the components with the asset registry, so that text
 * data can name them and fill their members through member pointers. The registered strings are
 * the names that data has to use, and they match the C++ member names. A member left out here,
 * such as awakeCount or targetAtAwake, stays runtime state that a test reads directly.
 */
#include "engine/assets/registry.h"
#include "tests/engine/assets/fixture_components.h"

RECOIL_ENUM(fixture::Shape, {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}});
// The numbers repeat the enumerator values and are separate bits, so a combined value such as 1 +
// 4 stays distinct from each single name.
RECOIL_ENUM(fixture::Freeze, {{"None", 0}, {"PositionX", 1}, {"PositionY", 2}, {"RotationZ", 4}});

RECOIL_RECORD(fixture::SoundRow, "SoundRow", t) {
    t.Field("clipName", &fixture::SoundRow::clipName);
    t.Field("volume", &fixture::SoundRow::volume);
    t.Field("ids", &fixture::SoundRow::ids);
    t.Field("source", &fixture::SoundRow::source);
}

RECOIL_COMPONENT(fixture::Counter, "Counter", t) {
    t.Field("value", &fixture::Counter::value);
}

RECOIL_COMPONENT(fixture::LabelledCounter, "LabelledCounter", t) {
    // Brings in the fields registered for Counter, so "value" can be set on a LabelledCounter
    // without being listed again.
    t.Base<fixture::Counter>();
    t.Field("label", &fixture::LabelledCounter::label);
}

RECOIL_COMPONENT(fixture::Probe, "Probe", t) {
    using P = fixture::Probe;
    t.Field("flag", &P::flag)
        .Field("count", &P::count)
        .Field("speed", &P::speed)
        .Field("precise", &P::precise);
    t.Field("label", &P::label).Field("shape", &P::shape).Field("freeze", &P::freeze);
    t.Field("v2", &P::v2).Field("v3", &P::v3).Field("v4", &P::v4).Field("turn", &P::turn);
    t.Field("tint", &P::tint).Field("html", &P::html);
    t.Field("numbers", &P::numbers)
        .Field("words", &P::words)
        .Field("bits", &P::bits)
        .Field("palette", &P::palette);
    t.Field("target", &P::target).Field("counter", &P::counter).Field("targets", &P::targets);
    t.Field("prefab", &P::prefab)
        .Field("icon", &P::icon)
        .Field("material", &P::material)
        .Field("names", &P::names);
    t.Field("row", &P::row).Field("rows", &P::rows);
}
