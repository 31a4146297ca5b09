// The stand-in SDK's two hand-edited files: remote tuning values, mapped onto the game's six records
// the way start-up maps them, and the ad settings.
#include "engine/core/log.h"
#include "engine/sdk/ad_settings.h"
#include "engine/sdk/json_file.h"
#include "engine/sdk/remote_config.h"
#include "game/core/configs/balancing.h"
#include "game/core/sdk/tamrel_kit.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Looks the record type's own name up in the config and maps that entry onto a fresh record. The
// record is then dropped: only getting through the mapping matters here.
template <class T>
void Apply(const engine::RemoteConfig& config) {
    T record{};
    game::TamrelKit::ApplyRemote(record, config.Get(game::RecordName<T>()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A function-local static is initialised once, so the log is silenced on the first input and
    // left alone afterwards.
    static bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    auto [remote, ads] = fuzz::TwoParts(fuzz::Text(data, size));
    if (auto doc = engine::ParseJsonFileText(remote, "fuzz", "remote config")) {
        engine::RemoteConfig config = engine::RemoteConfig::FromJson(*doc, "fuzz");
        Apply<game::Balancing>(config);
        Apply<game::Balancing2>(config);
        Apply<game::Balancing3>(config);
        Apply<game::Balancing4>(config);
        Apply<game::Balancing5>(config);
        Apply<game::Balancing6>(config);
        for (const std::string& type : config.Types()) (void)engine::JsonExcerpt(config.Get(type).fields());
    }
    // Runs whether or not the remote part parsed. An input without a second part feeds its first
    // part to this parser too, so one text exercises both readers.
    if (auto doc = engine::ParseJsonFileText(ads.empty() ? remote : ads, "fuzz", "ad settings"))
        (void)engine::AdSettings::FromJson(*doc, "fuzz");
    return 0;
}
