#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/FontSet.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"

namespace Engine::Render {
namespace {

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0, 1) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

struct SortKey {
    float depth;
    int order;
    std::uint32_t index;
};

SDL_Rect ToPixelRect(Rect r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

struct SdlRenderer::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // offscreen target
    bool software = false;
    bool videoStarted = false;
    bool framePending = false;   // rendered, not yet presented
    bool frameAvailable = false; // something was rendered at all
    bool keepLastFrame = false;
    bool keptFrameValid = false;
    PixelBuffer keptFrame;
    RenderStats stats;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<TextCache> text;

    // Textures per sprite id, one per mip level, made on first use.
    std::unordered_map<std::uint32_t, std::array<SDL_Texture*, Sprite::MaxLevels>> textures;
    std::unordered_set<std::uint32_t> failed;
    std::vector<SortKey> keys;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Rect> clips;
    SDL_Texture* batchTexture = nullptr;
    bool batchAdditive = false;
    // Runs of one sprite are common (bullets); remember the last lookup.
    std::uint32_t lastId = 0;
    int lastLevel = -1;
    SDL_Texture* lastTexture = nullptr;

    ~State() {
        text.reset();
        for (auto& [id, levels] : textures)
            for (SDL_Texture* t : levels)
                if (t) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Flush() {
        if (!indices.empty()) {
            if (batchTexture) SDL_SetTextureBlendMode(batchTexture, batchAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            ++stats.drawCalls;
        }
        vertices.clear();
        indices.clear();
    }

    // One batch per texture and blend mode.
    void UseTexture(SDL_Texture* texture, bool additive = false) {
        if (texture != batchTexture || additive != batchAdditive) {
            Flush();
            batchTexture = texture;
            batchAdditive = additive;
        }
    }

    SDL_Texture* TextureOf(const Sprite& sprite, int level) {
        if (sprite.Id() == lastId && level == lastLevel) return lastTexture;
        SDL_Texture* t = MakeTexture(sprite, level);
        lastId = sprite.Id();
        lastLevel = level;
        lastTexture = t;
        return t;
    }

    SDL_Texture* MakeTexture(const Sprite& sprite, int level) {
        auto& levels = textures.try_emplace(sprite.Id()).first->second;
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
    }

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
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
    SDL_FRect fill{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderFillRectF(renderer, &fill);
    SetClip(viewport);

    const auto& sprites = frame.Sprites();
    keys.clear();
    for (std::uint32_t i = 0; i < sprites.size(); ++i)
        keys.push_back({sprites[i].depth, sprites[i].order, i});
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });

    const float kx = viewport.width / view.width, ky = viewport.height / view.height;
    const float viewLeft = view.x, viewTop = view.yMax();
    const float clipX0 = viewport.x, clipY0 = viewport.y;
    const float clipX1 = viewport.xMax(), clipY1 = viewport.yMax();
    for (const SortKey& key : keys) {
        const SpriteDraw& d = sprites[key.index];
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
        SDL_FPoint corners[4];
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
            ++stats.spritesCulled;
            continue;
        }
        int level = sprite.LevelFor(local.width * std::fabs(d.scale.x) * kx);
        SDL_Texture* texture = TextureOf(sprite, level);
        if (!texture) continue;
        UseTexture(texture, d.additive);
        static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Quad(corners, uv, ToSdl(d.tint));
        ++stats.spritesDrawn;
    }
    Flush();
    SDL_RenderSetClipRect(renderer, nullptr);
}

// A rounded rectangle as a ring of points with a half-pixel fade on its edges, so its outline is smooth on
// any renderer without multisampling. Outlines lie inside the rectangle.
void SdlRenderer::State::RoundedRect(Rect r, float radius, float thickness, Color color, bool filled) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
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
            SDL_Texture* texture = TextureOf(sprite, sprite.LevelFor(cmd.rect.width));
            if (!texture) break;
            UseTexture(texture);
            const Rect& r = cmd.rect;
            SDL_FPoint corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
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
            if (clips.empty())
                SDL_RenderSetClipRect(renderer, nullptr);
            else
                SetClip(clips.back());
            break;
        }
    }
    Flush();
    SDL_RenderSetClipRect(renderer, nullptr);
}

SdlRenderer::SdlRenderer(std::unique_ptr<State> state) : s_(std::move(state)) {}
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const WindowSettings& settings) {
    auto state = std::make_unique<State>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Write(std::string("Renderer: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    state->videoStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state->window = SDL_CreateWindow("Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!state->window) {
        Log::Write(std::string("Renderer: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (settings.accelerated)
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!state->renderer)
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE | vsync);
    // Some drivers (the dummy one among them) refuse any flags at all.
    if (!state->renderer) state->renderer = SDL_CreateRenderer(state->window, -1, 0);
    if (!state->renderer) {
        Log::Write(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(state->renderer, &info) == 0)
        state->software =
            (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string_view(info.name) == "software";
    SDL_SetRenderDrawBlendMode(state->renderer, SDL_BLENDMODE_BLEND);
    state->fonts = std::make_unique<FontSet>(settings.fontPath);
    state->text = std::make_unique<TextCache>(*state->fonts, state->renderer);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height,
                                                          const std::string& fontPath) {
    auto state = std::make_unique<State>();
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!state->surface) {
        Log::Write(std::string("Renderer: cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    state->renderer = SDL_CreateSoftwareRenderer(state->surface);
    if (!state->renderer) {
        Log::Write(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    state->software = true;
    SDL_SetRenderDrawBlendMode(state->renderer, SDL_BLENDMODE_BLEND);
    state->fonts = std::make_unique<FontSet>(fontPath);
    state->text = std::make_unique<TextCache>(*state->fonts, state->renderer);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

int SdlRenderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s_->renderer, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s_->renderer, &w, &h);
    return h;
}

void SdlRenderer::KeepLastFrame(bool keep) {
    s_->keepLastFrame = keep;
    if (!keep) s_->keptFrameValid = false;
}

void SdlRenderer::Render(const DrawList& frame) {
    s_->keptFrameValid = false;
    int width = Width(), height = Height();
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
    s_->framePending = false;
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
    // A window's back buffer is undefined after it is shown; an offscreen surface keeps its frame.
    bool readable = s_->surface ? s_->frameAvailable : s_->framePending;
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
                   (s_->surface ? std::string(" (nothing rendered yet)")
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
    Uint32 target = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(s_->window, target) != 0)
        Log::Write(std::string("Renderer: cannot switch fullscreen: ") + SDL_GetError());
}

bool SdlRenderer::IsFullscreen() const {
    return s_->window && (SDL_GetWindowFlags(s_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

const RenderStats& SdlRenderer::Stats() const {
    return s_->stats;
}

bool SdlRenderer::HandleEvent(const SDL_Event& event) {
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
    return w > 0 ? static_cast<float>(Width()) / static_cast<float>(w) : 1.0f;
}

bool SdlRenderer::IsOffscreen() const {
    return s_->surface != nullptr;
}
bool SdlRenderer::IsSoftware() const {
    return s_->software;
}
std::size_t SdlRenderer::CachedTextCount() const {
    return s_->text ? s_->text->Size() : 0;
}
std::size_t SdlRenderer::RenderedTextCount() const {
    return s_->text ? s_->text->RenderedCount() : 0;
}

} // namespace Engine::Render
