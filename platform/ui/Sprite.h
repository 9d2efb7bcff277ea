#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"

namespace platform {

/// A picture for Image: its size in pixels and either a texture file or a
/// flat colour. Sprite files (".sprite") are JSON:
///   { "size": [w, h], "color": "#RRGGBBAA", "texture": "path/relative/to/data.png" }
/// every key optional; the name is the file's address.
class Sprite : public Object {
public:
    /// The file extension of sprite assets.
    static constexpr const char* kExtension = ".sprite";

    Vector2 size{0, 0};
    Color color = Color::white();
    /// Empty: a flat colour sprite.
    std::string texturePath;

    /// Null with `error` set (naming `file`) on bad data.
    static std::shared_ptr<Sprite> FromJson(const nlohmann::json& doc, const std::string& name, const std::string& file,
                                            std::string* error);
    /// Same from the file's bytes.
    static std::shared_ptr<Sprite> FromBytes(const std::string& bytes, const std::string& name, const std::string& file,
                                             std::string* error);
};

}  // namespace platform
