/*
 * Defines the one project setting that can change at run time and, during static initialization,
 * tells the engine the game's layer names.
 */
#include "core/ProjectConstants.h"

#include "platform/content/Instantiate.h"

namespace Orvane {

std::string ProjectConstants::SaveFolderName = "Save Folder";

namespace {
// Content files may name the game's layers.
[[maybe_unused]] const bool layersRegistered = [] {
    // The layer numbers are compile-time constants, so this table does not depend on the order in
    // which other globals are initialized.
    const std::pair<const char*, int> layers[] = {{"DespawningField", ProjectLayers::DespawningField},
                                                  {"ParticleDestroyer", ProjectLayers::ParticleDestroyer},
                                                  {"FX", ProjectLayers::FX},
                                                  {"Backgrounds", ProjectLayers::Backgrounds},
                                                  {"Player", ProjectLayers::Player},
                                                  {"PlayerMunition", ProjectLayers::PlayerMunition},
                                                  {"Enemies", ProjectLayers::Enemies},
                                                  {"EnemyPlaceholders", ProjectLayers::EnemyPlaceholders},
                                                  {"EnemyMunition", ProjectLayers::EnemyMunition},
                                                  {"Pickups", ProjectLayers::Pickups},
                                                  {"BackgroundObjects", ProjectLayers::BackgroundObjects}};
    for (const auto& [name, layer] : layers)
        Engine::RegisterLayerName(name, layer);
    // The value itself is unused; initializing a namespace-scope variable is what makes the loop
    // run without an explicit call.
    return true;
}();
} // namespace

} // namespace Orvane
