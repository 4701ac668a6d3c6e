// One entry of a weapon's rate schedule: a rate factor held for a while (0 silences the weapon).
#pragma once

namespace Engine {
class Fields;
}

namespace Orvane {

class TimedRate {
public:
    void Reflect(Engine::Fields& f);
    float Duration() const { return duration; }
    float RateMultplier() const { return rateMultplier; }

    float duration = 0;
    float rateMultplier = 1;
};

} // namespace Orvane
