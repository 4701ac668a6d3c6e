// Loads sprites from content paths ("sprites/player_ship.json", "sprites/tile.png") and keeps them for the
// life of the library, so every caller asking for the same path shares one sprite and one raster.
// A path that failed is remembered as failed: it is reported once, not once per request.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Sprite.h"
#include "platform/render/VectorSpriteFile.h"

namespace Engine::Render {

class SpriteLibrary {
public:
    static constexpr float DefaultImagePixelsPerUnit = 100;

    explicit SpriteLibrary(std::string contentRoot);

    // Whether vector sprites are rasterised when first drawn instead of at load: for runs that draw nothing
    // (headless without a screenshot). Drawing runs rasterise at load, so that no frame pays for it.
    static void DeferRasters(bool defer);
    // Keeps the rasters of vector sprite files in this folder, one file per sprite file text and size, so
    // that a second start reads them instead of rasterising; an empty path (the default) keeps nothing.
    static void SetRasterCache(std::filesystem::path folder);

    // The sprite at a content path, loaded on first request; nullptr (with one log line) if it cannot be.
    const Sprite* Load(std::string_view contentPath);
    std::size_t Count() const { return sprites_.size(); }
    const std::string& ContentRoot() const { return root_; }

    // Builds a sprite from a parsed description (for drawings made in code); nullptr with `error` set when
    // the description names an image that cannot be read.
    std::unique_ptr<Sprite> Build(const std::string& name, const SpriteDescription& description,
                                  std::string& error) const;

private:
    // `recipe` is the sprite file's text when the description came from one (the raster cache's key).
    std::unique_ptr<Sprite> BuildFrom(const std::string& name, const SpriteDescription& description,
                                      std::string& error, std::string_view recipe) const;
    std::unique_ptr<Sprite> LoadFile(const std::string& contentPath, std::string& error) const;
    std::unique_ptr<Sprite> LoadImage(const std::string& contentPath, float pixelsPerUnit, Vector2 pivot,
                                      std::string& error) const;

    std::string root_;
    // Looked up by the path's view, so that finding a loaded sprite (every draw) makes no string.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, std::unique_ptr<Sprite>, PathHash, std::equal_to<>> sprites_;
};

} // namespace Engine::Render
