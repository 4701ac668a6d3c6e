#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/FontSet.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"

namespace Engine::Render {
namespace {

// Channels are clamped before scaling, so out-of-range colours saturate instead of wrapping round
// in the byte: 1.2 gives 255 and 0.5 gives 128.
SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0, 1) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

struct SortKey {
    float depth;
    int order;
    std::uint32_t index;
};

// Rounds outwards so that a partly covered pixel stays inside the clip: x 10.2 with width 5.1 ends
// at 15.3, which becomes pixels 10 to 16, a width of 6.
SDL_Rect ToPixelRect(Rect r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Whether SDL's software renderer takes the quad of corners 0-1-2 and 0-2-3 for an upright rectangle (and
// copies it instead of drawing triangles), with its top-left corner `a` and bottom-right corner `b`: the
// same comparisons SDL makes, so both paths agree on every quad.
bool UprightQuad(const SDL_FPoint (&c)[4], int& a, int& b) {
    const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y, x2 = c[3].x, y2 = c[3].y;
    if (x0 <= x1 && y0 <= y1)
        a = (x0 <= x2 && y0 <= y2) ? 0 : 3;
    else
        a = (x1 <= x2 && y1 <= y2) ? 2 : 3;
    if (x0 >= x1 && y0 >= y1)
        b = (x0 >= x2 && y0 >= y2) ? 0 : 3;
    else
        b = (x1 >= x2 && y1 >= y2) ? 2 : 3;
    const int third = (a != 0 && b != 0) ? 0 : (a != 2 && b != 2) ? 2 : 3;
    const int other = (a != 0 && b != 0) ? 0 : (a != 1 && b != 1) ? 1 : 2;
    auto square = [&](int k) {
        return (c[a].x == c[k].x && c[b].y == c[k].y) || (c[a].y == c[k].y && c[b].x == c[k].x);
    };
    return square(third) && square(other);
}

// Whether two rectangles overlap by more than an edge, as SDL tests a copy against the viewport.
bool Overlaps(float x, float y, float w, float h, float bw, float bh) {
    if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return false;
    return std::min(x + w, bw) > std::max(x, 0.0f) && std::min(y + h, bh) > std::max(y, 0.0f);
}

struct ScaledKey {
    std::uint32_t id;
    int level, width, height;
    bool operator==(const ScaledKey&) const = default;
};
struct ScaledKeyHash {
    std::size_t operator()(const ScaledKey& k) const {
        std::uint64_t h = k.id;
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.level);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.width);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.height);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// A sprite level stretched to the size it is drawn at, with SDL's linear stretch.
struct ScaledImage {
    PixelBuffer pixels;
    Raster::Image image;
    std::uint64_t lastUsed = 0;
};

// An untinted rotated quad of one sprite level, by the whole-pixel offsets of its corners from the first.
struct StampKey {
    std::uint64_t sprite; // id and level, with the top bit set (a clear slot holds 0)
    std::uint64_t offsets;
    bool operator==(const StampKey&) const = default;
};
// Memory reserved for stamps the first time a frame is crowded enough for them (pages never touched cost
// nothing), and how much of it the kept stamps may hold before the unused ones go.
constexpr std::size_t StampStoreBytes = std::size_t{128} << 20;
constexpr std::size_t StampBudget = std::size_t{96} << 20;
struct StampEntry {
    StampKey key{0, 0};
    const Raster::Stamp* stamp = nullptr; // in the store; it keeps its own last use
    std::uint64_t lastUsed = 0;           // while there is no stamp
    int sightings = 0;
    bool unusable = false; // its triangles share pixels: always drawn as triangles
    bool pending = false;  // to be made at the end of this frame
};

// Stamps by shape in one open-addressed array (tens of thousands are looked up per frame): no node to
// chase per lookup, and a sweep rebuilds the array in a spare of the same size instead of allocating.
class StampTable {
public:
    // Room for `entries` without growing, and the spare a sweep uses.
    void Reserve(std::size_t entries) {
        std::size_t slots = 1024;
        while (slots < entries * 2)
            slots *= 2;
        if (slots > slots_.size()) Resize(slots);
        spare_.resize(slots_.size());
    }
    StampEntry& Find(const StampKey& key) {
        if ((used_ + 1) * 2 > slots_.size()) Resize(std::max<std::size_t>(1024, slots_.size() * 2));
        std::size_t i = Hash(key) & (slots_.size() - 1);
        while (slots_[i].key.sprite != 0 && !(slots_[i].key == key))
            i = (i + 1) & (slots_.size() - 1);
        if (slots_[i].key.sprite == 0) {
            slots_[i].key = key;
            ++used_;
        }
        return slots_[i];
    }
    // The entry of a shape met before, or nullptr; changes nothing, so several threads may look at once
    // while none finds.
    const StampEntry* Lookup(const StampKey& key) const {
        if (slots_.empty()) return nullptr;
        std::size_t i = Hash(key) & (slots_.size() - 1);
        while (slots_[i].key.sprite != 0) {
            if (slots_[i].key == key) return &slots_[i];
            i = (i + 1) & (slots_.size() - 1);
        }
        return nullptr;
    }
    // Keeps the entries `keep` says to keep; drops the rest.
    template <class Keep>
    void Sweep(Keep keep) {
        spare_.resize(slots_.size());
        std::swap(slots_, spare_);
        used_ = 0;
        for (StampEntry& e : spare_) {
            if (e.key.sprite != 0 && keep(e)) Place(e);
            e = StampEntry{};
        }
    }

private:
    static std::size_t Hash(const StampKey& k) {
        std::uint64_t h = k.sprite * 0x9E3779B97F4A7C15ull ^ k.offsets;
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
    void Place(const StampEntry& e) {
        std::size_t i = Hash(e.key) & (slots_.size() - 1);
        while (slots_[i].key.sprite != 0)
            i = (i + 1) & (slots_.size() - 1);
        slots_[i] = e;
        ++used_;
    }
    void Resize(std::size_t slots) {
        std::vector<StampEntry> old = std::move(slots_);
        slots_ = std::vector<StampEntry>(slots);
        if (!spare_.empty()) spare_ = std::vector<StampEntry>(slots);
        used_ = 0;
        for (const StampEntry& e : old)
            if (e.key.sprite != 0) Place(e);
    }
    std::vector<StampEntry> slots_, spare_;
    std::size_t used_ = 0;
};

// The stamp key of an untinted rotated quad (corners 0, 1, 2 then 0, 2, 3, in half pixels), by the
// corners' offsets from the first; false for a quad too large to stamp.
bool StampKeyOf(std::uint32_t spriteId, int level, const Raster::Triangle (&quad)[2], StampKey& key) {
    const int x0 = quad[0].dx[0], y0 = quad[0].dy[0];
    const int dx[3] = {quad[0].dx[1] - x0, quad[0].dx[2] - x0, quad[1].dx[2] - x0};
    const int dy[3] = {quad[0].dy[1] - y0, quad[0].dy[2] - y0, quad[1].dy[2] - y0};
    std::uint64_t offsets = 0;
    for (int i = 0; i < 3; ++i) {
        // Bullet-sized: each offset within 100 pixels (200 half pixels), packed in 9 bits.
        if (std::abs(dx[i]) > 200 || std::abs(dy[i]) > 200) return false;
        offsets = (offsets << 9) | static_cast<std::uint64_t>(dx[i] + 256);
        offsets = (offsets << 9) | static_cast<std::uint64_t>(dy[i] + 256);
    }
    key = {(std::uint64_t{1} << 63) | (static_cast<std::uint64_t>(spriteId) << 4) |
               static_cast<std::uint64_t>(level),
           offsets};
    return true;
}

// The two triangles SDL's software renderer draws for a quad of these corners.
void QuadTriangles(const SDL_FPoint (&corners)[4], int texw, int texh, Raster::Triangle (&quad)[2]) {
    static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static constexpr int orders[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int q = 0; q < 2; ++q) {
        Raster::Triangle& t = quad[q];
        for (int i = 0; i < 3; ++i) {
            const int k = orders[q][i];
            t.dx[i] = static_cast<int>(corners[k].x) * 2;
            t.dy[i] = static_cast<int>(corners[k].y) * 2;
            t.sx[i] = static_cast<int>(uv[k].x * static_cast<float>(texw));
            t.sy[i] = static_cast<int>(uv[k].y * static_cast<float>(texh));
        }
    }
}

int DefaultDrawThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

// Rectangles that do not overlap give a zero size rather than a negative one. Spans 0..100 and
// 80..150 give x 80, width 20.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A stamp's copy for a quad whose first corner is at (x, y) in whole pixels.
Raster::Copy StampCopy(const Raster::Stamp& stamp, int x, int y, Raster::Blend blend) {
    Raster::Copy copy{&stamp.Picture(), x + stamp.Left(), y + stamp.Top(), {255, 255, 255, 255}, blend};
    copy.premultiplied = true;
    return copy;
}

} // namespace

struct SdlRenderer::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // offscreen target, or a window's picture drawn in software
    bool software = false;
    bool videoStarted = false;
    bool framePending = false;   // rendered, not yet presented
    bool frameAvailable = false; // something was rendered at all
    bool keepLastFrame = false;
    // True only while keptFrame holds a copy of the frame last shown; Render and
    // KeepLastFrame(false) both clear it without freeing the pixels.
    bool keptFrameValid = false;
    PixelBuffer keptFrame;
    RenderStats stats;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<TextCache> text;

