/*
 * Renders a ClipRecipe to interleaved stereo 16-bit samples. Render sizes a float buffer from the
 * recipe's length, lets RenderVoice add each voice to it, runs ApplyEcho over the sum, and only
 * then measures the peak, scales and converts. That order matters, because the echo can raise the
 * level the scaling has to account for. In a looping clip, both voices and echo wrap past the end
 * back to the start. Noise is seeded from the recipe, so the random part repeats from one render
 * to the next.
 */
#include "platform/audio/ClipSynthesizer.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Engine {
namespace {

constexpr double TwoPi = 6.283185307179586;

// Band-limits the step of a square or saw so high notes don't alias into a harsh buzz.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Noise {
    std::uint32_t state;
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto the range from -1 to 1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

// The strict comparisons skip stages of zero length, so an attack, decay or release of 0 never
// divides by zero.
double EnvelopeAt(const Envelope& e, double t, double held) {
    auto sustained = [&](double u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
        return static_cast<double>(e.sustain);
    };
    if (t < held) return sustained(t);
    // The release falls from the level actually reached. With an attack of 0.1 and a key held for
    // 0.05 seconds it starts at 0.5, so there is no jump.
    double level = sustained(held);
    double r = t - held;
    return r < e.release ? level * (1.0 - r / e.release) : 0.0;
}

void RenderVoice(const SynthVoice& v, int sampleRate, bool loop, std::vector<float>& mix) {
    const std::size_t frames = mix.size() / 2;
    const double sr = sampleRate;
    const double held = v.duration;
    const double total = v.duration + v.envelope.release;
    const std::size_t count = static_cast<std::size_t>(std::ceil(total * sr));
    const std::size_t first = static_cast<std::size_t>(std::llround(v.start * sr));
    // Pan runs over a quarter circle, keeping the power constant. The factor sqrt(2) makes the
    // centre gain exactly the volume on both sides, while a hard left gives 1.41 times the volume
    // and silence on the right.
    const double angle = (v.pan + 1.0) * TwoPi / 8.0;
    const double left = std::cos(angle) * std::sqrt(2.0) * v.volume;
    const double right = std::sin(angle) * std::sqrt(2.0) * v.volume;
    // Sweeps advance by a constant factor per sample: exponential in pitch, which is how an ear hears it.
    const double sweepStep = v.sweepTo > 0 && v.frequency > 0
                                 ? std::pow(v.sweepTo / v.frequency, 1.0 / std::max(held * sr, 1.0))
                                 : 1.0;
    const bool cutSweeps = v.lowpass > 0 && v.lowpassTo > 0;
    const double cutStep = cutSweeps ? std::pow(v.lowpassTo / v.lowpass, 1.0 / (total * sr)) : 1.0;
    const double heldSamples = held * sr;
    Noise noise(v.seed);
    // Triangle and saw start at their zero crossing, so a sharp attack doesn't begin with a step.
    double phase = v.wave == Waveform::Triangle ? 0.25 : v.wave == Waveform::Saw ? 0.5 : 0.0;
    double heldNoise = noise.Next(), filtered = 0;
    double base = v.frequency, cut = v.lowpass;
    double a = v.lowpass > 0 ? 1.0 - std::exp(-TwoPi * cut / sr) : 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t index = first + i;
        // Without a loop the tail is cut at the clip's end. With one it is added to the start, and
        // the modulo copes with tails longer than the whole clip.
        if (index >= frames) {
            if (!loop) break;
            index %= frames;
        }
        const double t = i / sr;
        // The sweep stops with the held part, so the release keeps the pitch reached.
        if (static_cast<double>(i) < heldSamples) base *= sweepStep;
        double f = base;
        // Scales a copy of the pitch and leaves base alone, so vibrato doesn't disturb the sweep.
        // A depth of 12 swings an octave each way.
        if (v.vibratoDepth > 0) f *= std::exp2(v.vibratoDepth / 12.0 * std::sin(TwoPi * v.vibratoRate * t));
        // The cap at half a cycle keeps the two ranges PolyBlep corrects from overlapping.
        const double dt = std::min(f / sr, 0.5);
        double s = 0;
        switch (v.wave) {
        case Waveform::Sine:
            s = std::sin(TwoPi * phase);
            break;
        // With a duty of 0.25 the levels are 1.5 for a quarter of the cycle and -0.5 for the rest,
        // which average to zero. The second PolyBlep shifts the phase so that the falling edge
        // sits at its wrap.
        case Waveform::Square:
            // Centred on zero: a narrow pulse would otherwise carry a DC offset that clicks at the edges.
            s = (phase < v.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                PolyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt) + (1.0 - 2.0 * v.duty);
            break;
        case Waveform::Saw:
            s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Waveform::Triangle:
            s = 1.0 - 4.0 * std::abs(phase - 0.5);
            break;
        case Waveform::Noise:
            // With a frequency, one random value is held until the phase wraps.
            s = f > 0 ? heldNoise : noise.Next();
            break;
        }
        phase += f / sr;
        if (phase >= 1.0) {
            // Uses floor because a high frequency can pass more than one whole cycle in a sample.
            phase -= std::floor(phase);
            if (v.wave == Waveform::Noise) heldNoise = noise.Next();
        }
        if (v.lowpass > 0) {
            if (cutSweeps) {
                cut *= cutStep;
                a = 1.0 - std::exp(-TwoPi * cut / sr);
            }
            // One-pole low-pass: the output moves a fraction a of the way to the input on each
            // sample, and a grows with the cut-off.
            filtered += a * (s - filtered);
            s = filtered;
        }
        // Applied after the filter, so the filter's lag can't outlast the release.
        s *= EnvelopeAt(v.envelope, t, held);
        mix[index * 2] += static_cast<float>(s * left);
        mix[index * 2 + 1] += static_cast<float>(s * right);
    }
}

