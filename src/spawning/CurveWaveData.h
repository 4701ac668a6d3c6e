// A wave whose enemies start at the first point of their curve mover's path and follow it.
#pragma once
#include "spawning/WaveData.h"

namespace Orvane {

class CurveWaveData : public WaveData {
public:
    const char* TypeName() const override { return "CurveWaveData"; }
    WaveKind Kind() const override { return WaveKind::Curve; }
};

} // namespace Orvane
