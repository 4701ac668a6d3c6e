// Leans a ship into a move across the scroll through a short sequence of frames, one step per
// `timeBetweenFrames`, from slight to full lean and back through idle: right and left frames in a vertical
// level, up and down frames in a horizontal one.
#pragma once
#include "movement/SpriteSwapperByDirection.h"

#include <vector>

namespace Orvane {

class GradualSpriteSwapper : public SpriteSwapperByDirection {
    ENGINE_COMPONENT(GradualSpriteSwapper)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    // A ship back in play (a respawn) starts level.
    void OnEnable() override;
    void Update() override;

    // 0 idle; k > 0 the k-th right (vertical level) or up (horizontal level) frame; k < 0 the |k|-th left or
    // down frame.
    int CurrentFrameIndex() const { return currentFrameIndex; }
    bool IsMissingFrames() const { return isMissingFrames; }

private:
    void UpdateIndex();
    void ShowFrame();

    float timeBetweenFrames = 0.08f;
    std::vector<const Engine::Render::Sprite*> leftFrames, rightFrames, upFrames, downFrames;
    int currentFrameIndex = 0;
    double frameSwapCounter = 0;
    bool isMissingFrames = false;
};

} // namespace Orvane
