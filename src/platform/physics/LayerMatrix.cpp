/*
 * Holds which of the 32 layers see each other as one bit mask per layer, next to the layers'
 * names, and fills both from JSON settings. Edits and loading set a pair's bit in both layers'
 * masks, so a query needs to read just one of them. Loading builds new masks and names in local
 * arrays and returns at the first problem; the members are assigned once the whole document has
 * passed.
 */
#include "platform/physics/LayerMatrix.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {
namespace {

bool InRange(int layer) {
    return layer >= 0 && layer < LayerCount;
}

std::string ErrorLine(std::string_view file, const std::string& pointer, const std::string& reason) {
    // The document root is written "/" so the line always has three readable parts.
    return std::string(file) + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason;
}

} // namespace

LayerMatrix::LayerMatrix() {
    SetAll(true);
}

// Covers each layer's bit for itself too; the names stay as they are.
void LayerMatrix::SetAll(bool collide) {
    masks.fill(collide ? AllLayers : 0u);
}

void LayerMatrix::SetLayerCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Write("LayerMatrix: layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                   ") is outside 0..31; nothing changed.");
        return;
    }
    if (collide) {
        // For the pair (3, 25) this sets bit 25 in masks[3] and bit 3 in masks[25]. Writing one
        // half alone would make LayersCollide depend on the order of its arguments.
        masks[a] |= LayerBit(b);
        masks[b] |= LayerBit(a);
    } else {
        masks[a] &= ~LayerBit(b);
        masks[b] &= ~LayerBit(a);
    }
}

bool LayerMatrix::LayersCollide(int a, int b) const {
    return InRange(a) && InRange(b) && (masks[a] & LayerBit(b)) != 0;
}

std::uint32_t LayerMatrix::CollisionMask(int layer) const {
    return InRange(layer) ? masks[layer] : 0u;
}

const std::string& LayerMatrix::LayerName(int layer) const {
    // The result is a reference, so the out-of-range case needs an empty string that outlives the
    // call.
    static const std::string none;
    return InRange(layer) ? names[layer] : none;
}

int LayerMatrix::NameToLayer(std::string_view name) const {
    for (int i = 0; i < LayerCount; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string LayerMatrix::LoadJson(std::string_view text, std::string_view fileName) {
    using nlohmann::json;
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return ErrorLine(fileName, "", "not valid JSON");
    if (!doc.is_object()) return ErrorLine(fileName, "", "expected an object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "layers" && it.key() != "collisions")
            return ErrorLine(fileName, "/" + JsonPointerToken(it.key()), "unknown field");

    std::array<std::string, LayerCount> newNames{};
    auto layers = doc.find("layers");
    if (layers == doc.end()) return ErrorLine(fileName, "/layers", "missing");
    if (!layers->is_object()) return ErrorLine(fileName, "/layers", "expected an object of layer numbers");
    for (auto it = layers->begin(); it != layers->end(); ++it) {
        std::string pointer = "/layers/" + JsonPointerToken(it.key());
        if (it.key().empty()) return ErrorLine(fileName, pointer, "a layer name cannot be empty");
        if (!it->is_number_integer()) return ErrorLine(fileName, pointer, "expected an integer layer number");
        // Unsigned values too big for int64 turn negative here, so the range check below refuses
        // them as well before the number is used as an index.
        auto number = it->get<std::int64_t>();
        if (number < 0 || number >= LayerCount)
            return ErrorLine(fileName, pointer, "layer number must be 0..31");
        // A non-empty entry marks a number as taken, which works because empty names were refused
        // above. Keys come in sorted order: with "B": 5 and "A": 5 the error points at /layers/B
        // and says 5 is already named "A".
        if (!newNames[number].empty())
            return ErrorLine(fileName, pointer,
                             "layer " + std::to_string(number) + " is already named \"" + newNames[number] +
                                 "\"");
        newNames[number] = it.key();
    }
    auto find = [&](const std::string& name) {
        for (int i = 0; i < LayerCount; ++i)
            if (newNames[i] == name) return i;
        return -1;
    };

    // Starts from zero, so a pair the file does not list stays off, including a layer with itself.
    std::array<std::uint32_t, LayerCount> newMasks{};
    auto pairs = doc.find("collisions");
    if (pairs == doc.end()) return ErrorLine(fileName, "/collisions", "missing");
    if (!pairs->is_array())
        return ErrorLine(fileName, "/collisions", "expected an array of layer-name pairs");
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const json& pair = (*pairs)[i];
        std::string pointer = "/collisions/" + std::to_string(i);
        if (!pair.is_array() || pair.size() != 2)
            return ErrorLine(fileName, pointer, "expected a pair of layer names");
        int ends[2];
        for (std::size_t k = 0; k < 2; ++k) {
            std::string at = pointer + "/" + std::to_string(k);
            if (!pair[k].is_string()) return ErrorLine(fileName, at, "expected a layer name");
            ends[k] = find(pair[k].get<std::string>());
            if (ends[k] < 0)
                return ErrorLine(fileName, at, "unknown layer \"" + pair[k].get<std::string>() + "\"");
        }
        // Listing a pair twice, or in both orders, changes nothing further; naming one layer twice
        // in a pair lets it see itself.
        newMasks[ends[0]] |= LayerBit(ends[1]);
        newMasks[ends[1]] |= LayerBit(ends[0]);
    }
    // No return on error may come after this point, or masks and names could stem from different
    // files.
    masks = newMasks;
    names = std::move(newNames);
    return {};
}

// An empty file gives empty text, which LoadJson reports as invalid JSON.
std::string LayerMatrix::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ErrorLine(path, "", "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return LoadJson(text.str(), path);
}

} // namespace Engine
