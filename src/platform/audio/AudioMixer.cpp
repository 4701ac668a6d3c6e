/*
 * Turns a JSON description into groups held by the AudioWorld and a lookup table from parameter
 * names to those groups. Loading runs in two stages: the whole file is first read and checked into
 * plain entries, and only then are groups made in the world, so a malformed file leaves nothing
 * half built. The mixer itself stores handles, while fader levels live in the world. Setting a
 * parameter therefore goes through the world, which recomputes the gains and passes them to the
 * sounding voices.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioWorld.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using nlohmann::json;

// Thrown by the readers below and turned into one log line in Load, so it does not leave this
// file.
struct MixerError {
    std::string pointer;
    std::string reason;
};

// The pointer returned refers into the JSON tree, so it is good only while that tree lives;
// callers copy the string. Null means an absent optional key, while an empty or non-string value
// throws even for an optional one.
const std::string* ReadString(const json& object, const std::string& pointer, const char* key,
                              bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) throw MixerError{pointer + "/" + key, "missing"};
        return nullptr;
    }
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        throw MixerError{pointer + "/" + key, "expected a name"};
    return &it->get_ref<const std::string&>();
}

struct GroupEntry {
    std::string name;
    int parent = -1; // index into the entries
    float volume = 0;
    std::string parameter;
};

// Unknown keys are rejected at both levels, so a misspelt field is reported instead of silently
// leaving its default.
std::vector<GroupEntry> ReadGroups(const json& root) {
    if (!root.is_object()) throw MixerError{"/", "expected an object"};
    for (const auto& item : root.items())
        if (item.key() != "groups") throw MixerError{"/" + item.key(), "unknown field"};
    auto list = root.find("groups");
    if (list == root.end()) throw MixerError{"/groups", "missing"};
    if (!list->is_array() || list->empty()) throw MixerError{"/groups", "expected a list of groups"};
    std::vector<GroupEntry> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& g = (*list)[i];
        std::string p = "/groups/" + std::to_string(i);
        if (!g.is_object()) throw MixerError{p, "expected an object"};
        for (const auto& item : g.items()) {
            const std::string& k = item.key();
            if (k != "name" && k != "parent" && k != "volume" && k != "volumeParameter")
                throw MixerError{p + "/" + k, "unknown field"};
        }
        GroupEntry entry;
        entry.name = *ReadString(g, p, "name", true);
        if (const std::string* parent = ReadString(g, p, "parent", false)) {
            if (i == 0) throw MixerError{p + "/parent", "the first group is the root and has no parent"};
            // Only entries already read are searched, which rules out cycles and guarantees that a
            // parent comes before its children, as the world's gain pass requires. When names
            // repeat, the first match wins.
            auto found = std::find_if(entries.begin(), entries.end(),
                                      [&](const GroupEntry& s) { return s.name == *parent; });
            if (found == entries.end())
                throw MixerError{p + "/parent", "no earlier group is named \"" + *parent + "\""};
            entry.parent = static_cast<int>(found - entries.begin());
        } else if (i != 0) {
            throw MixerError{p + "/parent", "missing; only the first group is the root"};
        }
        if (auto v = g.find("volume"); v != g.end()) {
            if (!v->is_number() || v->get<double>() < -80 || v->get<double>() > 20)
                throw MixerError{p + "/volume", "expected decibels from -80 to 20"};
            entry.volume = v->get<float>();
        }
        if (const std::string* param = ReadString(g, p, "volumeParameter", false)) {
            // Entries without a parameter hold an empty string, which cannot match here because
            // ReadString refuses empty names.
            for (const GroupEntry& s : entries)
                if (s.parameter == *param)
                    throw MixerError{p + "/volumeParameter",
                                     "\"" + *param + "\" is already exposed by another group"};
            entry.parameter = *param;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

AudioMixer* AudioMixer::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // Different spellings of one path must give one key, or the same mixer would be loaded twice
    // with separate faders. If the path can't be resolved, it is used as given.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    std::string key = (ec ? file : canonical).generic_string();
    AudioWorld& world = AudioWorld::Get();
    // The cache is consulted before the file is opened, so a loaded mixer is returned even if its
    // file has since changed or gone.
    if (AudioMixer* cached = world.FindMixer(key)) return cached;

    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::string source = file.generic_string();
    std::vector<GroupEntry> entries;
    try {
        json root = json::parse(in);
        entries = ReadGroups(root);
    } catch (const json::exception& e) {
        Log::Write(source + ": /: not valid JSON (" + e.what() + ")");
        return nullptr;
    } catch (const MixerError& e) {
        Log::Write(source + ": " + e.pointer + ": " + e.reason);
        return nullptr;
    }

    // Room is checked for the whole list up front because CreateGroup takes the next slot without
    // a bounds check.
    if (entries.size() > world.GroupRoom()) {
        Log::Write(source + ": /groups: more groups than the " + std::to_string(world.GroupRoom()) +
                   " still free");
        return nullptr;
    }
    auto mixer = std::unique_ptr<AudioMixer>(new AudioMixer());
    mixer->name = file.stem().string();
    mixer->key = key;
    AudioMixer* raw = mixer.get();
    // Maps an entry's position in the file to its slot in the world. If the next free slot is 4,
    // entries 0 and 1 become groups 4 and 5, and a parent of 0 in the file becomes 4.
    std::vector<int> worldIndex;
    for (const GroupEntry& entry : entries) {
        int parent = entry.parent >= 0 ? worldIndex[static_cast<std::size_t>(entry.parent)] : -1;
        AudioMixerGroup group = world.CreateGroup(raw, entry.name, parent, entry.volume);
        worldIndex.push_back(static_cast<int>(world.IndexOf(group)));
        raw->groups.push_back(group);
        if (!entry.parameter.empty()) raw->parameters.push_back(Parameter{entry.parameter, group});
    }
    return world.AddMixer(std::move(mixer));
}

AudioMixer* AudioMixer::LoadResource(const std::filesystem::path& resourcesDir,
                                     std::string_view resourcePath) {
    return Load(resourcesDir / (std::string(resourcePath) + ".json"));
}

AudioMixerGroup AudioMixer::FindGroup(std::string_view groupName) const {
    for (const AudioMixerGroup& g : groups)
        if (g.Name() == groupName) return g;
    return {};
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view parameter) const {
    for (const Parameter& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Parameter* p = FindParameter(parameter);
    if (!p) {
        Log::Write("AudioMixer: " + name + " exposes no parameter named \"" + std::string(parameter) + "\"");
        return false;
    }
    // NaN is the one value unequal to itself, and clamp would let it through, so it becomes the
    // minimum. With the default range, 25 becomes 20.
    float value = decibels == decibels ? std::clamp(decibels, p->min, p->max) : p->min;
    AudioWorld::Get().SetGroupVolume(p->group, value);
    return true;
}

// Leaves the output argument untouched and logs nothing when the name is unknown, unlike SetFloat.
bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    decibels = p->group.Volume();
    return true;
}

} // namespace Engine
