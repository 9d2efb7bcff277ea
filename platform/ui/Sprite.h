#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"

namespace platform {

/// A picture for Image and SpriteRenderer: its size in pixels and either a
/// flat colour or a PNG image. Sprite files (".sprite") are JSON:
///   { "size": [w, h], "color": "#RRGGBBAA", "texture": "path/relative/to/data.png" }
/// every key optional; the name is the file's address. A ".png" asset is a
/// sprite too: its encoded bytes are kept as they are and decoded only by a
/// window that draws it, so headless runs never pay for decoding. A PNG text
/// chunk "slice" = "left,bottom,right,top" (pixels) gives it a border that
/// stays unscaled when the picture is stretched (panels, buttons).
class Sprite : public Object {
public:
    /// The file extension of sprite assets.
    static constexpr const char* kExtension = ".sprite";
    static constexpr const char* kPngExtension = ".png";
    /// PNG text keyword of the border.
    static constexpr const char* kSliceKeyword = "slice";

    Vector2 size{0, 0};
    Color color = Color::white();
    /// Recorded from ".sprite" files; not drawn (PNG assets are).
    std::string texturePath;
    /// The PNG file's bytes (null: a flat colour sprite). Shared by copies, never changed.
    std::shared_ptr<const std::string> png;
    /// Unscaled border in pixels: left, bottom, right, top (all 0: stretch whole).
    float border[4] = {0, 0, 0, 0};

    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }

    /// Null with `error` set (naming `file`) on bad data.
    static std::shared_ptr<Sprite> FromJson(const nlohmann::json& doc, const std::string& name, const std::string& file,
                                            std::string* error);
    /// Same from the file's bytes.
    static std::shared_ptr<Sprite> FromBytes(const std::string& bytes, const std::string& name, const std::string& file,
                                             std::string* error);
    /// A picture sprite from a PNG file's bytes: size and border read from its
    /// header and text chunks, pixels left encoded. Null with `error` set when
    /// the bytes are not a PNG with a sane header.
    static std::shared_ptr<Sprite> FromPng(std::string bytes, const std::string& name, const std::string& file,
                                           std::string* error);
};

}  // namespace platform
