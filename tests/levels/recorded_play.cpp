/*
 * Decides once, in Load, whether the recorded taps still win, and Play then follows that choice:
 * the taps if they do, the parsed plan if not. Load must therefore have returned true before Play
 * is called.
 */
#include "tests/levels/recorded_play.h"

#include <cstdio>

namespace test {

namespace {

// Frames of play the plan is given past the last recorded tap.
constexpr int PLAN_FRAMES_AFTER_TAPS = 1500;

}  // namespace

bool RecordedPlay::Load(int level, std::string& error) {
    if (!ReadTapFile(TapFilePath(level), taps_, error)) return false;
    if (!ParsePlan(taps_.plan, plan_, error)) return false;
    // Taps are frame numbers, so they are replayed only if recorded at the present frame length;
    // another delta goes straight to the plan.
    tapsWin_ = taps_.delta == LevelRun::PLAY_DELTA && Replay(level, taps_).won;
    if (!tapsWin_) {
        if (plan_.empty()) {
            error = "level " + std::to_string(level) + ": the recorded taps lose and no plan is kept";
            return false;
        }
        std::printf("level %d: the game changed under its taps; its plan plays instead\n", level);
    }
    return true;
}

LevelRun::Result RecordedPlay::Play(LevelRun& run, const std::function<void(LevelRun&)>& beforeFrame) const {
    if (tapsWin_) return run.Play(taps_, 400, beforeFrame);
    const int first = run.frame();
    const int frames = (taps_.taps.empty() ? 0 : taps_.taps.back()) + PLAN_FRAMES_AFTER_TAPS;
    // The plan's callback gets a const run, while `beforeFrame` may change it, so the captured
    // `run` is passed on.
    const PlanRun played = PlayPlan(run, plan_, frames, [&](const LevelRun&, const std::vector<int>&) {
        if (beforeFrame) beforeFrame(run);
    });
    LevelRun::Result result;
    result.won = played.won;
    result.frames = run.frame() - first;
    result.seconds = static_cast<float>(result.frames) * LevelRun::PLAY_DELTA;
    result.death = played.death;
    return result;
}

}  // namespace test
