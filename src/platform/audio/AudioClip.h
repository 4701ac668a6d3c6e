// A sound held in memory as 16-bit stereo PCM at the device rate, ready to start without work in a frame.
// Clips come from WAV or OGG files or are synthesised from a JSON recipe; loads are cached by path, so every
// scene that names a clip shares one copy. While no device can play them (headless runs, no sound card),
// synthesised clips keep only their recipe and length: their samples are made the first time something
// asks for them. With a device, a recipe is read from the disk cache or synthesised on a worker thread, so
// that a start (a first one above all) does not wait for it: until it is ready the device gets no chunk (a
// one-shot started then stays silent, a loop starts once the clip is ready), while its length, which is
// all that play depends on, is known from the recipe at once. Builds without threads synthesise at load.
// A clip is immutable once made and shared by the sources that play it, which keeps it alive while any of
// them still sounds.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    // A ".wav", ".ogg" or ".json" recipe file; null and one log line when it can't be read.
    static AudioClipRef Load(const std::filesystem::path& file);
    // Synthesises a recipe; `source` names it in error lines ("file: /json/pointer: reason").
    static AudioClipRef FromRecipe(const nlohmann::json& recipe, std::string_view source, std::string name);
    // Keeps rendered recipes in this folder, one file per recipe named by a hash of the recipe, so that a
    // second start reads what the first one synthesised; an empty path (the default) keeps nothing.
    static void SetRecipeCache(std::filesystem::path folder);
    // Stops the synthesis worker: recipes still queued are dropped (each is synthesised where it is first
    // read instead), the one being made is finished. Called before the device closes; the worker starts
    // again with the next recipe that needs it.
    static void StopSynthesis();
    // Waits until the worker has made every queued recipe (for tools and tests; a frame never waits).
    static void FinishSynthesis();
    // Holds the worker before its next recipe while `hold` is set (tests use it to catch a clip unready).
    static void HoldSynthesis(bool hold);

    // Interleaved stereo frames at SampleRate.
    static AudioClipRef FromSamples(std::string name, std::vector<std::int16_t> interleaved);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    std::size_t FrameCount() const { return Made().size() / Channels; }
    // Empty only for an OGG file measured while no device could decode it.
    std::span<const std::int16_t> Samples() const { return Made(); }
    // Whether the samples exist yet (a synthesised clip waits for a device, a reader or the worker).
    bool IsRendered() const;
    // Largest absolute sample, 1 being full scale.
    float Peak() const;
    bool WriteWav(const std::filesystem::path& file) const;

    // For the mixer backend: the device's view of the samples, made on first use; null while the worker is
    // still making them.
    void* DeviceChunk() const;

private:
    struct PendingRecipe;
    friend class ClipWorker;
    AudioClip() = default;
    const std::vector<std::int16_t>& Made() const;
    std::string name;
    mutable std::vector<std::int16_t> samples;
    mutable std::unique_ptr<PendingRecipe> pending; // a recipe not rendered yet
    mutable std::once_flag rendered;
    mutable std::atomic<bool> ready{true};   // set once the samples (and a device's chunk) exist
    mutable std::atomic<bool> queued{false}; // the worker will make the samples
    float length = 0;
    mutable void* chunk = nullptr;
};

} // namespace Engine
