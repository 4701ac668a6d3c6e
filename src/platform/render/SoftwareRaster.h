// Drawing sprites, text and plain shapes straight into the pixels of an RGBA offscreen target. Each routine
// makes the same pixels that SDL's software renderer makes for the command it stands for (its coverage
// rule, texel choice and integer blend arithmetic), without the temporary surfaces and per-pixel format
// unpacking that SDL spends on every call:
// - an upright sprite or a string is a copy of an image already at its screen size (stretched once with
//   SDL's own linear stretch and kept), skipping its transparent runs and copying its opaque runs whole;
// - any other sprite is two textured triangles with SDL's half-pixel integer vertices and nearest texels;
// - plain shapes are SDL's blended rectangles and colour-interpolated triangles.
// A frame's commands are queued, then drawn band of rows by band of rows, several bands at once on worker
// threads: every pixel belongs to one band and sees the commands in the same order, so the picture does
// not depend on how many threads drew it.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/PixelBuffer.h"

namespace Engine::Render::Raster {

struct Target {
    Rgba8* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0; // in pixels
};

// A half-open pixel rectangle.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

enum class Blend : std::uint8_t { Alpha, Add };

// Pixels to copy at their size, with each row's runs of not fully transparent pixels found once.
class Image {
public:
    // Keeps a pointer to the pixels: they must outlive the image and stay unchanged.
    void Assign(const Rgba8* pixels, int width, int height, int pitch);
    // Room for images of this many rows and runs, so that one assigned again and again does not grow.
    void Reserve(int rows, std::size_t runs);
    int Width() const { return width_; }
    int Height() const { return height_; }

    struct Run {
        std::uint32_t offset; // where the run's first pixel is kept
        std::uint16_t x0, x1; // half-open
        bool opaque;          // every pixel of the run has alpha 255
    };
    const Rgba8* Pixels(const Run& run) const { return pixels_ + run.offset; }
    const Run* RunsBegin(int y) const { return Runs() + RowStarts()[static_cast<std::size_t>(y)]; }
    const Run* RunsEnd(int y) const { return Runs() + RowStarts()[static_cast<std::size_t>(y) + 1]; }

