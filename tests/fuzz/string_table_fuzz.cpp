// Localisation files: the locale list and a string table (the input's two parts), loaded and looked up
// the way the game's texts are.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/loc/localization.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    auto [locales, table] = fuzz::TwoParts(fuzz::Text(data, size));
    std::string localesText(locales), tableText(table);
    engine::Localization loc;
    loc.Load([&](const std::string& path) -> std::optional<std::string> {
        if (path == "locales.json") return localesText;
        return tableText;  // every table of every locale
    });
    if (loc.loaded()) {
        for (std::size_t i = 0; i < loc.locales().size(); ++i) {
            loc.SelectLocale(static_cast<int>(i));
            (void)loc.Text("tap_to_start");
            (void)loc.Text("you_beat_players", {12});
        }
    }
    return 0;
}
