/*
 * Drives the engine's input service headless, through three ways in: injected taps and keys,
 * hand-built SDL events, and scripts replayed by frame number. Presses from these sources are
 * gathered first and show only once the next engine step starts a frame, so the tests queue input,
 * step, then read the result. The step after that clears taps and key presses, while the pointer
 * position and held state carry over. Script parsing is also tested on its own, without an engine.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

// The event starts zeroed, so the fields not set here, such as modifiers and scancode, read as
// none.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The position is in window pixels with y running down, as SDL reports it. Passing
// SDL_TOUCH_MOUSEID as the mouse id makes the event look like one SDL derived from a touch.
SDL_Event MouseDown(int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
    return e;
}

}  // namespace

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay declared below the engine: members initialise in declaration order, and this
    // reference is taken from it.
    Input& input = engine.Get<Input>();
    void Step() { engine.Step(1.0f / 60); }
};

TEST_F(InputTest, InjectedTapsAndKeysLastExactlyOneFrame) {
    input.InjectTap({100, 200});
    input.InjectKey(Key::C);
    EXPECT_FALSE(input.tapped()) << "nothing shows before the next frame starts";
    Step();
    EXPECT_TRUE(input.tapped());
    EXPECT_EQ(input.tapCount(), 1);
    EXPECT_EQ(input.tapPosition(), (Vec2{100, 200}));
    EXPECT_TRUE(input.KeyPressed(Key::C));
    EXPECT_FALSE(input.KeyPressed(Key::V));
    Step();
    EXPECT_FALSE(input.tapped());
    EXPECT_FALSE(input.KeyPressed(Key::C));
    EXPECT_EQ(input.pointerPosition(), (Vec2{100, 200})) << "the pointer stays where it was";
}

TEST_F(InputTest, WindowEventsMakeTapsOnlyFromLeftButtonTouchAndSpace) {
    // A 450 x 900 window showing a 720 x 1440 picture: scale 1.6, y flipped.
    input.SetPointerMapping(nullptr, {450, 900});
    input.SetRenderSize({720, 1440});
    input.HandleEvent(MouseDown(225, 0));
    input.HandleEvent(MouseDown(10, 10, 0, SDL_BUTTON_RIGHT));
    input.HandleEvent(MouseDown(10, 10, SDL_TOUCH_MOUSEID));  // the copy SDL makes of a touch
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    input.HandleEvent(finger);
    Step();
    // Four events give two taps, as the right button and the touch copy are dropped. The mouse tap
    // is 225 × 1.6 = 360 and (900 − 0) × 1.6 = 1440; the finger's 0.5, 0.5 is a fraction of the
    // window, so it lands at 360, 720.
    ASSERT_EQ(input.tapCount(), 2);
    EXPECT_EQ(input.taps()[0], (Vec2{360, 1440}));
    EXPECT_EQ(input.taps()[1], (Vec2{360, 720}));
    EXPECT_TRUE(input.pointerHeld());

    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_v));
    Step();
    EXPECT_EQ(input.tapCount(), 1) << "space taps";
    EXPECT_TRUE(input.KeyPressed(Key::Space));
    EXPECT_TRUE(input.KeyPressed(Key::V));
    EXPECT_TRUE(input.KeyHeld(Key::V));

    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, true));  // auto-repeat is not a new press
    Step();
    EXPECT_FALSE(input.tapped());
    EXPECT_FALSE(input.KeyPressed(Key::V));
    // A release shows at once, without a step, unlike a press.
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_v));
    EXPECT_FALSE(input.KeyHeld(Key::V));

    // No button-up or finger-up was sent, so the pointer is still held until this call.
    input.ReleaseAll();
    Step();
    EXPECT_FALSE(input.pointerHeld());
}

TEST(InputScript, ParsesEventsAndReportsBadLines) {
    InputScript s = ParseInputScript(
        "# demo\n"
        "30 tap\n"
        "10 tap 360 200   # out of order is fine\n"
        "\n"
        "45 key c\n"
        "45 key Space\n"
        "50 quit\n"
        "x tap\n"
        "0 tap\n"
        "12 tap 1\n"
        "13 key Hyper\n"
        "14 jump\n"
        "15\n",
        "demo.txt");
    ASSERT_EQ(s.events.size(), 5u);
    EXPECT_EQ(s.events[0].frame, 10);
    EXPECT_TRUE(s.events[0].hasPosition);
    EXPECT_EQ(s.events[0].position, (Vec2{360, 200}));
    EXPECT_EQ(s.events[1].frame, 30);
    EXPECT_FALSE(s.events[1].hasPosition);
    // Events are sorted by frame, and the two on frame 45 keep their order in the file.
    EXPECT_EQ(s.events[2].key, Key::C);
    EXPECT_EQ(s.events[3].key, Key::Space);
    EXPECT_EQ(s.events[4].kind, InputScriptEvent::Kind::Quit);
    ASSERT_EQ(s.errors.size(), 6u);
    EXPECT_EQ(s.errors[0].rfind("demo.txt:8:", 0), 0u) << s.errors[0];
    EXPECT_EQ(s.errors[5].rfind("demo.txt:13:", 0), 0u) << s.errors[5];
}

TEST_F(InputTest, ScriptReplaysByFrameNumber) {
    std::string file = ::testing::TempDir() + "recoil_input_script.txt";
    {
        // The inner scope closes the stream, so the text is on disk before the script is loaded.
        std::ofstream out(file);
        out << "2 tap 10 20\n3 key V\n3 tap\n5 quit\nnonsense\n";
    }
    input.SetRenderSize({720, 1280});
    Log::Clear();
    ASSERT_TRUE(input.LoadScript(file));
    EXPECT_TRUE(Log::Contains(file + ":5:"));
    Step();  // frame 1
    EXPECT_FALSE(input.tapped());
    Step();  // frame 2
    EXPECT_EQ(input.tapPosition(), (Vec2{10, 20}));
    Step();  // frame 3
    EXPECT_TRUE(input.KeyPressed(Key::V));
    EXPECT_EQ(input.tapPosition(), (Vec2{360, 640})) << "a tap without a position lands mid-picture";
    // Frame 4 has no events; the quit waits for frame 5.
    Step();
    EXPECT_FALSE(engine.quitRequested());
    Step();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(input.scriptFinished());
    std::remove(file.c_str());

    EXPECT_FALSE(input.LoadScript("/nonexistent/script.txt"));
    EXPECT_TRUE(Log::Contains("cannot read the input script"));
}

// --input names a file the user chose: a byte-order mark is fine, anything but a small regular file
// is refused at once with the reason.
TEST_F(InputTest, ScriptFilesFromOutside) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "recoil_input_files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    // The literal is split because a hex escape takes in every hex digit after it: joined up, the
    // 1 of "1 tap" would become part of \xBF.
    std::ofstream(dir / "bom.txt") << "\xEF\xBB\xBF"
                                   << "1 tap 5 6\n2 quit\n";
    // One byte over the limit, and all of it a comment, so only the size can be the reason for
    // refusal.
    std::ofstream(dir / "huge.txt") << std::string(Input::MAX_SCRIPT_BYTES + 1, '#');
    Input& input = engine.Get<Input>();
    Log::Clear();
    EXPECT_TRUE(input.LoadScript((dir / "bom.txt").string()));
    EXPECT_FALSE(Log::Contains("line skipped"));
    Step();
    EXPECT_EQ(input.tapPosition(), (Vec2{5, 6}));
    EXPECT_FALSE(input.LoadScript((dir / "folder").string()));
    EXPECT_TRUE(Log::Contains("it is a folder"));
    EXPECT_FALSE(input.LoadScript((dir / "huge.txt").string()));
    EXPECT_TRUE(Log::Contains("more than the limit"));
    std::filesystem::remove_all(dir);
}
