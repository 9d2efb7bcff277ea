#include "platform/ui/Sprite.h"

#include <filesystem>

#include "platform/engine/ComponentRegistry.h"

namespace platform {
namespace {

/// Texture paths are relative to the data folder and may not climb out of it.
bool SafeRelativePath(const std::string& p) {
    const std::filesystem::path path(p);
    if (path.is_absolute() || path.has_root_name()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromJson(const nlohmann::json& doc, const std::string& name, const std::string& file,
                                         std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = file + ": " + what;
        return std::shared_ptr<Sprite>();
    };
    // Field readers write complete messages (file, object, field) into the context.
    auto failRead = [&](const LoadContext& c) {
        if (error) *error = c.errors.empty() ? file + ": bad value" : c.errors.back();
        return std::shared_ptr<Sprite>();
    };
    if (!doc.is_object()) return fail("a sprite must be an object");
    auto sprite = std::make_shared<Sprite>();
    sprite->set_name(name);
    LoadContext ctx;
    ctx.file = file;
    ctx.object = name;
    if (doc.contains("size")) {
        ctx.field = "size";
        if (!FieldTraits<Vector2>::Read(sprite->size, doc["size"], ctx)) return failRead(ctx);
        if (sprite->size.x < 0 || sprite->size.y < 0) return fail("a sprite's size cannot be negative");
    }
    if (doc.contains("color")) {
        ctx.field = "color";
        if (!FieldTraits<Color>::Read(sprite->color, doc["color"], ctx)) return failRead(ctx);
    }
    if (doc.contains("texture")) {
        if (!doc["texture"].is_string()) return fail("\"texture\" must be a path");
        sprite->texturePath = doc["texture"].get<std::string>();
        if (!SafeRelativePath(sprite->texturePath))
            return fail("texture path '" + sprite->texturePath + "' must stay inside the data folder");
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromBytes(const std::string& bytes, const std::string& name, const std::string& file,
                                          std::string* error) {
    nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = file + ": not valid JSON";
        return nullptr;
    }
    return FromJson(doc, name, file, error);
}

}  // namespace platform
