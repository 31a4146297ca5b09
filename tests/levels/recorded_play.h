#pragma once
// The recorded winning play of a campaign level (Prefabs/Levels/LevelK.taps), for runs that go on past
// the finish line (the level loop's tests and pictures): its taps while they still win, else the plan of
// the controller that made them, which reacts to what it sees when the game has changed under the taps.
#include <functional>
#include <string>

#include "tests/levels/controller.h"
#include "tests/levels/level_run.h"

namespace test {

class RecordedPlay {
public:
    // Reads the level's play and finds out, in a fresh game of its own, whether the taps still win.
    // Call it before the run that is to play it exists (one game at a time). False, with `error`, when
    // the file cannot be read.
    bool Load(int level, std::string& error);
    bool tapsWin() const { return tapsWin_; }

    // Plays on `run`, standing at its first frame of play, to the level's end; `beforeFrame` sees each
    // frame before it is stepped.
    LevelRun::Result Play(LevelRun& run, const std::function<void(LevelRun&)>& beforeFrame = {}) const;

private:
    TapSequence taps_;
    Plan plan_;
    bool tapsWin_ = false;
};

}  // namespace test
