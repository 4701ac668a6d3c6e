#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/FontSet.h"

namespace Engine::Render {

TextCache::TextCache(FontSet& fonts, SDL_Renderer* renderer) : fonts_(fonts), renderer_(renderer) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_)
        Release(entry);
}

void TextCache::Release(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
}

const TextCache::Entry* TextCache::Get(std::string_view text, float pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    int size = FontSet::PixelSizeOf(pixelSize);
    // The key reuses one buffer, so looking up a cached label allocates nothing.
    key_.assign(text);
    key_.push_back('\0');
    key_.append(std::to_string(size));
    key_.push_back(bold ? 'b' : 'r');
    auto found = entries_.find(key_);
    if (found != entries_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture ? &found->second : nullptr;
    }
    TTF_Font* font = fonts_.Font(size, bold);
    if (!font) return nullptr;
    Entry entry;
    entry.lastUsed = frame_;
    std::string zeroTerminated(text);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, zeroTerminated.c_str(), SDL_Color{255, 255, 255, 255});
    // Textures hold RGBA pixels, as sprites' do, so a software target blends them with the one blitter.
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (rgba) {
        entry.width = rgba->w;
        entry.height = rgba->h;
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
        if (entry.texture) {
            SDL_UpdateTexture(entry.texture, nullptr, rgba->pixels, rgba->pitch);
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            if (keepPixels_) {
                entry.pixels = PixelBuffer(rgba->w, rgba->h);
                for (int y = 0; y < rgba->h; ++y)
                    std::memcpy(entry.pixels.Data() + static_cast<std::ptrdiff_t>(y) * rgba->w,
                                static_cast<const std::uint8_t*>(rgba->pixels) +
                                    static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                                static_cast<std::size_t>(rgba->w) * 4);
            }
        }
        SDL_FreeSurface(rgba);
    }
    if (!entry.texture) Log::Write("TextCache: cannot render \"" + zeroTerminated + "\": " + SDL_GetError());
    ++rendered_;
    auto inserted = entries_.emplace(key_, std::move(entry)).first;
    Entry& kept = inserted->second;
    if (!kept.pixels.Empty()) kept.image.Assign(kept.pixels.Data(), kept.width, kept.height, kept.width);
    return kept.texture ? &kept : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 == 0) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.lastUsed > MaxIdleFrames) {
                Release(it->second);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (entries_.size() <= Capacity) return;
    std::vector<std::pair<std::uint64_t, const std::string*>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [key, entry] : entries_)
        byAge.emplace_back(entry.lastUsed, &key);
    std::size_t excess = entries_.size() - Capacity;
    std::nth_element(byAge.begin(), byAge.begin() + static_cast<std::ptrdiff_t>(excess), byAge.end());
    std::vector<std::string> doomed;
    for (std::size_t i = 0; i < excess; ++i)
        doomed.push_back(*byAge[i].second);
    for (const std::string& key : doomed) {
        auto it = entries_.find(key);
        Release(it->second);
        entries_.erase(it);
    }
}

} // namespace Engine::Render
