// Rendered strings kept as textures, keyed by (text, pixel size, bold), so a label that does not change
// is rasterised once rather than every frame. Strings are rendered white and tinted when drawn, so one
// texture serves every colour.
// Eviction: an entry unused for MaxIdleFrames frames is released, and when more than Capacity entries exist
// the least recently used go first, so a counting score does not fill memory.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/PixelBuffer.h"
#include "platform/render/SoftwareRaster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine::Render {

class FontSet;

class TextCache {
public:
    static constexpr std::size_t Capacity = 256;
    static constexpr std::uint64_t MaxIdleFrames = 600;
    static constexpr std::size_t PreparedEntries = 64;
    static constexpr std::size_t PreparedKeyLength = 48;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        // With KeepPixels: the texture's pixels (RGBA, as the texture holds them), to be drawn directly.
        PixelBuffer pixels;
        Raster::Image image;
    };

    TextCache(FontSet& fonts, SDL_Renderer* renderer);
    // Keeps each string's pixels beside its texture, for a renderer that draws into its target itself.
    void KeepPixels(bool keep) { keepPixels_ = keep; }
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a string, rendered on first use; nullptr when there is no font or the text is empty.
    const Entry* Get(std::string_view text, float pixelSize, bool bold);
    // Advances the frame clock and applies the eviction rule.
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }
    // How many strings have been rasterised so far (cache misses).
    std::size_t RenderedCount() const { return rendered_; }

private:
    using Entries = std::unordered_map<std::string, Entry>;
    void Release(Entry& entry);
    // Drops an entry; its node (key and pixel memory) is kept for the next string, so that a cache whose
    // strings keep changing (a score) allocates nothing once it has filled.
    void Retire(Entries::iterator it);

    FontSet& fonts_;
    SDL_Renderer* renderer_;
    Entries entries_;
    std::vector<Entries::node_type> spares_;
    std::vector<std::pair<std::uint64_t, Entries::iterator>> byAge_;
    std::string key_;
    std::uint64_t frame_ = 0;
    std::size_t rendered_ = 0;
    bool keepPixels_ = false;
};

} // namespace Engine::Render
