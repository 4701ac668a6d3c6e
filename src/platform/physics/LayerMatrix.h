// Which physics layers see each other, and the names of the layers.
// A fresh matrix lets every layer see every other, so a world works before any settings are loaded;
// loading a settings file replaces the whole matrix with exactly the pairs the file lists.
//
// Settings file (content/physics.json):
//   { "layers": { "Default": 0, "Player": 25, ... },
//     "collisions": [ ["Player", "Enemies"], ... ] }
// Errors come back as one line "file: /json/pointer: reason" and leave the matrix as it was.
#pragma once
#include "platform/physics/PhysicsTypes.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class LayerMatrix {
public:
    LayerMatrix();

    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // Bit i is set when `layer` sees layer i; 0 for a layer out of range.
    std::uint32_t CollisionMask(int layer) const;
    void SetAll(bool collide);

    // Empty for a layer that was never named.
    const std::string& LayerName(int layer) const;
    // -1 for a name no layer carries.
    int NameToLayer(std::string_view name) const;

    // Both return an empty string on success, else the error line.
    std::string LoadJson(std::string_view text, std::string_view fileName);
    std::string LoadFile(const std::string& path);

private:
    std::array<std::uint32_t, LayerCount> masks{};
    std::array<std::string, LayerCount> names{};
};

} // namespace Engine
