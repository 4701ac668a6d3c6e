// A wave whose enemies start at the first point of their waypoint mover's path and follow it.
#pragma once
#include "spawning/WaveData.h"

namespace Orvane {

class WaypointWaveData : public WaveData {
public:
    const char* TypeName() const override { return "WaypointWaveData"; }
    WaveKind Kind() const override { return WaveKind::Waypoint; }
};

} // namespace Orvane
