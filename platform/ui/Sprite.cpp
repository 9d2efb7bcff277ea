/*
 * Builds Sprite objects from asset bytes by two roads. JSON descriptions go through FromBytes,
 * which parses the text, and FromJson, which checks each key it finds; PNG files go through
 * FromPng, which reads the header and walks the chunks without decoding a pixel. Both roads return
 * null on bad data and write a message if the caller passed an error string, so a null `error` is
 * allowed. A sprite under construction is handed out only after its checks have passed.
 */
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/engine/ComponentRegistry.h"

namespace platform {
namespace {

/// Texture paths are relative to the data folder and may not climb out of it.
bool SafeRelativePath(const std::string& p) {
    // The test works on the text of the path alone and compares whole parts: "a/../b.png" is
    // refused although it would end up inside the folder, while "a..b.png" passes.
    const std::filesystem::path path(p);
    // On Windows "C:x.png" is not absolute, yet it names a drive; has_root_name catches that form.
    if (path.is_absolute() || path.has_root_name()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// The caller must make sure that four bytes exist from `at`. Each char goes through uint8_t first,
// because a signed char such as 0x89 would otherwise widen with its upper bits set and spoil the
// sum. The bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Pictures wider or taller than this are refused before any window tries to decode them.
constexpr std::uint32_t kMaxPngSide = 8192;

}  // namespace

std::shared_ptr<Sprite> Sprite::FromPng(std::string bytes, const std::string& name, const std::string& file,
                                        std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = file + ": " + what;
        return std::shared_ptr<Sprite>();
    };
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 33 bytes are the 8 of the signature plus one whole header chunk: 4 length, 4 type, 13 data,
    // 4 checksum. With that many present, the fixed offsets read below (up to byte 23) are in
    // range.
    if (bytes.size() < 33 || bytes.compare(0, 8, kSignature, 8) != 0) return fail("not a PNG file");
    if (bytes.compare(12, 4, "IHDR") != 0 || BigEndian32(bytes, 8) != 13) return fail("PNG without its header chunk");
    const std::uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > kMaxPngSide || h > kMaxPngSide) return fail("PNG size out of range");
    auto sprite = std::make_shared<Sprite>();
    sprite->set_name(name);
    sprite->size = {static_cast<float>(w), static_cast<float>(h)};
    // Walk the chunks for the border; a damaged tail only loses the border.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t len = BigEndian32(bytes, at);
        // The loop condition guarantees at + 12 <= size, so the subtraction cannot wrap, and a
        // huge length cannot overflow a sum. With 100 bytes and a chunk at 33, a length of up to
        // 55 is accepted.
        if (len > bytes.size() - at - 12) break;
        const std::string type = bytes.substr(at + 4, 4);
        if (type == "IEND") break;
        if (type == "tEXt") {
            const std::string data = bytes.substr(at + 8, len);
            const std::size_t nul = data.find('\0');
            // The keyword ends at the first zero byte and must match in full; the border values
            // are what follows it.
            if (nul != std::string::npos && data.compare(0, nul, kSliceKeyword) == 0) {
                float l = 0, b = 0, r = 0, t = 0;
                const std::string value = data.substr(nul + 1);
                // Unlike a damaged chunk, a readable slice with bad values fails the whole load.
                // "8,8,8" converts only three numbers, and on a picture 64 wide a left of 40 with
                // a right of 30 overlaps (70 > 64). If several slice chunks are present, the last
                // one wins.
                if (std::sscanf(value.c_str(), "%f,%f,%f,%f", &l, &b, &r, &t) != 4 || l < 0 || b < 0 || r < 0 || t < 0 ||
                    l + r > static_cast<float>(w) || b + t > static_cast<float>(h))
                    return fail("PNG slice '" + value + "' is not four borders that fit the picture");
                sprite->border[0] = l;
                sprite->border[1] = b;
                sprite->border[2] = r;
                sprite->border[3] = t;
            }
        }
        // Steps over length, type, data and checksum; the checksum is not compared.
        at += 12 + len;
    }
    // The move comes last because the chunk walk above still reads `bytes`.
    sprite->png = std::make_shared<const std::string>(std::move(bytes));
    return sprite;
}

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
        // The field name is set before the read so that a message from the reader can name it.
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
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next,
    // instead of being thrown.
    nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = file + ": not valid JSON";
        return nullptr;
    }
    return FromJson(doc, name, file, error);
}

}  // namespace platform
