// A wave description: how many enemies, from which templates, in which order and at what intervals. One
// data file per description under data/, of one of three kinds by how the enemies enter.
#pragma once
#include "platform/content/Assets.h"

#include <span>
#include <string>
#include <vector>

namespace Orvane {

enum class WaveKind { SideSpawnable, Curve, Waypoint };

class WaveData : public Engine::DataAsset {
public:
    void Reflect(Engine::Fields& f) override;

    virtual WaveKind Kind() const = 0;
    // The templates a wave draws from (a slot may be empty: a configuration fault reported on use).
    std::span<const Engine::PrefabRef> EnemyTemplates() const { return enemyTemplates; }
    // The file's name, for log lines.
    std::string Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    virtual int DepthIndex() const { return depthIndex; }
    bool IsSpawningEnemiesInRandomOrder() const { return isSpawningEnemiesInRandomOrder; }
    bool IsRandomTimeBetweenEnemies() const { return isRandomTimeBetweenEnemies; }
    float MinTimeBetweenEnemies() const { return minTimeBetweenEnemies; }
    float MaxTimeBetweenEnemies() const { return maxTimeBetweenEnemies; }

    int NumberOfEnemiesToSpawn = 0;
    float TimeBetweenEnemies = 0;
    std::vector<Engine::PrefabRef> enemyTemplates;

protected:
    std::string name;
    bool isSpawningEnemiesInRandomOrder = false;
    bool isRandomTimeBetweenEnemies = false;
    float minTimeBetweenEnemies = 0;
    float maxTimeBetweenEnemies = 0;
    int depthIndex = 0;
};

} // namespace Orvane
