#pragma once

namespace Orvane {

// Pausing: the engine's time scale goes to 0 and back to the default.
class TimeManager {
public:
    static void Pause();
    static void UnPause();
    static float DefaultTimeScale();
    static void SetDefaultTimeScale(float value);

private:
    static float defaultTimeScale;
};

} // namespace Orvane
