// Fixed numbers and names of the game.
#pragma once
#include <string>

namespace Orvane {

struct ProjectConstants {
    static constexpr int DepthIndexLimit = 99;
    static constexpr int MaxSimultaneousAudioClips = 20;
    static constexpr float MaxAudioClipVolume = 4.0f;
    static constexpr int MinActiveBackgroundsLimit = 3;
    static constexpr float DefaultSpaceBetween2DDepthIndices = 1.0f;
    static constexpr float ResettingDistance = -200.0f;
    static constexpr float TurnSpeedFactor = 0.05f;
    static constexpr float ReachedPositionThreshold = 0.1f;
    static constexpr float ReacehdPositionSqrThreshold = 0.1f;
    static constexpr float AngleTolerance = 0.1f;
    static constexpr float LineDeltaLength = 0.1f;
    static constexpr float PathConstructorScale = 5.0f;
    static constexpr float PathPointsSampleTolerance = 0.05f;
    static constexpr const char* LayerPrefix = "Layer";
    // The prefix followed by a two-digit layer number, as in Layer05.
    static constexpr int LayerPrefixLength = 5 + 2;
    static constexpr const char* SaveFileName = "Save File";
    static constexpr const char* SettingsFileName = "Settings File";
    // Changeable at run time (the save folder can be renamed).
    static std::string SaveFolderName;
};

// Physics layers of the game's object classes.
struct ProjectLayers {
    static constexpr int DespawningField = 21;
    static constexpr int ParticleDestroyer = 22;
    static constexpr int FX = 23;
    static constexpr int Backgrounds = 24;
    static constexpr int Player = 25;
    static constexpr int PlayerMunition = 26;
    static constexpr int Enemies = 27;
    static constexpr int EnemyPlaceholders = 28;
    static constexpr int EnemyMunition = 29;
    static constexpr int Pickups = 30;
    static constexpr int BackgroundObjects = 31;
};

// Names of the input axes and buttons the game reads.
struct ProjectInput {
    static constexpr const char* Vertical = "Vertical";
    static constexpr const char* Horizontal = "Horizontal";
    static constexpr const char* Fire1 = "Fire1";
    static constexpr const char* Submit = "Submit";
    static constexpr const char* Cancel = "Cancel";
};

} // namespace Orvane
