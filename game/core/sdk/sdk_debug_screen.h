#pragma once
// The SDK stand-in's debug screen: recent debug-log messages on an overlay above the game, shown and
// hidden with the Tab key in the window build. Messages are captured from every thread into a
// bounded queue; the screen reads snapshots of it.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/key.h"
#include "game/core/sdk/fixed_sized_queue.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class SdkDebugScreen : public engine::Component {
public:
    static constexpr int MESSAGE_LIMIT = 40;
    // Longer messages are cut for the screen (the log keeps more).
    static constexpr std::size_t MESSAGE_BYTES = 400;
    static constexpr engine::Key TOGGLE_KEY = engine::Key::Tab;
    static constexpr int SORTING_ORDER = 31500;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SetVisible(bool visible);
    bool visible() const { return visible_; }
    const FixedSizedQueue<LogMessage>& messages() const { return *messages_; }
    // The text the screen shows for the current messages, newest last.
    std::string Text() const;

private:
    void Build();

    std::shared_ptr<FixedSizedQueue<LogMessage>> messages_ =
        std::make_shared<FixedSizedQueue<LogMessage>>(MESSAGE_LIMIT);
    int listener_ = 0;
    bool visible_ = false;
    engine::Ref<engine::SceneObject> canvas_;
    engine::Ref<engine::Label> label_;
};

}  // namespace game
