/*
 * Turns sound files and JSON recipes into clips of interleaved 16-bit samples in one common
 * format, and wraps those samples for SDL_mixer. Load keeps one clip per file and picks the
 * decoder by extension. A recipe's clip is returned with its length known but usually without
 * samples: with a device open ClipWorker makes them in the background, otherwise the first reader
 * does. Both go through Made, which runs the work once and then sets `ready`. While `queued` is
 * set the worker owns the job, and DeviceChunk answers null instead of making the frame wait.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/ClipRecipe.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/base/Hash.h"
#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>
#include <unordered_map>

namespace Engine {
namespace {

std::filesystem::path& RecipeCacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Bump when the synthesiser's output changes, so that old cached samples are not read back.
constexpr const char* SynthesizerVersion = "1";

// The hash of the recipe's canonical text and what shapes the samples.
std::string RecipeKey(const nlohmann::json& recipe) {
    // nlohmann::json keeps object keys sorted, so reordering or reindenting a recipe leaves its
    // key the same, while another sample rate, channel count or synthesiser version gives a new
    // file name.
    std::string text = recipe.dump();
    text += "|" + std::to_string(AudioClip::SampleRate) + "|" + std::to_string(AudioClip::Channels) + "|" +
            SynthesizerVersion;
    return HexOf(Fnv1a(text));
}

std::filesystem::path CacheFile(const nlohmann::json& json) {
    const std::filesystem::path& folder = RecipeCacheFolder();
    // An empty path means no cache: ReadCached then misses and RenderAndStore writes nothing.
    if (folder.empty()) return {};
    return folder / "clips" / (RecipeKey(json) + ".pcm");
}

// The samples the cache holds for a recipe, when it holds a file of the right size.
bool ReadCached(const std::filesystem::path& file, std::size_t frames, std::vector<std::int16_t>& samples) {
    if (file.empty()) return false;
    const std::size_t bytes = frames * AudioClip::Channels * sizeof(std::int16_t);
    // Asking for one byte more than expected lets a longer file show itself, as it cannot then
    // match `bytes`. For 1000 frames of two channels that is 4000 bytes, read with a limit of
    // 4001.
    FileSystem::ReadResult cached = FileSystem::ReadText(file, bytes + 1);
    if (!cached.Ok() || cached.text.size() != bytes) return false;
    samples.resize(frames * AudioClip::Channels);
    std::memcpy(samples.data(), cached.text.data(), bytes);
    return true;
}

// Synthesises a recipe and stores the samples (a cache that cannot be written only costs the next start
// its time).
std::vector<std::int16_t> RenderAndStore(const ClipRecipe& recipe, std::string_view source,
                                         const std::filesystem::path& file) {
    std::vector<std::int16_t> samples = ClipSynthesizer::Render(recipe, AudioClip::SampleRate, source);
    // The folder may not exist before the first clip is stored, so it is made before the write.
    if (!file.empty() && FileSystem::CreateFolders(file.parent_path()))
        FileSystem::WriteAtomic(file, std::string_view(reinterpret_cast<const char*>(samples.data()),
                                                       samples.size() * sizeof(std::int16_t)));
    return samples;
}

// Entries are not removed, so a loaded file's clip is shared by later loads of it. There is no
// lock, so calls to Load must not overlap.
std::unordered_map<std::string, AudioClipRef>& Cache() {
    static std::unordered_map<std::string, AudioClipRef> cache;
    return cache;
}

bool DeviceOpen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 while no device is open; the values it fills in are not used.
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// A folder, a missing file or a failed read gives false.
bool ReadFile(const std::filesystem::path& file, std::string& bytes) {
    FileSystem::ReadResult read = FileSystem::ReadText(file, std::numeric_limits<std::uintmax_t>::max());
    if (!read.Ok()) return false;
    bytes = std::move(read.text);
    return true;
}

// Converts whatever the file holds into the clip format; works with or without an open device.
bool DecodeWav(const std::filesystem::path& file, std::vector<std::int16_t>& out, std::string& reason) {
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &buffer, &length)) {
        reason = SDL_GetError();
        return false;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(wavFormat.format, wavFormat.channels, wavFormat.freq,
                                                 AUDIO_S16SYS, AudioClip::Channels, AudioClip::SampleRate);
    // A stream that could not be made ends the chain here. The flush is needed because the
    // converter may hold back the last samples while waiting for more input.
    bool ok = stream && SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(std::int16_t));
        int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(std::int16_t)));
        // Trimmed to what was really delivered; the max keeps a negative error result from turning
        // into a huge size.
        out.resize(static_cast<std::size_t>(std::max(got, 0)) / sizeof(std::int16_t));
    } else {
        // Read before the frees below, which could replace SDL's error text.
        reason = SDL_GetError();
    }
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(buffer);
    return ok;
}

// Starts at the highest byte and shifts down: the bytes 44 AC 00 00 (hex) give 0xAC44, which is
// 44100. The unsigned cast keeps bytes above 7F from being sign-extended. The caller checks that
// the range lies inside `b`.
std::uint64_t LittleEndian(const std::string& b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Length of an Ogg Vorbis file from its headers alone: the last page's granule over the sample rate.
bool MeasureOgg(const std::string& b, float& seconds) {
    if (b.size() < 64 || b.compare(0, 4, "OggS") != 0) return false;
    // The page header is 27 bytes and its last byte counts the segment table entries that follow,
    // so with one entry the first packet starts at 28. The sample rate sits 12 bytes into that
    // packet, hence the check for 16.
    std::size_t packet = 27 + static_cast<unsigned char>(b[26]);
    if (packet + 16 > b.size() || b.compare(packet, 7, "\x01vorbis") != 0) return false;
    auto rate = LittleEndian(b, packet + 12, 4);
    // The final page's granule position is the total number of frames: 441000 at a rate of 44100
    // gives 10 seconds. It takes bytes 6 to 13 of the page, so a page cut before byte 14 is
    // refused.
    std::size_t last = b.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > b.size()) return false;
    seconds =
        static_cast<float>(static_cast<double>(LittleEndian(b, last + 6, 8)) / static_cast<double>(rate));
    return true;
}

} // namespace

// One thread that synthesises recipes in the order they were loaded. It holds clips weakly: a clip nobody
// holds any more (its scene was left) is skipped.
class ClipWorker {
public:
    static ClipWorker& Get() {
        static ClipWorker worker;
        return worker;
    }
    // The thread has to be joined before its std::thread member is destroyed, or the program would
    // be terminated.
    ~ClipWorker() { Stop(); }

    // False where the build has no threads; the caller then synthesises at once.
    static constexpr bool Available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return false;
#else
        return true;
#endif
    }

    void Submit(const std::shared_ptr<const AudioClip>& clip) {
        std::lock_guard lock(mutex);
        // Set before the worker can see the clip; set later, it could overwrite the worker's own
        // false and DeviceChunk would go on answering null.
        clip->queued.store(true, std::memory_order_release);
        queue.push_back(clip);
        // The thread starts with the first clip, and again with the first one submitted after a
        // Stop.
        if (!thread.joinable()) {
            stopping = false;
            thread = std::thread([this] { Run(); });
        }
        wake.notify_all();
    }

    // Drops what is waiting and ends the thread once the clip in hand is done. Dropped clips stay
    // usable: with `queued` cleared, whoever reads them first makes their samples.
    void Stop() {
        std::deque<std::weak_ptr<const AudioClip>> dropped;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            dropped.swap(queue);
            wake.notify_all();
        }
        // Joined with the mutex released, since Run must take it again to see `stopping`.
        if (thread.joinable()) thread.join();
        for (auto& weak : dropped)
            if (auto clip = weak.lock()) clip->queued.store(false, std::memory_order_release);
    }

    void Finish() {
        std::unique_lock lock(mutex);
        // The last test covers a worker that has not been started or was stopped, which would have
        // nobody to wake this wait. Clips queued under Hold(true) are not taken up, so the hold
        // has to be lifted for the wait to end.
        idle.wait(lock, [this] { return (queue.empty() && !busy) || !thread.joinable(); });
    }

    // Affects only the next clip to be taken; one already being made runs on to its end.
    void Hold(bool on) {
        std::lock_guard lock(mutex);
        held = on;
        wake.notify_all();
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // Stopping is tested apart from the hold, so Stop also works while synthesis is held.
            wake.wait(lock, [this] { return stopping || (!held && !queue.empty()); });
            if (stopping) break;
            std::shared_ptr<const AudioClip> clip = queue.front().lock();
            queue.pop_front();
            // Set under the same lock as the pop; otherwise Finish could find the queue empty and
            // the worker idle while a clip was about to be made.
            busy = true;
            lock.unlock();
            if (clip) {
                // Runs without the mutex, so a Submit from the game's thread does not wait for a
                // synthesis.
                clip->Made();
                // Cleared only after Made, with release order, so a DeviceChunk call that reads
                // false also sees the finished samples and chunk.
                clip->queued.store(false, std::memory_order_release);
            }
            clip.reset(); // a clip left only to the worker goes here, not under the lock
            lock.lock();
            busy = false;
            idle.notify_all();
        }
        busy = false;
        idle.notify_all();
    }

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::weak_ptr<const AudioClip>> queue;
    std::thread thread;
    bool stopping = false;
    bool held = false;
    bool busy = false;
};

AudioClipRef AudioClip::FromSamples(std::string name, std::vector<std::int16_t> interleaved) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    // Drops the half frame an odd count would leave: with two channels, 7 samples become 6.
    if (interleaved.size() % Channels) interleaved.pop_back();
    clip->samples = std::move(interleaved);
    clip->length = static_cast<float>(clip->FrameCount()) / SampleRate;
    if (DeviceOpen()) clip->DeviceChunk();
    return clip;
}

// All that Made needs later, copied so that it does not depend on the caller's JSON or strings.
// The cache file and the need for a chunk are settled at load time.
struct AudioClip::PendingRecipe {
    ClipRecipe recipe;
    std::string source;
    std::filesystem::path cacheFile; // where the samples are stored once made; empty keeps nothing
    bool forDevice = false;          // make the device's chunk with the samples
    std::size_t frames = 0;
};

AudioClipRef AudioClip::FromRecipe(const nlohmann::json& recipe, std::string_view source, std::string name) {
    std::optional<ClipRecipe> parsed = ClipRecipe::Parse(recipe, source);
    // The null result is not cached by Load, so a corrected recipe can be loaded under the same
    // path.
    if (!parsed) return nullptr;
    // At least one frame, so a very short recipe still has a length above zero. At 44100 Hz, 0.5 s
    // gives 22050 frames; ReadCached accepts a cached file of just this count.
    const auto frames = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::llround(parsed->LengthSeconds() * SampleRate)));
    const bool device = DeviceOpen();
    std::filesystem::path file;
    // Without a device `file` stays empty, so silent runs neither read nor write the cache.
    if (device) {
        file = CacheFile(recipe);
        if (!ClipWorker::Available()) {
            std::vector<std::int16_t> samples;
            if (!ReadCached(file, frames, samples)) samples = RenderAndStore(*parsed, source, file);
            return FromSamples(std::move(name), std::move(samples));
        }
    }
    // Made later: by the worker (read from the cache or synthesised) when a device waits for it, else when
    // something first reads the samples.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    // Taken from the frame count, so sources can be timed before any sample exists.
    clip->length = static_cast<float>(frames) / SampleRate;
    clip->pending.reset(
        new PendingRecipe{std::move(*parsed), std::string(source), std::move(file), device, frames});
    clip->ready.store(false, std::memory_order_release);
    // Comes last: from here the worker may run Made on another thread, so every field must already
    // be in place.
    if (device) ClipWorker::Get().Submit(clip);
    return clip;
}

const std::vector<std::int16_t>& AudioClip::Made() const {
    // The acquire pairs with the release below, so a finished clip skips call_once. If the worker
    // and a reader arrive together, one makes the samples and the other waits for it.
    if (!ready.load(std::memory_order_acquire))
        std::call_once(rendered, [this] {
            if (!ReadCached(pending->cacheFile, pending->frames, samples))
                samples = RenderAndStore(pending->recipe, pending->source, pending->cacheFile);
            if (samples.size() % Channels) samples.pop_back();
            // The device may have closed since the clip was loaded; DeviceChunk can then make the
            // chunk when one is open again.
            if (pending->forDevice && DeviceOpen() && !samples.empty()) {
                auto* bytes = reinterpret_cast<Uint8*>(samples.data());
                chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
            }
            // Frees the recipe before `ready` is set. `pending` is touched only inside this
            // call_once, so no other thread can be reading it.
            pending.reset();
            ready.store(true, std::memory_order_release);
        });
    return samples;
}

bool AudioClip::IsRendered() const {
    return ready.load(std::memory_order_acquire);
}

// Clips already made are kept, and a recipe loaded later with a device open starts the worker
// again.
void AudioClip::StopSynthesis() {
    ClipWorker::Get().Stop();
}

void AudioClip::FinishSynthesis() {
    ClipWorker::Get().Finish();
}

void AudioClip::HoldSynthesis(bool hold) {
    ClipWorker::Get().Hold(hold);
}

// Counts for recipes loaded from now on, since each pending clip already carries its own cache
// path. An empty folder turns the cache off.
void AudioClip::SetRecipeCache(std::filesystem::path folder) {
    RecipeCacheFolder() = std::move(folder);
}

AudioClipRef AudioClip::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // Different spellings of one file, such as "a/../a/hit.wav" and "a/hit.wav", share an entry.
    // If the path cannot be resolved, it is used as given.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    std::string key = (ec ? file : canonical).generic_string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    const std::string source = file.generic_string();
    const std::string name = file.stem().string();
    std::string extension = file.extension().string();
    // Lets "HIT.WAV" count as .wav. The unsigned parameter matters because tolower is undefined
    // for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string bytes;
    // Read for every format, though WAV and Ogg are decoded from the path, so a missing file gets
    // the same message whatever its extension.
    if (!ReadFile(file, bytes)) {
        Log::Write("AudioClip: " + source + ": the file can't be read");
        return nullptr;
    }

    AudioClipRef clip;
    if (extension == ".json") {
        // With exceptions off, bad JSON comes back as a discarded value.
        nlohmann::json recipe = nlohmann::json::parse(bytes, nullptr, false);
        if (recipe.is_discarded()) {
            Log::Write(source + ": /: not valid JSON");
            return nullptr;
        }
        clip = FromRecipe(recipe, source, name);
    } else if (extension == ".wav") {
        std::vector<std::int16_t> pcm;
        std::string reason;
        if (!DecodeWav(file, pcm, reason)) {
            Log::Write("AudioClip: " + source + ": " + reason);
            return nullptr;
        }
        clip = FromSamples(name, std::move(pcm));
    } else if (extension == ".ogg") {
        if (DeviceOpen()) {
            Mix_Chunk* decoded = Mix_LoadWAV(file.string().c_str());
            if (!decoded) {
                Log::Write("AudioClip: " + source + ": " + Mix_GetError());
                return nullptr;
            }
            // Mix_LoadWAV converts to the open device's format, so this copy relies on the device
            // running at 16 bits with SampleRate and Channels. It is made before the chunk, which
            // owns the buffer, is freed.
            std::vector<std::int16_t> pcm(decoded->alen / sizeof(std::int16_t));
            std::memcpy(pcm.data(), decoded->abuf, pcm.size() * sizeof(std::int16_t));
            Mix_FreeChunk(decoded);
            clip = FromSamples(name, std::move(pcm));
        } else {
            // Silent: nothing will sound, but the length still drives every source that plays it.
            float seconds = 0;
            if (!MeasureOgg(bytes, seconds)) {
                Log::Write("AudioClip: " + source + ": not an Ogg Vorbis file");
                return nullptr;
            }
            // This clip has a length but no samples, so DeviceChunk returns null for it.
            auto measured = std::shared_ptr<AudioClip>(new AudioClip());
            measured->name = name;
            measured->length = seconds;
            clip = measured;
        }
    } else {
        Log::Write("AudioClip: " + source + ": unknown sound format \"" + extension +
                   "\"; use .wav, .ogg or .json");
        return nullptr;
    }
    // Failures are not stored, so the next Load of the path tries again.
    if (clip) cache.emplace(key, clip);
    return clip;
}

AudioClip::~AudioClip() {
    // Frees the chunk while `samples`, the memory it points into, still exists; members are
    // destroyed after this body.
    if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

float AudioClip::Peak() const {
    // An int, because -32768 has no positive 16-bit counterpart. That sample gives 32768 / 32767,
    // a peak just above 1. Reading the peak of an unmade recipe synthesises it here.
    int loudest = 0;
    for (std::int16_t s : Made())
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return static_cast<float>(loudest) / 32767.0f;
}

void* AudioClip::DeviceChunk() const {
    // The worker has it in hand: the device gets nothing yet, and the frame does not wait.
    if (queued.load(std::memory_order_acquire)) return nullptr;
    // An unqueued recipe is synthesised here on the caller's thread. Null also results when no
    // device is open or the clip has no samples.
    if (!chunk && DeviceOpen() && !Made().empty()) {
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
        // The chunk points at `samples` without copying them, so the vector must not change or be
        // reallocated once this exists.
        chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    }
    return chunk;
}

bool AudioClip::WriteWav(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Writes the low byte first, as WAV requires, whatever the machine's own byte order.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // Made fills `samples` before its size is used, which is why the loop at the end can read the
    // member directly.
    const auto dataBytes = static_cast<std::uint32_t>(Made().size() * sizeof(std::int16_t));
    out.write("RIFF", 4);
    // The size counts all that follows these first 8 bytes of the 44-byte header: 4000 bytes of
    // samples give 4036, in a file of 4044.
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2); // PCM
    put(Channels, 2);
    put(SampleRate, 4);
    // Bytes per second, the 2 being the bytes in a sample: 44100 Hz with two channels gives
    // 176400.
    put(SampleRate * Channels * 2, 4);
    put(Channels * 2, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (std::int16_t s : samples)
        put(static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

} // namespace Engine
