#pragma once
// PopUpWindowController: the message window. It darkens the screen, grows its body in and then brings
// its button up; the button closes it again (shrinking it away). A window made without a button can never
// be closed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine

namespace game {

class PopUpWindowController : public engine::Component {
public:
    static constexpr float DIM_ALPHA = 0.95f;
    static constexpr float BUTTON_RISE = 25;

    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Label> buttonText;
    engine::Ref<engine::SceneObject> doScaleTransform;  // the window's body
    engine::Ref<engine::UIImage> buttonImage;
    engine::Ref<engine::UIImage> bgDim;
    bool isClosing = false;
    bool cantClose = false;

    // The window's words, and whether it has a button (without one it stays for good).
    void SetContext(const std::string& titleText, const std::string& bodyText, const std::string& button,
                    bool showButton);
    void Start() override;
    // Shrinks the window away and removes it; ignored while it closes or when it cannot be closed.
    void Close();
};

}  // namespace game