    // The bytes PackTo needs: the row starts, the runs and the runs' pixels, one after another.
    std::size_t PackedBytes() const;
    // Copies the row starts, runs and runs' pixels into `storage` (PackedBytes() bytes, aligned for a
    // word of 8 bytes) and makes `to` an image that reads them there, with no memory of its own: `to`
    // lasts as long as the storage does, and an image with few pixels in its box takes no more memory
    // (nor cache) than they need.
    void PackTo(void* storage, Image& to) const;

private:
    const Run* Runs() const { return packedRuns_ ? packedRuns_ : runs_.data(); }
    const std::uint32_t* RowStarts() const { return packedRows_ ? packedRows_ : rowStart_.data(); }
    const Rgba8* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowStart_;
    const Run* packedRuns_ = nullptr; // set by PackTo: runs and row starts kept outside
    const std::uint32_t* packedRows_ = nullptr;
};

// An upright copy of an image with its top-left pixel at (x, y), multiplied by a colour. A premultiplied
// image (a Stamp's) is blended as an untinted triangle blends its texels, and takes no colour.
struct Copy {
    const Image* image = nullptr;
    int x = 0, y = 0;
    Rgba8 color{255, 255, 255, 255};
    Blend blend = Blend::Alpha;
    bool premultiplied = false;
};

// A textured triangle as SDL's software renderer sets it up: target vertices in half pixels (whole pixels
// shifted left once), texel vertices in whole texels.
struct Triangle {
    int dx[3], dy[3];
    int sx[3], sy[3];
};

// What one triangle needs per row, worked out once. Without texels it is filled with its corners' colours
// (interpolated unless all three are the same), as SDL fills an untextured blended triangle.
struct TriangleSetup {
    const Rgba8* texels = nullptr;
    const Rgba8* premultiplied = nullptr; // the same texels premultiplied (Premultiply), if at hand
    Rgba8 corners[3] = {};
    bool uniform = true;
    int texelPitch = 0;
    Box rect; // target pixels tested
    int area = 0;
    int bias[3] = {};
    int stepX[3] = {}, stepY[3] = {};
    int origin[3] = {}; // edge values at the centre of rect's top-left pixel
    int s2s0x = 0, s2s1x = 0, s2s0y = 0, s2s1y = 0;
    std::int64_t s2AreaX = 0, s2AreaY = 0;
    Rgba8 color{255, 255, 255, 255};
    Blend blend = Blend::Alpha;
};

// Each colour times its alpha over 255, the alpha kept: what the blend of an untinted texel starts from.
void Premultiply(const PixelBuffer& from, PixelBuffer& to);

// False when the triangle covers nothing inside the clip.
bool SetUp(const Triangle& t, const Rgba8* texels, int texelPitch, Rgba8 color, Blend blend, Box clip,
           TriangleSetup& out);

// A plain triangle filled with its corners' colours and blended over the target.
bool SetUpFill(const Triangle& t, const Rgba8 (&colors)[3], Box clip, TriangleSetup& out);

// Storage for stamps: one block reserved at once (pages never touched cost no memory), handed out in
// size classes a quarter of a doubling apart and taken back when a stamp is forgotten, so that making and
// forgetting stamps allocates nothing once it is reserved. Also the scratch a stamp is worked out in.
class StampStore {
public:
    // False (and nothing reserved) when the memory cannot be had.
    bool Reserve(std::size_t bytes);
    bool Reserved() const { return memory_ != nullptr; }
    // At least `bytes`, aligned to 64; nullptr when no block of that class is free and the rest is used.
    // Several threads may take at once.
    void* Take(std::size_t bytes);
    // Gives back what Take(bytes) gave.
    void Give(void* block, std::size_t bytes);
    std::size_t BytesInUse() const;

    // Stamps may be built on this many threads at once, each with its own scratch.
    static constexpr int Builders = 8;
    // Scratch for one stamp of at most `pixels` pixels in its box (sized at Reserve for the largest),
    // for builder 0 to Builders - 1.
    struct Scratch {
        std::vector<Rgba8> masks[2], picture;
        Image runs;
    };
    Scratch& ScratchFor(int builder, std::size_t pixels);

private:
    static std::size_t ClassOf(std::size_t bytes, std::size_t& rounded);
    std::unique_ptr<std::byte[]> memory_;
    mutable std::mutex mutex_; // over the blocks and counts below
    std::size_t size_ = 0, top_ = 0, inUse_ = 0;
    std::vector<void*> free_; // per class, a list threaded through the free blocks
    Scratch scratch_[Builders];
};

// An untinted quad drawn as two textured triangles gives the same pixels wherever it is moved by whole
// pixels (its vertices are whole or half pixels, and every edge and texel test depends only on their
// differences). So its pixels can be worked out once: each covered pixel holds the premultiplied texel the
// triangles would blend there, the rest are clear, and a Copy of the stamp's image with `premultiplied`
// set, at (x + Left(), y + Top()) where the quad is moved by (x, y), draws what the two triangles draw.
// A stamp lives in one block of a StampStore, its pixels and runs packed behind it, and never moves.
class Stamp {
public:
    enum class Result : std::uint8_t { Built, Unusable, NoRoom };
    // The stamp of the two triangles, in a block taken from the store; nullptr with Unusable when the
    // triangles cover nothing or some pixel twice (a copy cannot draw a pixel twice), with NoRoom when the
    // store has no block for it.
    // `builder` (0 to StampStore::Builders - 1) names the scratch it is worked out in: stamps with
    // different builders may be built on different threads at once.
    static const Stamp* Build(const Triangle& first, const Triangle& second, const Rgba8* premultiplied,
                              int texelPitch, StampStore& store, int builder, Result& result);
    // Gives the stamp's block back to the store it was built in.
    static void Forget(const Stamp* stamp, StampStore& store);

