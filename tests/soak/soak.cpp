// soak: levels of the campaign played one after another in one process, headless, each in a fresh
// game (booted, played to its end and torn down), with three kinds of play in turn: the level's
// recorded winning taps, those taps with random ones mixed in and some left out, and random taps
// alone (an offer that stops the play, a bonus portal's, is answered with a tap on one of its
// buttons). It checks what a long session needs:
//  - nothing crashes, and nothing logs an error (an exception escaping a callback is logged as one);
//  - no stuck state: every level ends, won or lost, within its time limit (a random player who stops
//    tapping still falls into a fail zone or is shot), and the end-of-level screen then runs;
//  - after the first levels have warmed every cache, the resident memory stays flat.
//
//   soak [--levels N] [--seed N] [--only I]
//
// Each level's play is drawn from the seed and its place in the run, so `--only I` plays the I-th level
// of a run again by itself.
//
// Exit status 0 when every check held, 1 when one did not (each failure is printed as it happens).
// `make soak` plays a thousand levels; CTest plays a short run (in the sanitizer build too).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/bonus_popup_controller.h"
#include "game/ui/gui_manager.h"
#include "tests/e2e/game_harness.h"
#include "tests/levels/level_run.h"

namespace {

constexpr int LEVELS_IN_CAMPAIGN = 45;
// Every level ends within this many frames of play (won, or lost in a fail zone or to the enemies).
constexpr int MAX_FRAMES = 7500;            // 5 minutes of play at 0.04 s a frame
constexpr int RECORDED_GRACE_FRAMES = 400;  // after the last planned tap, before random taps take over
constexpr int END_SCREEN_FRAMES = 100;      // the end-of-level screen after the finish or the death
constexpr int OFFER_THINKING_FRAMES = 25;   // a bonus room's offer stays this long before it is answered
// Memory: the levels before this many have warmed the caches (templates, meshes, sounds, glyphs);
// after it the resident size may not grow by more than the allowance.
constexpr int WARM_UP_LEVELS = 90;
constexpr double MEMORY_ALLOWANCE_MB = 24;

enum class PlayKind { Recorded, Mixed, Random };
const char* const PLAY_NAMES[] = {"recorded", "recorded+random", "random"};

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Whether to tap on each frame of play: the kind's own taps first, and once they are used up (a
// recorded play that no longer wins, a mixed one that went astray) a random player's, to the end.
class Tapper {
public:
    Tapper(PlayKind kind, const test::TapSequence& recorded, std::mt19937& rng) : rng_(rng) {
        std::uniform_real_distribution<float> unit(0, 1);
        if (kind == PlayKind::Recorded) {
            planned_ = recorded.taps;
        } else if (kind == PlayKind::Mixed) {
            const int last = recorded.taps.empty() ? 0 : recorded.taps.back();
            for (int f : recorded.taps)
                if (unit(rng) >= 0.1f) planned_.push_back(f);
            for (int f = 0; f <= last; ++f)
                if (unit(rng) < 0.02f) planned_.push_back(f);
            std::sort(planned_.begin(), planned_.end());
            planned_.erase(std::unique(planned_.begin(), planned_.end()), planned_.end());
        }
        randomFrom_ = planned_.empty() ? 0 : planned_.back() + RECORDED_GRACE_FRAMES;
    }
    bool Tap(int frame) {
        while (next_ < planned_.size() && planned_[next_] < frame) ++next_;
        if (next_ < planned_.size()) return planned_[next_] == frame;
        if (frame < randomFrom_) return false;
        // A random player: a tap every few frames, at a pace that changes now and then.
        if (frame >= nextRandom_) {
            if (frame >= nextPace_) {
                maxGap_ = std::uniform_int_distribution<int>(6, 60)(rng_);
                nextPace_ = frame + std::uniform_int_distribution<int>(50, 400)(rng_);
            }
            nextRandom_ = frame + std::uniform_int_distribution<int>(2, maxGap_)(rng_);
            return true;
        }
        return false;
    }

private:
    std::mt19937& rng_;
    std::vector<int> planned_;
    std::size_t next_ = 0;
    int randomFrom_ = 0, nextRandom_ = 0, nextPace_ = 0, maxGap_ = 20;
};

bool BonusOfferOpen() {
    const game::GUIManager* gui = game::RootManager::uiManager.get();
    return gui && gui->isBonusPopupOpen();
}

// A bonus portal's offer holds the fighter in the air until it is answered, as a player would: a tap
// on one of its two buttons after a moment, entering the room (through a video) half the time. A game
// without the room (nothing tagged "BonusLevel") would leave the fighter in the level with a gun that
// never reloads, so there the offer is always turned down and counted apart.
enum class Answer { None, TurnedDown, Entered, TurnedDownNoRoom };

Answer AnswerBonusOffer(test::LevelRun& run, std::mt19937& rng) {
    engine::Engine& e = run.harness().engine();
    auto offers = e.FindComponents<game::BonusPopupController>();
    if (offers.empty()) return Answer::None;
    const game::BonusPopupController& offer = *offers.front();
    const bool hasRoom = e.FindWithTag("BonusLevel") != nullptr;
    const bool enter = std::uniform_int_distribution<int>(0, 1)(rng) == 1 && hasRoom;
    engine::Button* button = enter ? offer.buttonEnter.get() : offer.buttonLoseIt.get();
    if (!button || !button->object().activeInHierarchy()) return Answer::None;
    e.Get<engine::UI>().UpdateLayout();
    run.harness().Tap(button->GetComponent<engine::RectTransform>()->screenRect().center());
    return enter ? Answer::Entered : hasRoom ? Answer::TurnedDown : Answer::TurnedDownNoRoom;
}

struct Outcome {
    bool started = false, ended = false, won = false;
    int frames = 0;
    int offers = 0;          // bonus offers answered
    int noRoom = 0;          // ... turned down because the game has no room
    bool bonusRoom = false;  // whether the room was entered
    std::string state;       // where the player was when the level had not ended
};

Outcome PlayLevel(int level, PlayKind kind, const test::TapSequence& recorded, std::mt19937& rng) {
    Outcome out;
    Tapper tapper(kind, recorded, rng);
    // The recorded play was found with the first seed; the others play with random numbers of their own.
    test::LevelRun run(level, kind == PlayKind::Recorded ? 1u : static_cast<unsigned>(rng()));
    if (!run.Start()) return out;
    out.started = true;
    int offerFrames = 0;
    while (!run.over() && run.frame() < MAX_FRAMES) {
        if (BonusOfferOpen()) {
            if (++offerFrames % OFFER_THINKING_FRAMES == 0) {
                const Answer a = AnswerBonusOffer(run, rng);
                out.offers += a != Answer::None;
                out.noRoom += a == Answer::TurnedDownNoRoom;
            }
            run.Step(false);
            continue;
        }
        offerFrames = 0;
        run.Step(tapper.Tap(run.frame()));
        const game::GameplayManager* gm = game::RootManager::gameplayManager.get();
        out.bonusRoom = out.bonusRoom || (gm && gm->isInBonusScene);
    }
    out.ended = run.over();
    out.won = run.won();
    out.frames = run.frame();
    if (!out.ended) {
        const engine::Vec3 p = run.playerPosition(), v = run.playerVelocity();
        char text[512];
        std::snprintf(
            text, sizeof text,
            "the player at (%.2f, %.2f) moving (%.2f, %.2f), spin %.2f, %d rounds (%d in all)%s, health %d, "
            "%d enemies alive, %d guarding, the way down at %.2f%s%s%s",
            p.x, p.y, v.x, v.y, run.spin(), run.ammo(), run.totalAmmo(),
            run.canShoot() ? "" : " (cannot shoot)", run.health(), run.livingEnemies(), run.guards(),
            run.barrierY(), run.winZoneOpen() ? " (the finish open)" : "",
            run.inSlowMotion() ? ", in slow motion" : "", BonusOfferOpen() ? ", the bonus offer open" : "");
        out.state = text;
    }
    for (int i = 0; i < END_SCREEN_FRAMES; ++i) run.Step(false);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 45, only = 0;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--levels" && i + 1 < argc) {
            levels = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--only" && i + 1 < argc) {
            only = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: soak [--levels N] [--seed N] [--only I]\n");
            return 2;
        }
    }
    std::vector<test::TapSequence> recorded(LEVELS_IN_CAMPAIGN + 1);
    for (int k = 1; k <= LEVELS_IN_CAMPAIGN; ++k) {
        std::string error;
        if (!test::ReadTapFile(test::TapFilePath(k), recorded[static_cast<std::size_t>(k)], error)) {
            std::fprintf(stderr, "soak: %s\n", error.c_str());
            return 1;
        }
    }

    // Every error the game logs counts against it, with the level it came in.
    int errors = 0;
    int current = 0;
    const int listener = engine::Log::AddListener([&](const engine::LogEntry& e) {
        if (e.level != engine::LogLevel::Error) return;
        ++errors;
        std::fprintf(stderr, "soak: level %d logged an error: %s\n", current, e.text.c_str());
    });

    int failures = 0, won = 0, lost = 0, played = 0, offers = 0, rooms = 0, noRoom = 0;
    double warmMb = 0, peakAfterWarmMb = 0;
    for (int i = only ? only - 1 : 0; i < (only ? only : levels); ++i) {
        std::mt19937 rng(seed * 1000003u + static_cast<unsigned>(i));
        const int level = i % LEVELS_IN_CAMPAIGN + 1;
        const auto kind = static_cast<PlayKind>((i / LEVELS_IN_CAMPAIGN + i) % 3);
        current = level;
        const Outcome o = PlayLevel(level, kind, recorded[static_cast<std::size_t>(level)], rng);
        if (!o.started || !o.ended) {
            ++failures;
            std::fprintf(
                stderr, "soak: level %d (%s play, #%d) %s\n", level, PLAY_NAMES[static_cast<int>(kind)],
                i + 1,
                !o.started
                    ? "never started"
                    : ("had not ended after " + std::to_string(o.frames) + " frames: " + o.state).c_str());
        }
        (o.won ? won : lost) += o.ended;
        ++played;
        offers += o.offers;
        noRoom += o.noRoom;
        rooms += o.bonusRoom;
        const double mb = ResidentMb();
        if (i + 1 == WARM_UP_LEVELS) warmMb = mb;
        if (i + 1 > WARM_UP_LEVELS) peakAfterWarmMb = std::max(peakAfterWarmMb, mb);
        if ((i + 1) % 45 == 0 || i + 1 == levels) {
            std::printf("soak: %d levels played (%d won, %d lost), %.1f MB resident\n", i + 1, won, lost, mb);
            std::fflush(stdout);
        }
    }
    engine::Log::RemoveListener(listener);

    bool memoryFlat = true;
    if (played > WARM_UP_LEVELS) {
        const double growth = peakAfterWarmMb - warmMb;
        memoryFlat = growth <= MEMORY_ALLOWANCE_MB;
        std::printf(
            "soak: resident memory %.1f MB after %d levels, at most %.1f MB after them (%+.1f MB; allowed "
            "%.0f MB)\n",
            warmMb, WARM_UP_LEVELS, peakAfterWarmMb, growth, MEMORY_ALLOWANCE_MB);
    }
    if (noRoom > 0)
        std::printf(
            "soak: %d bonus offers turned down because the game has no bonus room (nothing tagged "
            "\"BonusLevel\")\n",
            noRoom);
    failures += errors;
    if (!memoryFlat) ++failures;
    std::printf(
        "soak: %d levels, %d won, %d lost, %d bonus offers answered (%d rooms entered), %d errors logged, "
        "%s\n",
        played, won, lost, offers, rooms, errors, failures ? "FAILED" : "all ended");
    return failures ? 1 : 0;
}