    // Textures by sprite id (ids are issued in order from 1), one per mip level, made on first use.
    std::vector<std::array<SDL_Texture*, Sprite::MaxLevels>> textures;
    std::unordered_set<std::uint32_t> failed;
    std::vector<SortKey> keys;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Rect> clips;
    SDL_Texture* batchTexture = nullptr;
    bool batchAdditive = false;
    // Runs of one sprite are common (bullets); remember the last lookup.
    std::uint32_t lastId = 0;
    // No real level is -1, so the first lookup cannot match by accident, even for a sprite whose
    // id is 0.
    int lastLevel = -1;
    SDL_Texture* lastTexture = nullptr;

    // Direct drawing of the world and the interface into the offscreen surface's pixels.
    bool direct = true;
    int drawThreads = DefaultDrawThreads();
    std::unique_ptr<Raster::BandWorkers> workers;
    Raster::Queue queue;
    std::unordered_map<std::uint64_t, Raster::Image> levelImages;
    std::unordered_map<std::uint64_t, PixelBuffer> premultipliedLevels;
    using ScaledMap = std::unordered_map<ScaledKey, ScaledImage, ScaledKeyHash>;
    ScaledMap scaled;
    std::vector<ScaledMap::node_type> spareScaled; // forgotten sizes' nodes and memory, for new ones
    std::size_t spareScaledPixels = 0;
    void Retire(ScaledMap::iterator it);
    std::size_t scaledPixels = 0;
    // Rotated quads seen at the same shape again are drawn from their stamp (SoftwareRaster.h).
    StampTable stamps;
    Raster::StampStore stampStore;
    bool stampStoreFull = false; // a stamp found no room since the last sweep
    bool stampsOff = false;      // no memory could be had for them
    // Stamps pay where rotated sprites crowd the screen: a few hundred bullets draw as triangles, which
    // keeps a level's frames free of the memory a new stamp takes.
    static constexpr int StampCrowd = 2000;
    int rotatedNow = 0, rotatedBefore = 0;
    // A size is kept once it is drawn a few frames running; until then (and for sprites whose size keeps
    // changing) the stretch goes into scratch memory reused every frame.
    struct Unkept {
        ScaledKey key;
        int frames; // drawn at this size this many frames running
    };
    std::vector<Unkept> unkeptNow, unkeptBefore;
    std::vector<std::unique_ptr<Rgba8[]>> scratchChunks;
    std::vector<std::size_t> scratchSizes;
    std::size_t scratchChunk = 0, scratchUsed = 0;
    std::vector<std::unique_ptr<Raster::Image>> scratchImages;
    std::size_t scratchImagesUsed = 0;
    std::uint64_t frameNumber = 0;
    bool directInterface = false; // the interface being drawn goes through DirectUntextured
    Raster::Box directClip;
    SDL_Texture* countedTexture = nullptr;
    bool countedAdditive = false;
    int countedSprites = 0;

