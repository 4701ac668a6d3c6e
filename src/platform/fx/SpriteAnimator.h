// Plays a list of sprite frames on the sprite renderer of its object at a fixed frame rate: the small
// animation player effects need. One clip per animator; `ClipLength` is its length in seconds. Disabling
// the component pauses it; enabling it again restarts the clip from its first frame.
#pragma once
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {

class SpriteRenderer;

class SpriteAnimator : public Component {
    ENGINE_COMPONENT(SpriteAnimator)
public:
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void Update() override;

    float ClipLength() const;
    int CurrentFrame() const { return frame; }

    std::vector<std::string> frames; // sprite content paths
    float frameRate = 12;
    bool loop = false;

private:
    void Show(int index);
    float elapsed = 0;
    int frame = -1;
};

} // namespace Engine