    int Left() const { return left_; }
    int Top() const { return top_; }
    const Image& Picture() const { return image_; }
    // The block it takes in its store.
    std::size_t Bytes() const { return bytes_; }
    // The frame it was last drawn in, kept by whoever draws it (a stamp never moves, so a pointer to it
    // found ahead of drawing stays good for this); several threads may mark it at once.
    void MarkUsed(std::uint64_t frame) const {
        if (lastUsed_.load(std::memory_order_relaxed) != frame)
            lastUsed_.store(frame, std::memory_order_relaxed);
    }
    std::uint64_t LastUsed() const { return lastUsed_.load(std::memory_order_relaxed); }

    Stamp(const Stamp&) = delete;
    Stamp& operator=(const Stamp&) = delete;

private:
    Stamp() = default;
    ~Stamp() = default;
    Image image_;
    int left_ = 0, top_ = 0;
    std::size_t bytes_ = 0;
    mutable std::atomic<std::uint64_t> lastUsed_{0};
};

// The pixels a copy may touch within a clip (empty when none).
Box BoundsOf(const Copy& copy, Box clip);

// A blended rectangle of one colour, as SDL fills a rectangle.
struct Fill {
    Box rect;
    Rgba8 color;
};

// Draws within `rows` (a band of the target, already inside the clip the command was made for).
void Draw(const Target& target, const Fill& fill, Box rows);
void Draw(const Target& target, Box clip, const Copy& copy, Box rows);
void Draw(const Target& target, const TriangleSetup& triangle, Box rows);

// Runs a job on bands of rows with a few worker threads; the calling thread takes bands too.
class BandWorkers {
public:
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int Threads() const { return static_cast<int>(threads_.size()) + 1; }
    // Calls work(context, band) once for every band in [0, bands), spread over the threads; returns when
    // all are done.
    void Run(int bands, void (*work)(void*, int), void* context);

private:
    void Loop();
    void Take();
    void Stop();
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::uint64_t generation_ = 0;
    int busy_ = 0;
    bool stop_ = false;
    void (*work_)(void*, int) = nullptr;
    void* context_ = nullptr;
    int bands_ = 0;
    std::atomic<int> next_{0};
};

// A frame's world commands in drawing order, drawn by bands.
class Queue {
public:
    void Clear();
    bool Empty() const { return ops_.empty(); }
    // Room for this many more sprites, each a copy or two triangles, so that a frame's queue grows once
    // when more sprites come, not step by step as its mix of copies and triangles changes.
    void Reserve(std::size_t sprites);
    void Add(const Copy& copy, Box clip);
    // A copy whose bounds within its clip (BoundsOf) were worked out ahead, where the image was at hand.
    void Add(const Copy& copy, Box clip, Box bounds);
    void Add(const TriangleSetup& triangle);
    void Add(const Fill& fill, Box clip);
    // Draws every queued command into the target and empties the queue.
    void Execute(const Target& target, BandWorkers* workers);

private:
    enum class Kind : std::uint8_t { Copy, Triangle, Fill };
    struct Op {
        Box bounds;
        std::uint32_t index;
        Kind kind;
    };
    static void DrawBand(void* self, int band);
    void SortIntoBands(int bands);
    std::vector<Op> ops_;
    // With more than one band, the ops each band meets, in order: band b's are
    // banded_[bandStart_[b]] to banded_[bandStart_[b + 1]].
    std::vector<std::uint32_t> banded_, bandStart_;
    std::vector<Copy> copies_;
    std::vector<Box> copyClips_;
    std::vector<TriangleSetup> triangles_;
    std::vector<Fill> fills_;
    Target target_;
    int bandHeight_ = 0, bandShift_ = 0;
    std::int64_t work_ = 0; // pixels the queued commands may touch
};

} // namespace Engine::Render::Raster