    State() {
        // Room for the interface's shapes and the odd sprite SDL draws itself, so that the first frame to
        // send one through SDL does not allocate.
        vertices.reserve(4096);
        indices.reserve(8192);
        spareScaled.reserve(64);
    }
    ~State() {
        text.reset();
        DestroyTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Flush() {
        if (!indices.empty() && directInterface) {
            if (!batchTexture) {
                // Plain shapes are queued here; a textured batch (an image SDL draws itself) goes to SDL
                // after what was queued before it.
                DirectUntextured();
                ++stats.drawCalls;
                vertices.clear();
                indices.clear();
                return;
            }
            RunQueue();
        }
        if (!indices.empty()) {
            if (batchTexture)
                SDL_SetTextureBlendMode(batchTexture,
                                        batchAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            ++stats.drawCalls;
        }
        vertices.clear();
        indices.clear();
        if (directInterface) SDL_RenderFlush(renderer);
    }

    // One batch per texture and blend mode.
    void UseTexture(SDL_Texture* texture, bool additive = false) {
        if (texture != batchTexture || additive != batchAdditive) {
            Flush();
            batchTexture = texture;
            batchAdditive = additive;
        }
    }

    // Remembers a null result too, so a run of sprites whose texture failed does not retry for
    // each one.
    SDL_Texture* TextureOf(const Sprite& sprite, int level) {
        if (sprite.Id() == lastId && level == lastLevel) return lastTexture;
        SDL_Texture* t = MakeTexture(sprite, level);
        lastId = sprite.Id();
        lastLevel = level;
        lastTexture = t;
        return t;
    }

    SDL_Texture* MakeTexture(const Sprite& sprite, int level) {
        const std::size_t id = sprite.Id();
        // Room for every sprite made so far and some: a sprite first seen in play (a boss arriving) then
        // takes its place without the list growing.
        if (id >= textures.size()) textures.resize(std::max<std::size_t>(id + 1, Sprite::IdsIssued() + 64));
        auto& levels = textures[id];
        if (levels[static_cast<std::size_t>(level)]) return levels[static_cast<std::size_t>(level)];
        const PixelBuffer& px = sprite.Pixels(level);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           px.Width(), px.Height());
        if (!t) {
            // Once per sprite: a texture that failed will fail again every frame.
            if (failed.insert(sprite.Id()).second)
                Log::Write("Renderer: cannot make a texture for " + sprite.Path() + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(t, nullptr, px.Data(), px.PitchBytes());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        levels[static_cast<std::size_t>(level)] = t;
        ++stats.texturesCreated;
        return t;
    }

    // Corners and uv must run in the same order around the quad, because the two triangles share
    // the diagonal from corner 0 to corner 2. With 8 vertices already queued, the indices are 8,
    // 9, 10 and 8, 10, 11.
    void Quad(const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color) {
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertices.push_back({corners[i], color, uv[i]});
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + i);
    }

    void SetClip(Rect r) {
        SDL_Rect pixels = ToPixelRect(r);
        SDL_RenderSetClipRect(renderer, &pixels);
        SetDirectClip(&pixels);
    }
    // The clip as SDL keeps it on the surface: the renderer's clip (or nothing) within the surface.
    void SetDirectClip(const SDL_Rect* r) {
        if (!surface) return;
        SDL_Rect whole{0, 0, surface->w, surface->h}, cut = whole;
        if (r && !SDL_IntersectRect(r, &whole, &cut)) cut = {0, 0, 0, 0};
        directClip = {cut.x, cut.y, cut.x + cut.w, cut.y + cut.h};
    }
    void DirectUntextured();
    bool MakeSurfaceTarget(int width, int height);
    // Destroys every sprite texture made so far.
    void DestroyTextures();
    // A text cache over the renderer, keeping pixels when drawing through a surface.
    void MakeTextCache();
    bool UseWindowSurface();
    bool WindowSurfaceSize(int& width, int& height) const;
    void WaitForRefresh();
    bool vsync = false; // a window drawn through a surface holds its frames to the display's rate
    std::chrono::steady_clock::time_point lastShown;

    bool DirectDrawing() const {
        return direct && surface && surface->format->format == SDL_PIXELFORMAT_RGBA32;
    }
    Raster::Target SurfaceTarget() const {
        return {static_cast<Rgba8*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
    }
    // The drawing threads, started when first needed; false when this thread draws alone.
    bool EnsureWorkers() {
        if (drawThreads > 1 && (!workers || workers->Threads() != drawThreads)) {
            workers.reset();
            try {
                workers = std::make_unique<Raster::BandWorkers>(drawThreads);
            } catch (const std::system_error& e) {
                // No threads to be had (a build without them): this thread draws alone.
                Log::Write(std::string("Renderer: drawing on one thread: ") + e.what());
                drawThreads = 1;
            }
        }
        return drawThreads > 1 && workers;
    }
    void RunQueue() {
        if (queue.Empty()) return;
        queue.Execute(SurfaceTarget(), EnsureWorkers() ? workers.get() : nullptr);
    }
    // Draw calls as the geometry path would have made them: one per run of a texture and blend mode.
    void CountBatch(SDL_Texture* texture, bool additive) {
        if (countedSprites > 0 && (texture != countedTexture || additive != countedAdditive))
            ++stats.drawCalls;
        countedTexture = texture;
        countedAdditive = additive;
        ++countedSprites;
    }
    const Raster::Image& LevelImage(const Sprite& sprite, int level) {
        const std::uint64_t key =
            (static_cast<std::uint64_t>(sprite.Id()) << 4) | static_cast<std::uint64_t>(level);
        auto [it, made] = levelImages.try_emplace(key);
        if (made) {
            const PixelBuffer& px = sprite.Pixels(level);
            it->second.Assign(px.Data(), px.Width(), px.Height(), px.Width());
        }
        return it->second;
    }
    const Rgba8* PremultipliedLevel(const Sprite& sprite, int level) {
        const std::uint64_t key =
            (static_cast<std::uint64_t>(sprite.Id()) << 4) | static_cast<std::uint64_t>(level);
        auto [it, made] = premultipliedLevels.try_emplace(key);
        if (made) Raster::Premultiply(sprite.Pixels(level), it->second);
        return it->second.Data();
    }
    const Raster::Image* ScaledLevel(const Sprite& sprite, int level, int width, int height);
    Rgba8* Scratch(std::size_t pixels) {
        if (scratchChunk < scratchSizes.size() && scratchUsed + pixels > scratchSizes[scratchChunk]) {
            ++scratchChunk;
            scratchUsed = 0;
        }
        if (scratchChunk >= scratchSizes.size() || scratchSizes[scratchChunk] < pixels) {
            // A chunk not yet used this frame can be replaced by a larger one.
            const std::size_t size = std::max<std::size_t>(pixels, 1u << 20);
            if (scratchChunk >= scratchSizes.size()) {
                scratchChunks.emplace_back();
                scratchSizes.push_back(0);
            }
            scratchChunks[scratchChunk] = std::make_unique<Rgba8[]>(size);
            scratchSizes[scratchChunk] = size;
            scratchUsed = 0;
        }
        Rgba8* p = scratchChunks[scratchChunk].get() + scratchUsed;
        scratchUsed += pixels;
        return p;
    }
    static bool Stretch(const PixelBuffer& from, Rgba8* to, int width, int height) {
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(from.Data()), from.Width(), from.Height(),
                                               32, from.PitchBytes(), SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormatFrom(to, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
        const bool ok = source && target && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
        if (source) SDL_FreeSurface(source);
        if (target) SDL_FreeSurface(target);
        return ok;
    }
    void ForgetUnusedScaled();
    void ForgetUnusedStamps();
    // `known`: the quad's stamp key when it has been worked out already (PlaceChunk).
    const Raster::Stamp* StampOf(const Sprite& sprite, int level, const Raster::Triangle (&quad)[2],
                                 const StampKey* known = nullptr);
    void QueueStamp(const Raster::Stamp& stamp, int x, int y, Raster::Blend blend, Raster::Box clip);
    // One sprite drawn straight into the surface; false when it needs SDL's own path.
    bool DirectSprite(const Sprite& sprite, int level, const SDL_FPoint (&corners)[4], SDL_Color color,
                      bool additive, SDL_Rect clip, const StampKey* knownStamp = nullptr);

    // A sorted sprite placed on the target ahead of drawing (PlaceChunk).
    struct Placed {
        SDL_FPoint corners[4];
        int level;                  // -1: outside the view
        const Raster::Stamp* stamp; // an untinted rotated quad's stamp, found ahead
        StampKey key;               // that quad's stamp key, when `keyed`, stamp or not
        bool keyed;
        Raster::Copy copy; // its copy, and where the copy may draw
        Raster::Box bounds;
    };
    struct PlaceFrame {
        const SpriteDraw* sprites = nullptr;
        const SortKey* keys = nullptr;
        Placed* out = nullptr;
        std::size_t count = 0;
        int chunks = 1;
        Rect viewport;
        float kx = 1, ky = 1, viewLeft = 0, viewTop = 0;
        bool stamps = false; // look stamps up
        Raster::Box clip;
        std::uint64_t frame = 0;
        const StampTable* table = nullptr;
    };
    std::vector<Placed> placed;
    static void PlaceChunk(void* frame, int chunk);
    bool PrepareStamps();
    // A shape met again, whose stamp is made at the end of the frame.
    struct PendingStamp {
        StampKey key;
        Raster::Triangle moved[2];
        const Rgba8* texels = nullptr;
        int texelPitch = 0;
        const Raster::Stamp* stamp = nullptr;
        Raster::Stamp::Result result = Raster::Stamp::Result::Unusable;
    };
    std::vector<PendingStamp> pendingStamps;
    int buildChunks = 1;
    static void BuildChunk(void* context, int chunk);
    void BuildPendingStamps();

    void DrawWorld(const DrawList& frame, int width, int height);
    void DrawInterface(const DrawList& frame, int width, int height);
    void RoundedRect(Rect r, float radius, float thickness, Color color, bool filled);
};

void SdlRenderer::State::DrawWorld(const DrawList& frame, int width, int height) {
    CameraGeometry camera = frame.Camera();
    camera.SetTargetSize(width, height);
    Rect viewport = camera.ViewportPixels();
    Rect view = camera.VisibleWorldRect();
    if (viewport.width <= 0 || viewport.height <= 0 || view.width <= 0 || view.height <= 0) return;

    SDL_Color bg = ToSdl(frame.Background());
    SDL_FRect fill{viewport.x, viewport.y, viewport.width, viewport.height};
    const bool directly = DirectDrawing();
    if (directly) {
        // Before anything of this frame is queued: forgotten stamps go only while no copy points at one.
        ++frameNumber;
        ForgetUnusedStamps();
        // The rectangle SDL would fill: whole pixels cut towards zero, at least one wide.
        SDL_RenderFlush(renderer);
        const int x = static_cast<int>(fill.x), y = static_cast<int>(fill.y);
        const int w = std::max(static_cast<int>(fill.w), 1), h = std::max(static_cast<int>(fill.h), 1);
        queue.Add(Raster::Fill{{x, y, x + w, y + h}, Rgba8{bg.r, bg.g, bg.b, bg.a}},
                  Raster::Box{0, 0, surface->w, surface->h});
    } else {
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRectF(renderer, &fill);
    }
    SetClip(viewport);

    const auto& sprites = frame.Sprites();
    keys.clear();
    {
        // Sprites well outside the view are counted as culled before the sort, by a circle around each
        // that holds its corners; two pixels of margin cover the rounding of upright corners, so the test
        // below culls all of these too.
        const float kx = viewport.width / view.width, ky = viewport.height / view.height;
        for (std::uint32_t i = 0; i < sprites.size(); ++i) {
            const SpriteDraw& d = sprites[i];
            const Rect local = d.sprite->LocalBounds();
            const float ax =
                std::max(std::fabs(local.xMin()), std::fabs(local.xMax())) * std::fabs(d.scale.x);
            const float ay =
                std::max(std::fabs(local.yMin()), std::fabs(local.yMax())) * std::fabs(d.scale.y);
            const float r = std::sqrt(ax * ax + ay * ay);
            const float cx = viewport.x + (d.position.x - view.x) * kx,
                        cy = viewport.y + (view.yMax() - d.position.y) * ky;
            const float rx = r * kx + 2, ry = r * ky + 2;
            if (cx + rx < viewport.x || cx - rx > viewport.xMax() || cy + ry < viewport.y ||
                cy - ry > viewport.yMax()) {
                ++stats.spritesCulled;
                continue;
            }
            keys.push_back({d.depth, d.order, i});
        }
    }
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });

    SDL_Rect clip = ToPixelRect(viewport);
    PlaceFrame place;
    if (directly) {
        SDL_Rect whole{0, 0, surface->w, surface->h};
        SDL_IntersectRect(&clip, &whole, &clip);
        countedSprites = 0;
        countedTexture = nullptr;
        std::swap(unkeptNow, unkeptBefore);
        unkeptNow.clear();
        scratchChunk = 0;
        scratchUsed = 0;
        scratchImagesUsed = 0;
        rotatedBefore = rotatedNow;
        rotatedNow = 0;
        place.stamps = rotatedBefore >= StampCrowd && PrepareStamps();
        queue.Reserve(keys.size());
    }
    place.sprites = sprites.data();
    place.keys = keys.data();
    place.viewport = viewport;
    place.kx = viewport.width / view.width;
    place.ky = viewport.height / view.height;
    place.viewLeft = view.x;
    place.viewTop = view.yMax();
    place.table = &stamps;
    place.clip = {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    place.frame = frameNumber;
    if (placed.size() < keys.size()) placed.resize(std::max(keys.size(), placed.size() * 2));
    place.out = placed.data();
    place.count = keys.size();
    // Placing a crowd (corners, level, stamp found) is split over the drawing threads; a few thousand
    // sprites are placed here as quickly as the threads could be woken.
    constexpr std::size_t placedTogether = 2048;
    place.chunks = 1;
    if (directly && keys.size() >= placedTogether && EnsureWorkers()) {
        place.chunks = static_cast<int>(std::min<std::size_t>(keys.size() / 512, workers->Threads() * 4));
        workers->Run(place.chunks, &PlaceChunk, &place);
    } else {
        PlaceChunk(&place, 0);
    }

    for (std::size_t k = 0; k < keys.size(); ++k) {
        const SpriteDraw& d = sprites[keys[k].index];
        const Sprite& sprite = *d.sprite;
        const Placed& p = placed[k];
        if (p.level < 0) {
            ++stats.spritesCulled;
            continue;
        }
        SDL_Texture* texture = TextureOf(sprite, p.level);
        if (!texture) continue;
        ++stats.spritesDrawn;
        if (directly) {
            CountBatch(texture, d.additive);
            if (p.stamp) {    // found ahead
                ++rotatedNow; // marked used where it was found
                queue.Add(p.copy, place.clip, p.bounds);
                continue;
            }
            if (DirectSprite(sprite, p.level, p.corners, ToSdl(d.tint), d.additive, clip,
                             p.keyed ? &p.key : nullptr))
                continue;
            // SDL draws this one itself, after everything queued before it.
            RunQueue();
        }
        UseTexture(texture, d.additive);
        static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Quad(p.corners, uv, ToSdl(d.tint));
        if (directly) {
            Flush();
            SDL_RenderFlush(renderer);
            batchTexture = nullptr;
        }
    }
    if (directly) {
        RunQueue();
        BuildPendingStamps();
        if (countedSprites > 0) ++stats.drawCalls;
        ForgetUnusedScaled();
    }
    Flush();
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Corners on the target, the level drawn and whether the sprite is in view, for the sorted sprites of one
// chunk; with stamps on, the stamp of an untinted rotated quad already made. Reads only what the frame
// and the stamp table hold, so chunks run on several threads at once.
void SdlRenderer::State::PlaceChunk(void* context, int chunk) {
    const PlaceFrame& f = *static_cast<const PlaceFrame*>(context);
    const std::size_t begin = f.count * static_cast<std::size_t>(chunk) / static_cast<std::size_t>(f.chunks);
    const std::size_t end =
        f.count * (static_cast<std::size_t>(chunk) + 1) / static_cast<std::size_t>(f.chunks);
    const Rect viewport = f.viewport;
    const float kx = f.kx, ky = f.ky, viewLeft = f.viewLeft, viewTop = f.viewTop;
    const float clipX0 = viewport.x, clipY0 = viewport.y;
    const float clipX1 = viewport.xMax(), clipY1 = viewport.yMax();
    for (std::size_t k = begin; k < end; ++k) {
        const SpriteDraw& d = f.sprites[f.keys[k].index];
        Placed& p = f.out[k];
        p.stamp = nullptr;
        p.keyed = false;
        const Sprite& sprite = *d.sprite;
        Rect local = sprite.LocalBounds();
        float sx = d.scale.x * (d.flipX ? -1.0f : 1.0f), sy = d.scale.y * (d.flipY ? -1.0f : 1.0f);
        float c = 1, s = 0;
        if (d.rotation != 0) {
            c = std::cos(d.rotation * Deg2Rad);
            s = std::sin(d.rotation * Deg2Rad);
        }
        const float lx[4] = {local.xMin(), local.xMax(), local.xMax(), local.xMin()};
        const float ly[4] = {local.yMax(), local.yMax(), local.yMin(), local.yMin()};
        SDL_FPoint corners[4]; // worked out here, then stored: nothing stored aliases what is read
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            float x = lx[i] * sx, y = ly[i] * sy;
            float wx = d.position.x + x * c - y * s, wy = d.position.y + x * s + y * c;
            corners[i] = {viewport.x + (wx - viewLeft) * kx, viewport.y + (viewTop - wy) * ky};
            // An upright sprite is drawn on whole pixels: the renderer turns an upright quad into a copy to
            // a whole-pixel rectangle, cutting its fractional size, so tiles laid edge to edge would show a
            // seam a pixel wide where one ends and the next begins.
            if (d.rotation == 0) corners[i] = {std::round(corners[i].x), std::round(corners[i].y)};
            minX = std::min(minX, corners[i].x);
            maxX = std::max(maxX, corners[i].x);
            minY = std::min(minY, corners[i].y);
            maxY = std::max(maxY, corners[i].y);
        }
        if (maxX < clipX0 || minX > clipX1 || maxY < clipY0 || minY > clipY1) {
            p.level = -1;
            continue;
        }
        std::copy(corners, corners + 4, p.corners);
        p.level = sprite.LevelFor(local.width * std::fabs(d.scale.x) * kx);
        if (!f.stamps) continue;
        const SDL_Color tint = ToSdl(d.tint);
        int a = 0, b = 0;
        if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255 || UprightQuad(p.corners, a, b))
            continue;
        // The texel corners play no part in the key: any size of texture will do here.
        Raster::Triangle quad[2];
        QuadTriangles(p.corners, 1, 1, quad);
        if (!StampKeyOf(sprite.Id(), p.level, quad, p.key)) continue;
        p.keyed = true;
        if (const StampEntry* entry = f.table->Lookup(p.key); entry && entry->stamp) {
            p.stamp = entry->stamp;
            const Raster::Stamp& stamp = *entry->stamp;
            stamp.MarkUsed(f.frame);
            p.copy = StampCopy(stamp, quad[0].dx[0] / 2, quad[0].dy[0] / 2,
                               d.additive ? Raster::Blend::Add : Raster::Blend::Alpha);
            p.bounds = Raster::BoundsOf(p.copy, f.clip);
        }
    }
}

// The first crowded frame reserves the stamps' memory and table; false if there is none to be had.
bool SdlRenderer::State::PrepareStamps() {
    if (stampStore.Reserved()) return true;
    if (stampsOff) return false;
    if (!stampStore.Reserve(StampStoreBytes)) {
        Log::Write("Renderer: no memory for stamps; rotated sprites are drawn as triangles");
        stampsOff = true;
        return false;
    }
    stamps.Reserve(1u << 16);
    pendingStamps.reserve(4096); // new shapes past this many in a frame wait for the next
    return true;
}

const Raster::Image* SdlRenderer::State::ScaledLevel(const Sprite& sprite, int level, int width, int height) {
    const ScaledKey key{sprite.Id(), level, width, height};
    if (auto found = scaled.find(key); found != scaled.end()) {
        found->second.lastUsed = frameNumber;
        return &found->second.image;
    }
    // The same stretch SDL makes for a scaled copy.
    const PixelBuffer& px = sprite.Pixels(level);
    constexpr int framesBeforeKept = 8;
    auto match = [&](const Unkept& u) { return u.key == key; };
    const auto before = std::find_if(unkeptBefore.begin(), unkeptBefore.end(), match);
    const int frames = before == unkeptBefore.end() ? 1 : before->frames + 1;
    if (frames < framesBeforeKept) {
        if (std::find_if(unkeptNow.begin(), unkeptNow.end(), match) == unkeptNow.end())
            unkeptNow.push_back({key, frames});
        Rgba8* pixels = Scratch(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (!Stretch(px, pixels, width, height)) return nullptr;
        if (scratchImagesUsed == scratchImages.size()) {
            // Room for a screenful of rows and runs: reused each frame for whatever size comes, it need
            // not grow.
            scratchImages.push_back(std::make_unique<Raster::Image>());
            scratchImages.back()->Reserve(2048, 8192);
        }
        Raster::Image& image = *scratchImages[scratchImagesUsed++];
        image.Assign(pixels, width, height, width);
        return &image;
    }
    // Kept for as long as the sprite keeps this size, in the memory of a forgotten size where there is one.
    ScaledMap::iterator it;
    if (!spareScaled.empty()) {
        ScaledMap::node_type node = std::move(spareScaled.back());
        spareScaled.pop_back();
        spareScaledPixels -= static_cast<std::size_t>(node.mapped().pixels.Width()) *
                             static_cast<std::size_t>(node.mapped().pixels.Height());
        node.key() = key;
        it = scaled.insert(std::move(node)).position;
    } else {
        it = scaled.try_emplace(key).first;
    }
    ScaledImage& entry = it->second;
    entry.lastUsed = frameNumber;
    entry.pixels.Reshape(width, height);
    if (!Stretch(px, entry.pixels.Data(), width, height)) {
        Retire(it);
        return nullptr;
    }
    entry.image.Assign(entry.pixels.Data(), width, height, width);
    scaledPixels += static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return &entry.image;
}

// A kept size drops out; its node and pixel memory wait for the next size kept, up to a few megabytes.
void SdlRenderer::State::Retire(ScaledMap::iterator it) {
    const std::size_t pixels = static_cast<std::size_t>(it->second.pixels.Width()) *
                               static_cast<std::size_t>(it->second.pixels.Height());
    if (spareScaled.size() < spareScaled.capacity() && spareScaledPixels + pixels <= (1u << 20)) {
        spareScaledPixels += pixels;
        spareScaled.push_back(scaled.extract(it));
    } else {
        scaled.erase(it);
    }
}

// Kept stretched copies: a moving sprite comes out a pixel wider or narrower now and then, so its few
// sizes stay for half a minute unused (drawing them again allocates nothing); all not drawn this frame go
// once they hold too many pixels.
void SdlRenderer::State::ForgetUnusedScaled() {
    constexpr std::size_t budget = 8u << 20; // pixels
    const bool over = scaledPixels > budget;
    if (!over && frameNumber % 64 != 0) return;
    for (auto it = scaled.begin(); it != scaled.end();) {
        const std::uint64_t age = frameNumber - it->second.lastUsed;
        if (age > 1800 || (over && age > 0)) {
            scaledPixels -= static_cast<std::size_t>(it->second.pixels.Width()) *
                            static_cast<std::size_t>(it->second.pixels.Height());
            const auto next = std::next(it);
            Retire(it);
            it = next;
        } else {
            ++it;
        }
    }
}

bool SdlRenderer::State::DirectSprite(const Sprite& sprite, int level, const SDL_FPoint (&corners)[4],
                                      SDL_Color color, bool additive, SDL_Rect clipRect,
                                      const StampKey* knownStamp) {
    static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const PixelBuffer& px = sprite.Pixels(level);
    const int texw = px.Width(), texh = px.Height();
    const Rgba8 tint{color.r, color.g, color.b, color.a};
    const Raster::Blend blend = additive ? Raster::Blend::Add : Raster::Blend::Alpha;
    const Raster::Box clip{clipRect.x, clipRect.y, clipRect.x + clipRect.w, clipRect.y + clipRect.h};
    int a = 0, b = 0;
    if (UprightQuad(corners, a, b)) {
        const int sx = static_cast<int>(uv[a].x * texw), sy = static_cast<int>(uv[a].y * texh);
        const int sw = static_cast<int>(uv[b].x * texw - sx), sh = static_cast<int>(uv[b].y * texh - sy);
        if (sw == 0 || sh == 0) return true; // nothing to copy
        if (sw < 0 || sh < 0) return false;  // mirrored: SDL flips it its own way
        const float dw = corners[b].x - corners[a].x, dh = corners[b].y - corners[a].y;
        if (!Overlaps(corners[a].x, corners[a].y, dw, dh, static_cast<float>(surface->w),
                      static_cast<float>(surface->h)))
            return true;
        const int x = static_cast<int>(corners[a].x), y = static_cast<int>(corners[a].y);
        const int w = static_cast<int>(dw), h = static_cast<int>(dh);
        const Raster::Image* image = nullptr;
        if (w == texw && h == texh) {
            image = &LevelImage(sprite, level);
        } else {
            // SDL stretches a copy cut by the clip from a cut source rectangle: leave that to SDL.
            const bool insideSurface = x >= 0 && y >= 0 && x + w <= surface->w && y + h <= surface->h;
            const bool insideClip = x >= clip.x0 && y >= clip.y0 && x + w <= clip.x1 && y + h <= clip.y1;
            if (insideSurface && !insideClip) return false;
            image = ScaledLevel(sprite, level, w, h);
            if (!image) return false;
        }
        queue.Add(Raster::Copy{image, x, y, tint, blend}, clip);
        return true;
    }
    Raster::Triangle quad[2];
    QuadTriangles(corners, texw, texh, quad);
    ++rotatedNow;
    if (tint == Rgba8{255, 255, 255, 255} && rotatedBefore >= StampCrowd) {
        if (const Raster::Stamp* stamp = StampOf(sprite, level, quad, knownStamp)) {
            QueueStamp(*stamp, quad[0].dx[0] / 2, quad[0].dy[0] / 2, blend, clip);
            return true;
        }
    }
    for (const Raster::Triangle& t : quad) {
        Raster::TriangleSetup setup;
        if (Raster::SetUp(t, px.Data(), texw, tint, blend, clip, setup)) {
            if (tint == Rgba8{255, 255, 255, 255}) setup.premultiplied = PremultipliedLevel(sprite, level);
            queue.Add(setup);
        }
    }
    return true;
}

// The stamp of a small untinted rotated quad once the same shape (the same corner offsets in whole pixels)
// is drawn a second time; nullptr while it is new, or for a quad that is too large or cannot be stamped.
const Raster::Stamp* SdlRenderer::State::StampOf(const Sprite& sprite, int level,
                                                 const Raster::Triangle (&quad)[2], const StampKey* known) {
    StampKey key;
    if (known)
        key = *known;
    else if (!StampKeyOf(sprite.Id(), level, quad, key))
        return nullptr;
    StampEntry& entry = stamps.Find(key);
    if (entry.stamp) {
        entry.stamp->MarkUsed(frameNumber);
        return entry.stamp;
    }
    entry.lastUsed = frameNumber;
    if (entry.unusable || entry.pending) return nullptr;
    // A shape met once is drawn as triangles: working out its stamp costs about two such draws. Past the
    // budget, new shapes wait until old ones are forgotten. A stamp to make is made with the others at
    // the end of the frame (on the drawing threads), and drawn from the next frame on.
    if (++entry.sightings < 2 || pendingStamps.size() == pendingStamps.capacity() ||
        stampStore.BytesInUse() > StampBudget || !stampStore.Reserved())
        return nullptr;
    PendingStamp& p = pendingStamps.emplace_back();
    p.key = key;
    for (int t = 0; t < 2; ++t) {
        p.moved[t] = quad[t];
        for (int k = 0; k < 3; ++k) {
            p.moved[t].dx[k] -= quad[0].dx[0];
            p.moved[t].dy[k] -= quad[0].dy[0];
        }
    }
    p.texels = PremultipliedLevel(sprite, level);
    p.texelPitch = sprite.Pixels(level).Width();
    entry.pending = true;
    return nullptr;
}

// Works out the stamps of one chunk of the frame's new shapes, in the chunk's own scratch.
void SdlRenderer::State::BuildChunk(void* context, int chunk) {
    State& s = *static_cast<State*>(context);
    const std::size_t n = s.pendingStamps.size(), chunks = static_cast<std::size_t>(s.buildChunks);
    const std::size_t begin = n * static_cast<std::size_t>(chunk) / chunks;
    const std::size_t end = n * (static_cast<std::size_t>(chunk) + 1) / chunks;
    for (std::size_t i = begin; i < end; ++i) {
        PendingStamp& p = s.pendingStamps[i];
        p.stamp = Raster::Stamp::Build(p.moved[0], p.moved[1], p.texels, p.texelPitch, s.stampStore, chunk,
                                       p.result);
    }
}

// The stamps of the shapes met again this frame, made together (split over the drawing threads, a chunk
// of shapes per builder) and kept for the frames after.
void SdlRenderer::State::BuildPendingStamps() {
    if (pendingStamps.empty()) return;
    buildChunks = 1;
    if (pendingStamps.size() >= 16 && EnsureWorkers()) {
        buildChunks = std::min(
            {Raster::StampStore::Builders, workers->Threads(), static_cast<int>(pendingStamps.size() / 8)});
        workers->Run(buildChunks, &BuildChunk, this);
    } else {
        BuildChunk(this, 0);
    }
    for (const PendingStamp& p : pendingStamps) {
        StampEntry& entry = stamps.Find(p.key);
        entry.pending = false;
        if (p.result == Raster::Stamp::Result::Unusable) entry.unusable = true;
        if (p.result == Raster::Stamp::Result::NoRoom) stampStoreFull = true;
        if (!p.stamp) continue;
        p.stamp->MarkUsed(frameNumber);
        entry.stamp = p.stamp;
    }
    pendingStamps.clear();
}

void SdlRenderer::State::QueueStamp(const Raster::Stamp& stamp, int x, int y, Raster::Blend blend,
                                    Raster::Box clip) {
    queue.Add(StampCopy(stamp, x, y, blend), clip);
}

// Stamps not drawn for half a minute go, and all not drawn last frame once they hold too much memory (or
// one found no room). Only between frames, when no queued copy points at one.
void SdlRenderer::State::ForgetUnusedStamps() {
    const bool over = stampStore.BytesInUse() > StampBudget || stampStoreFull;
    if ((!over && frameNumber % 64 != 0) || !queue.Empty()) return;
    stampStoreFull = false;
    stamps.Sweep([&](const StampEntry& e) {
        const std::uint64_t age = frameNumber - (e.stamp ? e.stamp->LastUsed() : e.lastUsed);
        if (age <= 1800 && !(over && age > 1)) return true;
        Raster::Stamp::Forget(e.stamp, stampStore);
        return false;
    });
}

// A rounded rectangle as a ring of points with a half-pixel fade on its edges, so its outline is smooth on
// any renderer without multisampling. Outlines lie inside the rectangle.
void SdlRenderer::State::RoundedRect(Rect r, float radius, float thickness, Color color, bool filled) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
    // Drawn directly, a shape wholly outside the clip is dropped here: every point of it lies within a
    // pixel of its rectangle, and SDL would have drawn none of it either.
    if (directInterface &&
        (r.xMax() + 2 < static_cast<float>(directClip.x0) || r.x - 2 > static_cast<float>(directClip.x1) ||
         r.yMax() + 2 < static_cast<float>(directClip.y0) || r.y - 2 > static_cast<float>(directClip.y1)))
        return;
    radius = Clamp(radius, 0, 0.5f * std::min(r.width, r.height));
    int perCorner = radius < 0.5f ? 1 : std::clamp(static_cast<int>(std::ceil(radius / 2.0f)), 2, 16);
    const SDL_FPoint centers[4] = {{r.xMax() - radius, r.y + radius},
                                   {r.xMax() - radius, r.yMax() - radius},
                                   {r.x + radius, r.yMax() - radius},
                                   {r.x + radius, r.y + radius}};
    const float starts[4] = {-0.5f * Pi, 0, 0.5f * Pi, Pi};
    // Ring points and their outward directions; with no radius, a corner's direction is its diagonal miter.
    struct RingPoint {
        float x, y, nx, ny;
    };
    RingPoint ring[4 * 17];
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < perCorner; ++i) {
            float t = starts[k] + (perCorner == 1 ? 0.25f * Pi
                                                  : 0.5f * Pi * static_cast<float>(i) /
                                                        static_cast<float>(perCorner - 1));
            float nx = std::cos(t), ny = std::sin(t);
            float miter = perCorner == 1 ? std::sqrt(2.0f) : 1.0f;
            ring[n++] = {centers[k].x + radius * nx, centers[k].y + radius * ny, nx * miter, ny * miter};
        }
    }
    SDL_Color solid = ToSdl(color), clear = solid;
    clear.a = 0;
    UseTexture(nullptr);
    auto ringAt = [&](float offset, SDL_Color col) {
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < n; ++i)
            vertices.push_back(
                {{ring[i].x + ring[i].nx * offset, ring[i].y + ring[i].ny * offset}, col, {0, 0}});
        return base;
    };
    auto strip = [&](int a, int b) {
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            for (int v : {a + i, b + i, b + j, a + i, b + j, a + j})
                indices.push_back(v);
        }
    };
    if (filled) {
        int outer = ringAt(0.5f, clear);
        int inner = ringAt(-0.5f, solid);
        strip(outer, inner);
        for (int i = 1; i + 1 < n; ++i)
            for (int v : {inner, inner + i, inner + i + 1})
                indices.push_back(v);
        return;
    }
    thickness = std::max(thickness, 0.0f);
    if (thickness < 1.0f) {
        SDL_Color faint = solid;
        faint.a = static_cast<Uint8>(solid.a * thickness);
        int outer = ringAt(0.5f, clear);
        int mid = ringAt(-0.5f * thickness, faint);
        int inner = ringAt(-thickness - 0.5f, clear);
        strip(outer, mid);
        strip(mid, inner);
        return;
    }
    int r0 = ringAt(0.5f, clear);
    int r1 = ringAt(-0.5f, solid);
    int r2 = ringAt(-(thickness - 0.5f), solid);
    int r3 = ringAt(-(thickness + 0.5f), clear);
    strip(r0, r1);
    strip(r1, r2);
    strip(r2, r3);
}

