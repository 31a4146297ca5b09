#pragma once
// UIImage: a sprite (or a plain colour without one) stretched over the rectangle, nine-sliced by the
// sprite's border, or filled part-way (horizontal, vertical or radial) for bars and timers.
#include <memory>

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class UIImage : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;             // sliced: draw the middle part
    float pixelsPerUnitMultiplier = 1;  // sliced: larger draws thinner borders

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(UIMeshBuilder& out) override;
    std::shared_ptr<const Image> texture() const override;
    float preferredWidth() override;
    float preferredHeight() override;

private:
    void PopulateSliced(UIMeshBuilder& out, const UIRect& r, Vec2 uvMin, Vec2 uvMax, Color c);
    void PopulateFilled(UIMeshBuilder& out, const UIRect& r, Vec2 uvMin, Vec2 uvMax, Color c);
};

}  // namespace engine
