// kill_driver DATA_DIR: the whole game, headless, on a real data folder, saving through the game's own
// save store as fast as it can. It prints "started <coins>" once the game scene runs, then after each
// committed step k (player name "P<k>", then one more coin, so coins == k) "commit <k>". The kill test
// kills it at random moments and checks that every reported commit survived.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/boot.h"
#include "game/core/player_preferences.h"

namespace {

void Say(const std::string& line) {
    std::string out = line + "\n";
    // Unbuffered: a line is out before the next step begins.
    if (write(STDOUT_FILENO, out.data(), out.size()) < 0) _exit(4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kill_driver DATA_DIR\n");
        return 2;
    }
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    game::BootOptions options;
    options.dataDir = argv[1];
    options.assetsDir = RECOIL_ASSETS;
    options.sdkInitDelay = 0;
    if (!game::Boot(engine, options)) return 1;
    constexpr float FRAME = 1.0f / 60.0f;
    for (int i = 0; i < 600 && engine.activeScene() != 1; ++i) engine.Step(FRAME);
    if (engine.activeScene() != 1 || !engine.sceneLoadError().empty()) return 3;
    auto& prefs = game::PlayerPreferences::Instance();
    Say("started " + std::to_string(prefs.GetCoins()));
    for (;;) {
        for (int i = 0; i < 8; ++i) {
            int next = prefs.GetCoins() + 1;
            prefs.UpdatePlayerName("P" + std::to_string(next));
            prefs.AddCoin(1);
            Say("commit " + std::to_string(next));
        }
        engine.Step(FRAME);
    }
}