void SdlRenderer::State::DrawInterface(const DrawList& frame, int width, int height) {
    const Rect full{0, 0, static_cast<float>(width), static_cast<float>(height)};
    clips.clear();
    batchTexture = nullptr;
    SDL_RenderSetClipRect(renderer, nullptr);
    directInterface = DirectDrawing();
    if (directInterface) {
        SDL_RenderFlush(renderer);
        SetDirectClip(nullptr);
    }
    for (const InterfaceCommand& cmd : frame.Interface()) {
        switch (cmd.kind) {
        case InterfaceKind::FillRoundedRect:
            RoundedRect(cmd.rect, cmd.radius, 0, cmd.color, true);
            break;
        case InterfaceKind::OutlineRoundedRect:
            RoundedRect(cmd.rect, cmd.radius, cmd.thickness, cmd.color, false);
            break;
        case InterfaceKind::Image: {
            const Sprite& sprite = *cmd.sprite;
            const int level = sprite.LevelFor(cmd.rect.width);
            SDL_Texture* texture = TextureOf(sprite, level);
            if (!texture) break;
            const Rect& r = cmd.rect;
            SDL_FPoint corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
            if (directInterface) {
                Flush(); // the plain shapes before it
                const SDL_Rect clip{directClip.x0, directClip.y0, directClip.x1 - directClip.x0,
                                    directClip.y1 - directClip.y0};
                if (DirectSprite(sprite, level, corners, ToSdl(cmd.color), false, clip)) break;
            }
            UseTexture(texture);
            static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            Quad(corners, uv, ToSdl(cmd.color));
            break;
        }
        case InterfaceKind::Text: {
            if (!text) break;
            const TextCache::Entry* entry = text->Get(frame.TextOf(cmd), cmd.textSize, cmd.bold);
            if (!entry) break;
            const Rect& r = cmd.rect;
            float w = static_cast<float>(entry->width), h = static_cast<float>(entry->height);
            float x = cmd.align == TextAlign::Left     ? r.x
                      : cmd.align == TextAlign::Center ? r.x + (r.width - w) * 0.5f
                                                       : r.xMax() - w;
            float y = cmd.verticalAlign == VerticalAlign::Top      ? r.y
                      : cmd.verticalAlign == VerticalAlign::Middle ? r.y + (r.height - h) * 0.5f
                                                                   : r.yMax() - h;
            // Whole pixels keep glyphs as crisp as the font rendered them.
            x = std::round(x);
            y = std::round(y);
            if (directInterface && !entry->pixels.Empty()) {
                // An upright copy at the string's own size, tinted: what SDL makes of this quad.
                Flush();
                const SDL_Color c = ToSdl(cmd.color);
                queue.Add(Raster::Copy{&entry->image, static_cast<int>(x), static_cast<int>(y),
                                       Rgba8{c.r, c.g, c.b, c.a}, Raster::Blend::Alpha},
                          directClip);
                break;
            }
            UseTexture(entry->texture);
            SDL_FPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            Quad(corners, uv, ToSdl(cmd.color));
            break;
        }
        case InterfaceKind::PushClip: {
            Flush();
            Rect clip = Intersect(clips.empty() ? full : clips.back(), cmd.rect);
            clips.push_back(clip);
            SetClip(clip);
            break;
        }
        case InterfaceKind::PopClip:
            Flush();
            if (!clips.empty()) clips.pop_back();
            if (clips.empty()) {
                SDL_RenderSetClipRect(renderer, nullptr);
                SetDirectClip(nullptr);
            } else {
                SetClip(clips.back());
            }
            break;
        }
    }
    Flush();
    if (directInterface) RunQueue();
    directInterface = false;
    SDL_RenderSetClipRect(renderer, nullptr);
}

