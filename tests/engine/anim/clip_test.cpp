// Loading clips and controllers: malformed files are clear errors naming the place, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// One malformed controller as text, with the words its error must contain; what labels the row
// when a check fails.
struct BadFile {
    const char* what;
    const char* json;
    const char* message;  // expected part of the logged error
};

// TryParse turns a format error into a null result and a log entry, where Parse throws. It gets no
// clip loader here, which is what makes the row with a clip path an error.
TEST(AnimLoading, MalformedControllersAreLoggedErrors) {
    // Places in the messages count from 0: the second state called A is reported at
    // states[1].name. In the row with keys out of order, 0.5 follows 1, so the error points at
    // keys[1], the later entry. An event at 2 in a clip of length 1 is reported at the clip's
    // length, not at the event.
    const BadFile cases[] = {
        {"not JSON", "{\"states\": [", "not valid JSON"},
        {"no states", R"({"parameters": []})", "states: missing"},
        {"wrong kind", R"({"kind": "material", "states": [{"name": "A"}]})",
         "kind: expected \"animcontroller\""},
        {"duplicate state", R"({"states": [{"name": "A"}, {"name": "A"}]})",
         "states[1].name: duplicate state \"A\""},
        {"unknown default", R"({"states": [{"name": "A"}], "defaultState": "B"})",
         "defaultState: no state named \"B\""},
        {"unknown target",
         R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transitions[0].to: no state named \"B\""},
        {"unknown parameter",
         R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "Go"}]}]})",
         "transitions[0].conditions[0].parameter: no parameter named \"Go\""},
        {"trigger with ifNot",
         R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Go", "mode": "ifNot"}]}]})",
         "a trigger parameter takes only if"},
        {"int without value",
         R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "N", "mode": "greater"}]}]})",
         "conditions[0].value: missing"},
        {"transition that always fires",
         R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
         "transitions[0]: a transition needs a condition or an exit time"},
        {"bad parameter type",
         R"({"parameters": [{"name": "X", "type": "float"}], "states": [{"name": "A"}]})",
         "parameters[0].type: unknown parameter type \"float\""},
        {"clip by path without a loader", R"({"states": [{"name": "A", "clip": "Animations/Walk"}]})",
         "states[0].clip: clip \"Animations/Walk\" given by path, but no clip loader is set"},
        {"keys out of order",
         R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "position",
             "keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]}}]})",
         "states[0].clip.tracks[0].keys[1].time: keys must be in time order"},
        {"short vector",
         R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale", "keys": [{"time": 1, "value": [1, 1]}]}]}}]})",
         "keys[0].value: expected a list of 3 numbers"},
        {"unknown property",
         R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "colour", "keys": [{"time": 1, "value": [1, 1, 1]}]}]}}]})",
         "tracks[0].property: unknown property \"colour\""},
        {"event after the end",
         R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "method": "Shoot"}]}}]})",
         "states[0].clip.length: a key or event lies after the end of the clip"},
        {"clip without length", R"({"states": [{"name": "A", "clip": {"loop": true}}]})",
         "states[0].clip.length: missing"},
        {"event argument not an integer",
         R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 0, "method": "FeetTouch", "int": "left"}]}}]})",
         "events[0].int: expected an integer"},
    };
    Log::SetQuiet(true);
    for (const BadFile& c : cases) {
        // Without this, a message logged for an earlier row could satisfy a later one.
        Log::Clear();
        // The second argument is the name the log must carry; the JSON itself comes from the
        // table. EXPECT lets the loop go on after a failure, so one bad row does not hide the
        // others.
        EXPECT_EQ(AnimatorController::TryParse(c.json, "Animations/Bad.json"), nullptr) << c.what;
        EXPECT_TRUE(Log::Contains("Animations/Bad.json")) << c.what;
        // Matched as part of the log text, so a row may give the full place or just its end, such
        // as keys[0].value. On failure the newest entry is printed, with a guard because back() on
        // an empty list is undefined.
        EXPECT_TRUE(Log::Contains(c.message))
            << c.what << ": " << (Log::Recent().empty() ? "" : Log::Recent().back().text);
    }
    // The setting is global to the process and would silence later tests. No ASSERT above can
    // return early and skip this line.
    Log::SetQuiet(false);
}

// A clip given by path is fetched through the callback passed to Parse, and a failure in that
// callback becomes a format error of the controller.
TEST(AnimLoading, ClipsByPathGoThroughTheLoader) {
    // Built once and kept, so the controller's clip can be compared with it by pointer.
    auto walk = AnimationClip::Parse(R"({"kind": "animclip", "length": 2, "loop": true})", "Animations/Walk");
    std::string asked;
    auto controller = AnimatorController::Parse(
        R"({"states": [{"name": "Walk", "clip": "Animations/Walk", "speed": 0.5}, {"name": "Empty"}]})", "c",
        [&](const std::string& path) {
            // Records the request to show that the path arrives exactly as the controller spells
            // it.
            asked = path;
            return walk;
        });
    // An ASSERT, because the lines below dereference the controller.
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(asked, "Animations/Walk");
    // Pointer equality: the state holds the very clip the loader returned, not a copy.
    EXPECT_EQ(controller->states[0].clip, walk);
    // The speed comes from the state's own entry; the clip's JSON has none.
    EXPECT_FLOAT_EQ(controller->states[0].speed, 0.5f);
    EXPECT_FLOAT_EQ(controller->states[1].length(), 1.0f) << "a state without a clip lasts a second";

    // A loader that fails is reported at the state's clip.
    Log::SetQuiet(true);
    // Drops earlier entries so that the message checked below can come only from this parse.
    Log::Clear();
    auto broken =
        AnimatorController::TryParse(R"({"states": [{"name": "Walk", "clip": "Nope"}]})", "c",
                                     [](const std::string&) -> std::shared_ptr<const AnimationClip> {
                                         // The return type above is spelled out because a lambda
                                         // that only throws would deduce void. The text thrown
                                         // here must reappear at the end of the logged message,
                                         // after the state's place and the clip's path.
                                         throw std::runtime_error("file missing");
                                     });
    // The loader's exception does not escape TryParse; the caller sees null, as with malformed
    // JSON.
    EXPECT_EQ(broken, nullptr);
    EXPECT_TRUE(Log::Contains("states[0].clip: clip \"Nope\" did not load: file missing"));
    Log::SetQuiet(false);
}

}  // namespace