// A feedback delay; in a loop the repeats wrap around so the seam carries the echo of the end.
void ApplyEcho(const Echo& echo, int sampleRate, bool loop, std::vector<float>& mix) {
    const std::size_t frames = mix.size() / 2;
    const std::size_t delay = static_cast<std::size_t>(echo.delay * sampleRate);
    // A delay as long as the clip or longer adds no echo; the wrapped index below relies on the
    // delay being shorter.
    if (delay == 0 || delay >= frames || echo.mix <= 0) return;
    std::vector<float> wet(mix.size(), 0.0f);
    // On a loop's first pass the start reads a wet tail that is still zero. Later passes keep the
    // buffer, so the feedback from the end reaches the start.
    const int passes = loop ? 3 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            std::size_t from;
            if (i >= delay)
                from = i - delay;
            else if (loop)
                from = i + frames - delay;
            else
                continue;
            for (int c = 0; c < 2; ++c)
                wet[i * 2 + c] = mix[from * 2 + c] + echo.feedback * wet[from * 2 + c];
        }
    }
    for (std::size_t i = 0; i < mix.size(); ++i)
        mix[i] += echo.mix * wet[i];
}

} // namespace

std::vector<std::int16_t> ClipSynthesizer::Render(const ClipRecipe& recipe, int sampleRate,
                                                  std::string_view source) {
    const std::size_t frames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(recipe.LengthSeconds() * sampleRate)));
    // Two floats per frame, left then right.
    std::vector<float> mix(frames * 2, 0.0f);
    for (const SynthVoice& v : recipe.voices)
        RenderVoice(v, sampleRate, recipe.loop, mix);
    ApplyEcho(recipe.echo, sampleRate, recipe.loop, mix);

    float loudest = 0;
    for (float s : mix)
        loudest = std::max(loudest, std::abs(s));
    float scale = recipe.gain;
    // A peak replaces the gain altogether: a loudest sample of 2.0 and a peak of 0.8 give a scale
    // of 0.4. A silent mix keeps the gain, which avoids dividing by zero.
    if (recipe.peak > 0 && loudest > 0) scale = recipe.peak / loudest;
    // Too loud a mix is logged but still rendered, with the clamp below flattening the excess.
    if (loudest * scale > 1.0f) {
        char line[160];
        std::snprintf(line, sizeof line, "%.*s: /: the mix peaks at %.2f of full scale and is clipped",
                      static_cast<int>(source.size()), source.data(), loudest * scale);
        Log::Write(line);
    }
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        float s = std::clamp(mix[i] * scale, -1.0f, 1.0f);
        // Full scale maps to 32767 and -32767, so both signs are treated alike and fit in 16 bits.
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return pcm;
}

} // namespace Engine