// SDL's software renderer looks through a batch of plain triangles for pairs that make an upright
// rectangle of one colour and fills those as rectangles; every other triangle is filled on its own. The
// same walk, with the same comparisons, queues the same rectangles and triangles here.
void SdlRenderer::State::DirectUntextured() {
    auto same = [&](int a, int b) {
        const SDL_Color ca = vertices[static_cast<std::size_t>(a)].color,
                        cb = vertices[static_cast<std::size_t>(b)].color;
        return ca.r == cb.r && ca.g == cb.g && ca.b == cb.b && ca.a == cb.a;
    };
    auto at = [&](int k) { return vertices[static_cast<std::size_t>(k)].position; };
    auto rgba = [&](int k) {
        const SDL_Color c = vertices[static_cast<std::size_t>(k)].color;
        return Rgba8{c.r, c.g, c.b, c.a};
    };
    auto triangle = [&](const int(&k)[3]) {
        Raster::Triangle t{};
        Rgba8 colors[3];
        for (int i = 0; i < 3; ++i) {
            t.dx[i] = static_cast<int>(at(k[i]).x) * 2;
            t.dy[i] = static_cast<int>(at(k[i]).y) * 2;
            colors[i] = rgba(k[i]);
        }
        Raster::TriangleSetup setup;
        if (Raster::SetUpFill(t, colors, directClip, setup)) queue.Add(setup);
    };
    int prev[3] = {-1, -1, -1};
    const int count = static_cast<int>(indices.size());
    for (int i = 0; i + 2 < count; i += 3) {
        const int k0 = indices[static_cast<std::size_t>(i)], k1 = indices[static_cast<std::size_t>(i) + 1],
                  k2 = indices[static_cast<std::size_t>(i) + 2];
        if (prev[0] == -1) {
            prev[0] = k0;
            prev[1] = k1;
            prev[2] = k2;
            continue;
        }
        int shared = 0;
        for (int p : prev)
            shared += (p == k0 || p == k1 || p == k2) ? 1 : 0;
        bool quad = shared == 2;
        int A = -1, B = -1, C = -1, C2 = -1;
        if (quad) {
            const float x0 = at(k0).x, y0 = at(k0).y, x1 = at(k1).x, y1 = at(k1).y, x2 = at(k2).x,
                        y2 = at(k2).y;
            if (x0 <= x1 && y0 <= y1)
                A = (x0 <= x2 && y0 <= y2) ? k0 : k2;
            else
                A = (x1 <= x2 && y1 <= y2) ? k1 : k2;
            if (x0 >= x1 && y0 >= y1)
                B = (x0 >= x2 && y0 >= y2) ? k0 : k2;
            else
                B = (x1 >= x2 && y1 >= y2) ? k1 : k2;
            C = (k0 != A && k0 != B) ? k0 : (k1 != A && k1 != B) ? k1 : k2;
            C2 = (prev[0] != A && prev[0] != B)   ? prev[0]
                 : (prev[1] != A && prev[1] != B) ? prev[1]
                                                  : prev[2];
            auto square = [&](int k) {
                return (at(A).x == at(k).x && at(B).y == at(k).y) ||
                       (at(A).y == at(k).y && at(B).x == at(k).x);
            };
            quad = square(C) && square(C2) && same(A, B) && same(A, C) && same(A, C2);
        }
        if (quad) {
            const float dw = at(B).x - at(A).x, dh = at(B).y - at(A).y;
            if (dw != 0 && dh != 0) {
                const int x = static_cast<int>(at(A).x), y = static_cast<int>(at(A).y);
                const int w = std::max(static_cast<int>(dw), 1), h = std::max(static_cast<int>(dh), 1);
                queue.Add(Raster::Fill{{x, y, x + w, y + h}, rgba(k0)}, directClip);
            }
            prev[0] = -1;
        } else {
            triangle(prev);
            prev[0] = k0;
            prev[1] = k1;
            prev[2] = k2;
        }
    }
    if (prev[0] != -1) triangle(prev);
}

