/*
 * Turns content paths into sprites and keeps them by path. Load answers from the map or goes to
 * LoadFile, which reads an image directly or parses a JSON description and hands it to BuildFrom.
 * There a drawing becomes a raster, usually on worker threads that try the disk cache first, and
 * the sprite collects the result when its pixels are first needed. The cache folder and the defer
 * switch are shared by all libraries and read while a sprite is being built, so set them before
 * loading.
 */
#include "platform/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/base/Hash.h"
#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/render/Rasterizer.h"

namespace Engine::Render {
namespace {

// Judges the path by its text alone, without touching the disk. Any ".." part is refused, even in
// "a/../b.png", which would end up inside; a name such as "a..b.png" passes.
bool StaysInside(const std::string& contentPath) {
    std::filesystem::path p(contentPath);
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string Extension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

} // namespace

SpriteLibrary::SpriteLibrary(std::string contentRoot) : root_(std::move(contentRoot)) {}

const Sprite* SpriteLibrary::Load(std::string_view contentPath) {
    auto found = sprites_.find(contentPath);
    if (found != sprites_.end()) return found->second.get();
    std::string key(contentPath);
    std::string error;
    std::unique_ptr<Sprite> sprite = LoadFile(key, error);
    if (!sprite) Log::Write(key + ": " + error);
    // A failed load stores a null pointer under its path, so the lookup above answers the next
    // request without reading the file again. Count() therefore includes failed paths. The sprite
    // lives on the heap, so the returned pointer stays good when the map grows.
    return sprites_.emplace(key, std::move(sprite)).first->second.get();
}

std::unique_ptr<Sprite> SpriteLibrary::LoadFile(const std::string& contentPath, std::string& error) const {
    // Content paths come from content files; one that climbs out of the content folder is a mistake.
    if (!StaysInside(contentPath)) {
        error = "/: the path must stay inside the content folder";
        return nullptr;
    }
    std::string ext = Extension(contentPath);
    if (ext == ".png") return LoadImage(contentPath, DefaultImagePixelsPerUnit, {0.5f, 0.5f}, error);
    if (ext != ".json") {
        error = "/: unsupported sprite file (expected .json or .png)";
        return nullptr;
    }
    std::ifstream in(std::filesystem::path(root_) / contentPath, std::ios::binary);
    if (!in) {
        error = "/: cannot open the file";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The raw text is kept because it is the cache key: even a changed space in the file leads to
    // a new raster file.
    const std::string recipe = text.str();
    // With exceptions turned off, bad input, an empty file included, comes back as a discarded
    // value.
    nlohmann::json root = nlohmann::json::parse(recipe, nullptr, false);
    if (root.is_discarded()) {
        error = "/: not valid JSON";
        return nullptr;
    }
    SpriteDescription description;
    if (!VectorSpriteFile::Parse(root, description, error)) return nullptr;
    return BuildFrom(contentPath, description, error, recipe);
}

namespace {
bool deferRasters = false;

std::filesystem::path& RasterCacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Bump when the rasteriser's output changes, so that old cached rasters are not read back.
constexpr const char* RasterizerVersion = "1";

// Hashes everything the raster depends on: text R at 64 by 32 is hashed as "R|64x32|1".
std::string RasterKey(std::string_view recipe, int width, int height) {
    std::string text(recipe);
    text += "|" + std::to_string(width) + "x" + std::to_string(height) + "|" + RasterizerVersion;
    return HexOf(Fnv1a(text));
}

// An empty result means "do not cache", and both the reading and the storing function check for
// it. Drawings built in code have no recipe and so always take that route.
std::filesystem::path RasterFile(std::string_view recipe, int width, int height) {
    const std::filesystem::path& folder = RasterCacheFolder();
    if (folder.empty() || recipe.empty()) return {};
    return folder / "sprites" / (RasterKey(recipe, width, height) + ".rgba");
}

// The raster the cache holds for a drawing, when it holds a file of the right size.
bool ReadCached(const std::filesystem::path& file, int width, int height, PixelBuffer& pixels) {
    if (file.empty()) return false;
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Rgba8);
    // Asking for one byte more than needed keeps a longer file from being cut to just the right
    // length and accepted. The file holds bare pixels without a header, so 64x32 and 32x64 have
    // equal sizes and only the key in the file name tells them apart.
    FileSystem::ReadResult cached = FileSystem::ReadText(file, bytes + 1);
    if (!cached.Ok() || cached.text.size() != bytes) return false;
    pixels = PixelBuffer(width, height);
    std::memcpy(pixels.Data(), cached.text.data(), bytes);
    return true;
}

// Rasterises a drawing and stores the raster (a cache that cannot be written only costs the next start
// its time).
PixelBuffer RasterizeAndStore(const VectorDrawing& drawing, int width, int height,
                              const std::filesystem::path& file) {
    PixelBuffer pixels = Rasterizer::Rasterize(drawing, width, height);
    if (!file.empty() && FileSystem::CreateFolders(file.parent_path()))
        FileSystem::WriteAtomic(file, std::string_view(reinterpret_cast<const char*>(pixels.Data()),
                                                       static_cast<std::size_t>(width) *
                                                           static_cast<std::size_t>(height) * sizeof(Rgba8)));
    return pixels;
}

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
// A few threads that rasterise the drawings a scene loads while it goes on building; each raster depends
// on its drawing alone, so the pictures are the same as made one after another. The threads live as long
// as the program and finish what they hold before it ends.
class RasterWorkers {
public:
    static RasterWorkers& Get() {
        static RasterWorkers workers;
        return workers;
    }
    using Levels = std::vector<PixelBuffer>;
    // Queues a job and returns at once. The future is move-only, but the sprite's maker is a
    // std::function, which must be copyable, so the future is shared through a pointer. An
    // exception thrown by the job is kept in the future and comes out at get().
    std::shared_ptr<std::future<Levels>> Submit(std::function<Levels()> job) {
        std::packaged_task<Levels()> task(std::move(job));
        auto result = std::make_shared<std::future<Levels>>(task.get_future());
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result;
    }
    ~RasterWorkers() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so that a worker that has just checked its condition and is
            // about to sleep cannot miss the wake-up.
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

private:
    RasterWorkers() {
        // hardware_concurrency may return 0, so at least 2 is assumed and one core is left to the
        // caller: 0 gives 1 thread, 4 give 3, and 16 give the maximum of 4.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        // Started in the constructor's body, when all members the threads use, stopping_ among
        // them, are already initialised.
        for (unsigned i = 0; i < std::min(4u, cores - 1); ++i)
            threads_.emplace_back([this] { Run(); });
    }
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return; // stopping, and nothing left
            std::packaged_task<Levels()> task = std::move(queue_.front());
            queue_.pop_front();
            // The lock is released while the job runs, so that Submit and the other workers can
            // use the queue meanwhile.
            lock.unlock();
            task();
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Levels()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};
#endif
} // namespace

// Affects sprites built from now on; a queued job already carries its own file path.
void SpriteLibrary::SetRasterCache(std::filesystem::path folder) {
    RasterCacheFolder() = std::move(folder);
}

void SpriteLibrary::DeferRasters(bool defer) {
    deferRasters = defer;
}

// The result belongs to the caller and is not entered in the library's map, so Load will not find
// it by this name.
std::unique_ptr<Sprite> SpriteLibrary::Build(const std::string& name, const SpriteDescription& description,
                                             std::string& error) const {
    return BuildFrom(name, description, error, {});
}

// An image description takes its world size from the picture and its sprite carries the image's
// path; `name` and the description's size count only for drawings.
std::unique_ptr<Sprite> SpriteLibrary::BuildFrom(const std::string& name,
                                                 const SpriteDescription& description, std::string& error,
                                                 std::string_view recipe) const {
    if (!description.image.empty()) {
        if (!StaysInside(description.image)) {
            error = "/image: the path must stay inside the content folder";
            return nullptr;
        }
        auto sprite = LoadImage(description.image, description.pixelsPerUnit, description.pivot, error);
        // LoadImage's messages start with "/: ", which is cut off here to give "/image: cannot
        // read the image ...".
        if (!sprite) error = "/image: " + error.substr(error.find(": ") + 2);
        return sprite;
    }
    // At 100 pixels per unit a size of 0.64 gives 64 pixels, while 0.001 rounds to 0 and is raised
    // to 1, so a raster is never empty.
    int w = std::max(1, static_cast<int>(std::lround(description.size.x * description.pixelsPerUnit)));
    int h = std::max(1, static_cast<int>(std::lround(description.size.y * description.pixelsPerUnit)));
    if (!deferRasters) {
        const std::filesystem::path file = RasterFile(recipe, w, h);
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        // The drawing is copied into the job because the description may be gone before a worker
        // gets to it.
        auto make = [drawing = description.drawing, w, h, file] {
            PixelBuffer pixels;
            if (!ReadCached(file, w, h, pixels)) pixels = RasterizeAndStore(drawing, w, h, file);
            return Sprite::LevelsOf(std::move(pixels));
        };
        // Read or made on the raster threads while the scene goes on loading; the first draw takes it.
        std::shared_ptr<std::future<std::vector<PixelBuffer>>> made = RasterWorkers::Get().Submit(make);
        // get() waits if the worker is not done yet. A future gives its value only once, which
        // fits the sprite running its maker once and then dropping it.
        return std::make_unique<Sprite>(name, w, Sprite::MadeLevels{[made] { return made->get(); }},
                                        description.size, description.pivot);
#else
        PixelBuffer pixels;
        if (!ReadCached(file, w, h, pixels)) pixels = RasterizeAndStore(description.drawing, w, h, file);
        return std::make_unique<Sprite>(name, std::move(pixels), description.size, description.pivot);
#endif
    }
    // Deferred rasters bypass the disk cache and the workers: the thread that first asks for
    // pixels does the work. This constructor adds the smaller levels itself, so the function
    // returns just the full-size raster.
    return std::make_unique<Sprite>(
        name, w, [drawing = description.drawing, w, h] { return Rasterizer::Rasterize(drawing, w, h); },
        description.size, description.pivot);
}

std::unique_ptr<Sprite> SpriteLibrary::LoadImage(const std::string& contentPath, float pixelsPerUnit,
                                                 Vector2 pivot, std::string& error) const {
    std::string file = (std::filesystem::path(root_) / contentPath).string();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = "/: cannot read the image " + contentPath + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any platform, whatever format the
    // image had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "/: cannot convert the image " + contentPath + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    PixelBuffer pixels(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch can be larger than its width times 4. The target
    // offset counts pixels, the source offset bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.Data() + static_cast<std::size_t>(y) * rgba->w,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // A 200x100 image at 100 pixels per unit measures 2 by 1 world units. This is worked out
    // before the pixels are moved into the sprite.
    Vector2 size{static_cast<float>(pixels.Width()) / pixelsPerUnit,
                 static_cast<float>(pixels.Height()) / pixelsPerUnit};
    return std::make_unique<Sprite>(contentPath, std::move(pixels), size, pivot);
}

} // namespace Engine::Render
