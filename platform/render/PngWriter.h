#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// Encodes 8-bit RGBA pixels as a PNG file (no interlace, one IDAT chunk).
class PngWriter {
public:
    PngWriter() = delete;

    /// `rgba` holds width * height * 4 bytes, rows top to bottom. Empty when
    /// the sizes are not positive, do not match the buffer, or compression fails.
    static std::string Encode(const std::vector<std::uint8_t>& rgba, int width, int height);
    /// Encodes and writes the file atomically; false, logged once, on failure.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
};

}  // namespace platform
