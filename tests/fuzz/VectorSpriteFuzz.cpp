// The vector sprite reader, and drawing what it accepted (at a small size, to keep each input quick).
#include "platform/render/Rasterizer.h"
#include "platform/render/VectorSpriteFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    Engine::Render::SpriteDescription description;
    std::string error;
    if (!Engine::Render::VectorSpriteFile::Parse(root, description, error) || !description.image.empty())
        return 0;
    // The sizes the sprite library would draw at, which the reader bounds.
    const float w = description.size.x * description.pixelsPerUnit;
    const float h = description.size.y * description.pixelsPerUnit;
    if (!(w <= Engine::Render::VectorSpriteFile::MaxPixels &&
          h <= Engine::Render::VectorSpriteFile::MaxPixels))
        __builtin_trap();
    const int width = std::clamp(static_cast<int>(std::lround(w)), 1, 64);
    const int height = std::clamp(static_cast<int>(std::lround(h)), 1, 64);
    Engine::Render::Rasterizer::Rasterize(description.drawing, width, height);
    return 0;
}
