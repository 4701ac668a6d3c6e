/*
 * Turns strings into white textures and hands the same texture back while a string stays in use.
 * Get looks the string up and, on a miss, rasterises it into an entry, built in a recycled map
 * node when one is spare. EndFrame advances the frame counter that Get stamps on entries, then
 * retires idle and surplus ones, whose nodes go back to the spares. Entries stay at a fixed
 * address inside the map, so a pointer from Get holds at least until the next EndFrame.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/FontSet.h"

namespace Engine::Render {

TextCache::TextCache(FontSet& fonts, SDL_Renderer* renderer) : fonts_(fonts), renderer_(renderer) {
    entries_.reserve(Capacity * 2);
    spares_.reserve(Capacity);
    byAge_.reserve(Capacity * 2);
    // Entries made ahead, with room in their keys for a label and its size: the first strings of a level
    // (each new score, a boss's warning) then take one instead of allocating.
    for (std::size_t i = 0; i < PreparedEntries; ++i) {
        std::string key(PreparedKeyLength, ' ');
        // The number makes each key distinct while the string keeps its 48 characters of capacity:
        // for 7, the first 20 spaces become "7", leaving 29 characters.
        key.replace(0, 20, std::to_string(i));
        spares_.push_back(entries_.extract(entries_.emplace(std::move(key), Entry{}).first));
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_)
        Release(entry);
}

void TextCache::Release(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    // Cleared because the entry may live on in a spare node, which must not carry a destroyed
    // texture.
    entry.texture = nullptr;
}

const TextCache::Entry* TextCache::Get(std::string_view text, float pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    int size = FontSet::PixelSizeOf(pixelSize);
    // The key reuses one buffer, so looking up a cached label allocates nothing.
    key_.assign(text);
    // The zero also keeps text and size apart: without it "Lap 1" at size 24 and "Lap 12" at size
    // 4 would both give "Lap 124r".
    key_.push_back('\0');
    key_.append(std::to_string(size));
    key_.push_back(bold ? 'b' : 'r');
    auto found = entries_.find(key_);
    if (found != entries_.end()) {
        found->second.lastUsed = frame_;
        // A string that failed to render is cached without a texture, so it gives null here
        // instead of being rendered and logged again every frame.
        return found->second.texture ? &found->second : nullptr;
    }
    TTF_Font* font = fonts_.Font(size, bold);
    if (!font) return nullptr;
    Entries::node_type node;
    if (!spares_.empty()) {
        node = std::move(spares_.back());
        spares_.pop_back();
        node.key().assign(key_);
    }
    Entry entry;
    if (node) { // its memory, for this string's pixels and runs
        entry.pixels = std::move(node.mapped().pixels);
        entry.image = std::move(node.mapped().image);
    }
    entry.lastUsed = frame_;
    // The key begins with the text and a terminating zero.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key_.c_str(), SDL_Color{255, 255, 255, 255});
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
                entry.pixels.Reshape(rgba->w, rgba->h);
                // Copied row by row because a surface's pitch can exceed width * 4 bytes, while
                // the kept pixels are packed tightly.
                for (int y = 0; y < rgba->h; ++y)
                    std::memcpy(entry.pixels.Data() + static_cast<std::ptrdiff_t>(y) * rgba->w,
                                static_cast<const std::uint8_t*>(rgba->pixels) +
                                    static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                                static_cast<std::size_t>(rgba->w) * 4);
            }
        }
        SDL_FreeSurface(rgba);
    }
    if (!entry.texture)
        Log::Write("TextCache: cannot render \"" + std::string(text) + "\": " + SDL_GetError());
    ++rendered_;
    if (!keepPixels_ || !entry.texture) entry.pixels = PixelBuffer();
    Entries::iterator inserted;
    // The lookup above missed, so the key is new and the insertion cannot meet a duplicate.
    if (node) {
        node.mapped() = std::move(entry);
        inserted = entries_.insert(std::move(node)).position;
    } else {
        inserted = entries_.emplace(key_, std::move(entry)).first;
    }
    Entry& kept = inserted->second;
    // The image is built only now, from the pixel buffer in its final place in the map.
    if (!kept.pixels.Empty()) kept.image.Assign(kept.pixels.Data(), kept.width, kept.height, kept.width);
    return kept.texture ? &kept : nullptr;
}

void TextCache::Retire(Entries::iterator it) {
    Release(it->second);
    if (spares_.size() < Capacity)
        spares_.push_back(entries_.extract(it));
    else
        entries_.erase(it);
}

void TextCache::EndFrame() {
    ++frame_;
    // The sweep runs every 60th frame, so an idle entry outlives the limit a little: one last used
    // at frame 0 is idle for exactly 600 at frame 600, stays, and goes at 660.
    if (frame_ % 60 == 0) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            // Taken first, because Retire removes the element and its iterator can no longer be
            // advanced.
            const auto next = std::next(it);
            if (frame_ - it->second.lastUsed > MaxIdleFrames) Retire(it);
            it = next;
        }
    }
    if (entries_.size() <= Capacity) return;
    byAge_.clear();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        byAge_.emplace_back(it->second.lastUsed, it);
    std::size_t excess = entries_.size() - Capacity;
    // Only a partition is needed, not a full sort: with 260 entries, excess is 4 and the four
    // oldest stamps end up in front, in no set order. Retiring one leaves the other stored
    // iterators valid.
    std::nth_element(byAge_.begin(), byAge_.begin() + static_cast<std::ptrdiff_t>(excess), byAge_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < excess; ++i)
        Retire(byAge_[i].second);
}

} // namespace Engine::Render
