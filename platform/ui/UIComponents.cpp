/*
 * Connects the UI types to data: it lists the fields of each component under the names used in
 * data, and installs a loader for each of the two sprite file extensions. FillAmount gets its own
 * field reader here, defined ahead of the registrations because a template specialization must be
 * declared before anything instantiates it.
 */
#include "platform/ui/UIComponents.h"

#include <string>

#include "platform/assets/AssetTypes.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace platform {

/// A number, clamped to 0..1 as it is set.
template <> struct FieldTraits<FillAmount> {
    static bool Read(FillAmount& v, const nlohmann::json& j, LoadContext& ctx) {
        float f = 0;
        if (!FieldTraits<float>::Read(f, j, ctx)) return false;
        // Reading into a plain float first leaves `v` untouched when the value is not a number. No
        // range is checked here; that is left to the assignment into FillAmount.
        v = f;
        return true;
    }
    static void Copy(FillAmount& d, const FillAmount& s, const CopyContext&) { d = s; }
};

void RegisterUIComponents() {
    ComponentRegistry& r = ComponentRegistry::Get();
    r.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    r.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    r.Register<Image>("Image")
        .Field<Color>("color", &Image::color)
        .Field<bool>("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount);
    // The alignment is stored in data as its number, so the order of TextAnchor is part of the
    // data format: 4 means MiddleCenter, and inserting an anchor before it would shift existing
    // labels.
    r.Register<Text>("Text")
        .Field<Color>("color", &Text::color)
        .Field<bool>("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.Register<Button>("Button").Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);

    // The path serves twice: AddressOf turns it into the sprite's name, and the path itself goes
    // into error messages. A failed load is logged here, and the null sprite is still returned to
    // the caller.
    AssetTypes::Register<Sprite>(Sprite::kExtension, [](std::string_view bytes, const std::string& path) {
        std::string error;
        auto sprite = Sprite::FromBytes(std::string(bytes), AssetTypes::AddressOf(path), path, &error);
        if (!sprite) Log::Errorf("sprite not loaded: {}", error);
        return sprite;
    });
    // A second extension for the same Sprite type. The bytes are copied out of the view, and
    // FromPng moves that copy into the sprite, so the picture does not depend on the view's buffer
    // afterwards.
    AssetTypes::Register<Sprite>(Sprite::kPngExtension, [](std::string_view bytes, const std::string& path) {
        std::string error;
        auto sprite = Sprite::FromPng(std::string(bytes), AssetTypes::AddressOf(path), path, &error);
        if (!sprite) Log::Errorf("picture not loaded: {}", error);
        return sprite;
    });
    // Here `size` and `offset` are in the object's local units, whereas Sprite::size is in pixels.
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field<Color>("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("offset", &SpriteRenderer::offset)
        .Field("tile", &SpriteRenderer::tile)
        .Field("depthOffset", &SpriteRenderer::depthOffset);
}

}  // namespace platform