SdlRenderer::SdlRenderer(std::unique_ptr<State> state) : s_(std::move(state)) {}
// Defined here because unique_ptr needs the full State type to delete it, and the header only
// declares it.
SdlRenderer::~SdlRenderer() = default;

namespace {
// The window and its renderer for an opening: on the opening thread, which may not be the caller's. SDL's
// error text is kept per thread, so a failure is written into `error` for the caller to log. `glWindow`
// asks for a GL window first (one without GL follows if that fails).
bool MakeWindow(SdlRenderer::State& state, const WindowSettings& settings, bool glWindow,
                std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = std::max(1, settings.width), h = std::max(1, settings.height);
    // A GL window from the start: SDL's GL renderer would otherwise make the window again for GL.
    if (glWindow)
        state.window = SDL_CreateWindow("Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        flags | SDL_WINDOW_OPENGL);
    if (!state.window)
        state.window =
            SDL_CreateWindow("Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!state.window) {
        error = std::string("Renderer: cannot open a window: ") + SDL_GetError();
        return false;
    }
    Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (settings.accelerated)
        state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!state.renderer && !glWindow && state.UseWindowSurface()) {
        // SDL's own hint, as a renderer of SDL's would follow it.
        state.vsync = SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, settings.vsync ? SDL_TRUE : SDL_FALSE);
        return true;
    }
    if (!state.renderer) state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE | vsync);
    // Some drivers (the dummy one among them) refuse any flags at all.
    if (!state.renderer) state.renderer = SDL_CreateRenderer(state.window, -1, 0);
    if (!state.renderer) {
        error = std::string("Renderer: cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(state.renderer, &info) == 0)
        state.software =
            (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string_view(info.name) == "software";
    SDL_SetRenderDrawBlendMode(state.renderer, SDL_BLENDMODE_BLEND);
    return true;
}
} // namespace

struct WindowOpening::Work {
    std::unique_ptr<SdlRenderer::State> state;
    WindowSettings settings;
    std::thread thread;
    std::string error;
    bool made = false;
};

WindowOpening::WindowOpening(std::unique_ptr<Work> work) : work_(std::move(work)) {}

WindowOpening::~WindowOpening() {
    if (work_ && work_->thread.joinable()) work_->thread.join();
}

bool WindowOpening::InBackground() const {
    return work_->thread.joinable();
}

std::unique_ptr<SdlRenderer> WindowOpening::Finish() {
    if (!work_ || !work_->state) return nullptr;
    if (work_->thread.joinable()) work_->thread.join();
    std::unique_ptr<SdlRenderer::State> state = std::move(work_->state);
    if (!work_->made) {
        Log::Write(work_->error);
        return nullptr; // the state closes what was made, and video
    }
    state->MakeTextCache();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

std::unique_ptr<WindowOpening> SdlRenderer::BeginOpenWindow(const WindowSettings& settings) {
    auto work = std::make_unique<WindowOpening::Work>();
    work->state = std::make_unique<State>();
    work->settings = settings;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Write(std::string("Renderer: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    work->state->videoStarted = true;
    bool background = settings.background == WindowSettings::Background::Always;
    bool glWindow = false;
#if !defined(__EMSCRIPTEN__)
    // X11 (with the threads SDL sets Xlib up for) lets any thread make a window and a GL context, and the
    // context moves to the thread that draws when that thread first makes it current. Elsewhere a window
    // belongs to the thread that made it (Windows, macOS), so it is made here. A fullscreen window's size
    // is only known once it is made, and the scene is laid out for it: it is made here too.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (settings.background == WindowSettings::Background::Auto && settings.accelerated &&
        !settings.fullscreen && driver && std::string_view(driver) == "x11")
        background = glWindow = true;
#else
    background = false;
#endif
    WindowOpening::Work* w = work.get();
    auto make = [w, glWindow] {
        w->made = MakeWindow(*w->state, w->settings, glWindow, w->error);
        // Let go of the GL context so that the drawing thread can take it.
        if (w->made && SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(w->state->window, nullptr);
    };
    if (background) {
        try {
            work->thread = std::thread(make);
        } catch (const std::system_error&) {
            background = false; // no thread to be had: made here
        }
    }
    if (!background) make();
    // Fonts need no window: opened here while the window is made.
    work->state->fonts = std::make_unique<FontSet>(settings.fontPath);
    return std::unique_ptr<WindowOpening>(new WindowOpening(std::move(work)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const WindowSettings& settings) {
    WindowSettings here = settings;
    here.background = WindowSettings::Background::Never;
    std::unique_ptr<WindowOpening> opening = BeginOpenWindow(here);
    return opening ? opening->Finish() : nullptr;
}

// An RGBA surface of this size with SDL's software renderer over it, drawn straight into where it can be;
// what was made for an earlier one (textures, the text cache) goes with it.
void SdlRenderer::State::DestroyTextures() {
    for (auto& levels : textures)
        for (SDL_Texture* t : levels)
            if (t) SDL_DestroyTexture(t);
    textures.clear();
}

// Drawn through a surface, text is drawn directly from its pixels.
void SdlRenderer::State::MakeTextCache() {
    text = std::make_unique<TextCache>(*fonts, renderer);
    if (surface) text->KeepPixels(true);
}

bool SdlRenderer::State::MakeSurfaceTarget(int width, int height) {
    text.reset();
    DestroyTextures();
    failed.clear();
    lastId = 0;
    lastLevel = -1;
    lastTexture = batchTexture = countedTexture = nullptr;
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (surface) SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Write(std::string("Renderer: cannot create a surface to draw in: ") + SDL_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE); // shown in a window as it is
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Write(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
        return false;
    }
    software = true;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (fonts) MakeTextCache(); // (a window being opened gets its text cache once its fonts are open)
    framePending = frameAvailable = keptFrameValid = false;
    return true;
}

// A window without a graphics card is drawn like an offscreen target, into a surface of its size, and the
// picture copied into the window's own at Present: far quicker than SDL's software renderer drawing there
// itself. False (and the window left as it was) where the window has no surface to show it in.
bool SdlRenderer::State::UseWindowSurface() {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return false;
    if (MakeSurfaceTarget(shown->w, shown->h)) return true;
    text.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
    return false;
}

// A window's surface has no vertical sync: frames are held to the display's rate as SDL holds a renderer
// that cannot sync, each shown no sooner than one refresh after the last (a late one is not made up for).
// The browser paces a web page's frames itself.
void SdlRenderer::State::WaitForRefresh() {
#ifndef __EMSCRIPTEN__
    using Clock = std::chrono::steady_clock;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
    const auto now = Clock::now();
    const auto due = lastShown + interval;
    if (lastShown != Clock::time_point{} && now < due) {
        std::this_thread::sleep_until(due);
        lastShown = due;
    } else {
        lastShown = now;
    }
#endif
}

// The window's size in pixels, as its surface has it (after a resize, a new surface of the new size).
bool SdlRenderer::State::WindowSurfaceSize(int& width, int& height) const {
    if (!window || !surface) return false;
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return false;
    width = shown->w;
    height = shown->h;
    return true;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height,
                                                          const std::string& fontPath) {
    auto state = std::make_unique<State>();
    state->fonts = std::make_unique<FontSet>(fontPath);
    if (!state->MakeSurfaceTarget(width, height)) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

int SdlRenderer::Width() const {
    int w = 0, h = 0;
    if (!s_->WindowSurfaceSize(w, h)) SDL_GetRendererOutputSize(s_->renderer, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0, h = 0;
    if (!s_->WindowSurfaceSize(w, h)) SDL_GetRendererOutputSize(s_->renderer, &w, &h);
    return h;
}

void SdlRenderer::KeepLastFrame(bool keep) {
    s_->keepLastFrame = keep;
    if (!keep) s_->keptFrameValid = false;
}

void SdlRenderer::Render(const DrawList& frame) {
    s_->keptFrameValid = false;
    int width = Width(), height = Height();
    // A window drawn through a surface follows the window's size (a resize, live or not).
    if (s_->window && s_->surface && width > 0 && height > 0 &&
        (width != s_->surface->w || height != s_->surface->h) && !s_->MakeSurfaceTarget(width, height))
        return;
    int textures = s_->stats.texturesCreated;
    s_->stats = {};
    s_->stats.texturesCreated = textures;
    s_->batchTexture = nullptr;
    SDL_RenderSetClipRect(s_->renderer, nullptr);
    SDL_Color bars = ToSdl(frame.BarColor());
    SDL_SetRenderDrawColor(s_->renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(s_->renderer);
    s_->DrawWorld(frame, width, height);
    s_->DrawInterface(frame, width, height);
    if (s_->text) s_->text->EndFrame();
    s_->framePending = true;
    s_->frameAvailable = true;
}

void SdlRenderer::Present() {
    if (s_->window && s_->keepLastFrame && s_->framePending) s_->keptFrameValid = ReadPixels(s_->keptFrame);
    SDL_RenderPresent(s_->renderer);
    if (s_->window && s_->surface && s_->framePending) {
        // The picture, copied (converted to the window's format) into the window's surface and shown.
        SDL_Surface* shown = SDL_GetWindowSurface(s_->window);
        if (shown && SDL_BlitSurface(s_->surface, nullptr, shown, nullptr) == 0)
            SDL_UpdateWindowSurface(s_->window);
        if (s_->vsync) s_->WaitForRefresh();
    }
    s_->framePending = false;
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
    // A window's back buffer is undefined after it is shown (also one drawn through a surface, which is
    // the same to its callers); an offscreen surface keeps its frame.
    bool readable = s_->surface && !s_->window ? s_->frameAvailable : s_->framePending;
    if (!readable) {
        if (!s_->keptFrameValid) return false;
        out = s_->keptFrame;
        return true;
    }
    int w = Width(), h = Height();
    if (out.Width() != w || out.Height() != h) out = PixelBuffer(w, h);
    return SDL_RenderReadPixels(s_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(),
                                out.PitchBytes()) == 0;
}

namespace {
// An SDL stream that appends everything written to a string.
bool EncodePng(SDL_Surface* surface, std::string& png) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->hidden.unknown.data1 = &png;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        // Only asking where the end is (and so where the next byte goes) is supported.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
            return static_cast<Sint64>(text->size());
        return SDL_SetError("seeking is not supported");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}
} // namespace

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    PixelBuffer pixels;
    if (!ReadPixels(pixels)) {
        Log::Write("Renderer: no frame to save as " + path +
                   (s_->surface && !s_->window
                        ? std::string(" (nothing rendered yet)")
                        : std::string(" (save between Render and Present, or keep the last frame)")));
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.Data(), pixels.Width(), pixels.Height(), 32, pixels.PitchBytes(), SDL_PIXELFORMAT_RGBA32);
    // Encoded in memory, then written and flushed here: a failed write (a full disk) shows at the flush
    // or the close, which the image library's own file writing does not report.
    std::string png;
    bool ok = surface && EncodePng(surface, png);
    if (!ok) Log::Write("Renderer: cannot encode the screenshot " + path + ": " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    if (!ok) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.flush();
    out.close();
    if (out.fail()) {
        Log::Write("Renderer: cannot write the screenshot " + path);
        return false;
    }
    return true;
}

Vector2 SdlRenderer::MeasureText(std::string_view text, float pixelSize, bool bold) {
    return s_->fonts ? s_->fonts->Measure(text, pixelSize, bold) : Vector2{};
}

void SdlRenderer::ToggleFullscreen() {
    if (!s_->window) return;
    // Flags of 0 mean an ordinary window. Offscreen renderers have left already, having nothing to
    // switch.
    Uint32 target = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(s_->window, target) != 0)
        Log::Write(std::string("Renderer: cannot switch fullscreen: ") + SDL_GetError());
}

bool SdlRenderer::IsFullscreen() const {
    return s_->window && (SDL_GetWindowFlags(s_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlRenderer::SetDirectDrawing(bool direct) {
    s_->direct = direct;
}
bool SdlRenderer::DirectDrawing() const {
    return s_->DirectDrawing();
}
void SdlRenderer::SetDrawThreads(int threads) {
    s_->drawThreads = std::max(1, threads);
}
int SdlRenderer::DrawThreads() const {
    return s_->drawThreads;
}

// Refers to the live counters, which the next Render resets; copy them to compare frames.
const RenderStats& SdlRenderer::Stats() const {
    return s_->stats;
}

bool SdlRenderer::HandleEvent(const SDL_Event& event) {
    // Key repeats are ignored, so holding the keys down does not flip the mode back and forth.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    SDL_Keycode key = event.key.keysym.sym;
    bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        ToggleFullscreen();
        return true;
    }
    return false;
}

float SdlRenderer::PixelDensity() const {
    if (!s_->window) return 1.0f;
    int w = 0, h = 0;
    SDL_GetWindowSize(s_->window, &w, &h);
    // An output 1080 pixels wide in a window of 540 points gives 2. A width of 0 would divide by
    // zero, so it falls back to 1.
    return w > 0 ? static_cast<float>(Width()) / static_cast<float>(w) : 1.0f;
}

bool SdlRenderer::IsOffscreen() const {
    return s_->surface != nullptr && !s_->window;
}
bool SdlRenderer::DrawsThroughSurface() const {
    return s_->surface != nullptr && s_->window;
}
SDL_Window* SdlRenderer::NativeWindow() const {
    return s_->window;
}
bool SdlRenderer::IsSoftware() const {
    return s_->software;
}
std::size_t SdlRenderer::StampBytes() const {
    return s_->stampStore.BytesInUse();
}
std::size_t SdlRenderer::CachedTextCount() const {
    return s_->text ? s_->text->Size() : 0;
}
std::size_t SdlRenderer::RenderedTextCount() const {
    return s_->text ? s_->text->RenderedCount() : 0;
}

} // namespace Engine::Render
