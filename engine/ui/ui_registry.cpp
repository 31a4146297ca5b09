// Template names of the UI components, their enumerations and records.
#include "engine/assets/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/collider_2d.h"
#include "engine/ui/drop_shadow.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/method_call.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_image.h"

using namespace engine;

// The numbers are written by hand and must equal the C++ enumerators, so a reordered enum needs
// its table changed too. UIRenderer skips WorldSpace canvases while there is no main camera;
// ScreenSpace ones are drawn without needing it.
RECOIL_ENUM(CanvasMode, {{"ScreenSpace", 0}, {"WorldSpace", 1}});
// Sliced draws the same single quad as Simple when the sprite is null or its border is all zero.
RECOIL_ENUM(ImageType, {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
// Read only while the image's type is Filled. Horizontal and Vertical cut one quad short;
// Radial360 builds a fan from the rectangle's centre.
RECOIL_ENUM(FillMethod, {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
RECOIL_ENUM(SliderDirection,
            {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
RECOIL_ENUM(GridConstraint, {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
RECOIL_ENUM(MethodArgKind, {{"None", 0}, {"Int", 1}, {"Float", 2}, {"String", 3}, {"EventValue", 4}});

RECOIL_RECORD(MethodCall, "MethodCall", t) {
    t.Field("target", &MethodCall::target);
    t.Field("component", &MethodCall::component);
    t.Field("method", &MethodCall::method);
    t.Field("argument", &MethodCall::argument);
    t.Field("intArgument", &MethodCall::intArgument);
    t.Field("floatArgument", &MethodCall::floatArgument);
    t.Field("stringArgument", &MethodCall::stringArgument);
}

RECOIL_RECORD(RectPadding, "RectPadding", t) {
    t.Field("left", &RectPadding::left);
    t.Field("right", &RectPadding::right);
    t.Field("top", &RectPadding::top);
    t.Field("bottom", &RectPadding::bottom);
}

RECOIL_COMPONENT(RectTransform, "RectTransform", t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    // With equal anchors this is the size itself: UIImage::SetNativeSize sets anchorMax to
    // anchorMin and then writes the sprite's pixels here, so a 64 by 32 sprite gives {64, 32}.
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

RECOIL_COMPONENT(Canvas, "Canvas", t) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

// UIImage and Label name Graphic as their Base, so these three fields are listed here once and not
// repeated there.
RECOIL_COMPONENT(Graphic, "Graphic", t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    // May be null: UIRenderer::Prepare then draws with a "Sprite" material. One that is set gets
    // copied for each graphic, and keeps its own texture if it has a _BaseMap or _MainTex.
    t.Field("material", &Graphic::material);
}

RECOIL_COMPONENT(UIImage, "UIImage", t) {
    t.Base<Graphic>();
    // May be null: the image is then a plain rectangle of its colour, with no texture and a
    // preferred size of -1.
    t.Field("sprite", &UIImage::sprite);
    t.Field("type", &UIImage::type);
    t.Field("fillMethod", &UIImage::fillMethod);
    // Clamped to 0..1 when the mesh is built. At 0 no geometry comes out and the graphic is not
    // drawn. A horizontal fill of 0.25 from origin 0 covers the left 50 of a rectangle 200 wide.
    t.Field("fillAmount", &UIImage::fillAmount);
    // Straight fills test only for 1, so other values start at the left or bottom. Radial fills
    // clamp to 0..3, which start at -90, 0, 90 and 180 degrees.
    t.Field("fillOrigin", &UIImage::fillOrigin);
    // Used by radial fills only. From origin 0 with fillAmount 0.25, true sweeps from the bottom
    // middle to the left middle, false to the right middle.
    t.Field("fillClockwise", &UIImage::fillClockwise);
    t.Field("fillCenter", &UIImage::fillCenter);
    // Divides the drawn border width: a 20 pixel border of a sprite with 100 pixels per unit is 20
    // wide at 1 and 10 wide at 2. Values under 0.001 count as 0.001.
    t.Field("pixelsPerUnitMultiplier", &UIImage::pixelsPerUnitMultiplier);
}

RECOIL_COMPONENT(Label, "Label", t) {
    t.Base<Graphic>();
    t.Field("text", &Label::text);
    t.Field("font", &Label::font);
    t.Field("fontSize", &Label::fontSize);
    t.Field("richText", &Label::richText);
    t.Field("autoSize", &Label::autoSize);
    t.Field("fontSizeMin", &Label::fontSizeMin);
    t.Field("fontSizeMax", &Label::fontSizeMax);
    t.Field("alignment", &Label::alignment);
    t.Field("wordWrap", &Label::wordWrap);
    t.Field("lineSpacing", &Label::lineSpacing);
    t.Field("outlineColor", &Label::outlineColor);
    t.Field("outlineWidth", &Label::outlineWidth);
}

// Has no Base because it is not a Graphic: UIRenderer::Prepare looks it up beside the graphic and,
// while it is enabled, puts a shifted copy of the vertices underneath.
RECOIL_COMPONENT(DropShadow, "DropShadow", t) {
    t.Field("effectColor", &DropShadow::effectColor);
    t.Field("effectDistance", &DropShadow::effectDistance);
    // Multiplies the shadow's alpha by that of each vertex, so 0.5 over a vertex at 0.5 gives 0.25
    // and the shadow fades along with its graphic.
    t.Field("useGraphicAlpha", &DropShadow::useGraphicAlpha);
}

// Base of Button, Slider, Toggle, Dropdown and InputField below, so a change to these names
// concerns all five.
RECOIL_COMPONENT(Selectable, "Selectable", t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
    t.Field("pressedDuration", &Selectable::pressedDuration);
}

RECOIL_COMPONENT(Button, "Button", t) {
    t.Base<Selectable>();
    // The template name and the member differ: "onClick" fills onClickCalls. The onValueChanged
    // and onEndEdit fields below follow the same pattern, so keep the string when renaming a
    // member.
    t.Field("onClick", &Button::onClickCalls);
}

RECOIL_COMPONENT(Slider, "Slider", t) {
    t.Base<Selectable>();
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChangedCalls);
}

RECOIL_COMPONENT(Toggle, "Toggle", t) {
    t.Base<Selectable>();
    t.Field("isOn", &Toggle::isOn);
    t.Field("group", &Toggle::group);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChangedCalls);
}

RECOIL_COMPONENT(ToggleGroup, "ToggleGroup", t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

RECOIL_COMPONENT(Dropdown, "Dropdown", t) {
    t.Base<Selectable>();
    t.Field("options", &Dropdown::options);
    t.Field("value", &Dropdown::value);
    t.Field("captionText", &Dropdown::captionText);
    t.Field("itemHeight", &Dropdown::itemHeight);
    t.Field("itemFontSize", &Dropdown::itemFontSize);
    t.Field("listColor", &Dropdown::listColor);
    t.Field("itemTextColor", &Dropdown::itemTextColor);
    t.Field("onValueChanged", &Dropdown::onValueChangedCalls);
}

RECOIL_COMPONENT(InputField, "InputField", t) {
    t.Base<Selectable>();
    t.Field("text", &InputField::text);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("caretColor", &InputField::caretColor);
    t.Field("caretWidth", &InputField::caretWidth);
    t.Field("onValueChanged", &InputField::onValueChangedCalls);
    t.Field("onEndEdit", &InputField::onEndEditCalls);
}

RECOIL_COMPONENT(LayoutElement, "LayoutElement", t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    t.Field("preferredWidth", &LayoutElement::preferredWidth);
    t.Field("preferredHeight", &LayoutElement::preferredHeight);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

RECOIL_COMPONENT(LayoutGroup, "LayoutGroup", t) {
    t.Field("padding", &LayoutGroup::padding);
    t.Field("childAlignment", &LayoutGroup::childAlignment);
}

// Middle step of a chain: HorizontalLayoutGroup and VerticalLayoutGroup name this as their Base,
// and padding and childAlignment come from LayoutGroup one step further up.
RECOIL_COMPONENT(LinearLayoutGroup, "LinearLayoutGroup", t) {
    t.Base<LayoutGroup>();
    t.Field("spacing", &LinearLayoutGroup::spacing);
    t.Field("childControlWidth", &LinearLayoutGroup::childControlWidth);
    t.Field("childControlHeight", &LinearLayoutGroup::childControlHeight);
    t.Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth);
    t.Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
    t.Field("reverseArrangement", &LinearLayoutGroup::reverseArrangement);
}

RECOIL_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup", t) {
    t.Base<LinearLayoutGroup>();
}
RECOIL_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup", t) {
    t.Base<LinearLayoutGroup>();
}

RECOIL_COMPONENT(GridLayoutGroup, "GridLayoutGroup", t) {
    t.Base<LayoutGroup>();
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    // Separate from LinearLayoutGroup's field of the same name; the shared LayoutGroup base has no
    // spacing.
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("constraint", &GridLayoutGroup::constraint);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

RECOIL_COMPONENT(Collider2D, "Collider2D", t) {
    t.Field("isTrigger", &Collider2D::isTrigger);
    t.Field("offset", &Collider2D::offset);
    t.Field("size", &Collider2D::size);
}
