#pragma once
// Keyboard keys the game and tools read, named as in scripted input files ("C", "Space", "Escape").
#include <string_view>

namespace engine {

enum class Key {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Count
};

const char* KeyName(Key key);
// Case-insensitive; false for unknown names.
bool ParseKeyName(std::string_view name, Key& out);

}  // namespace engine
