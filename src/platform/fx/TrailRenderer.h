// A ribbon behind a moving object: the object's last positions over `time` seconds, drawn as sprite
// segments that narrow from `width` at the object to nothing at the tail. Points are kept in a fixed ring,
// so a trail allocates nothing once made. `Clear` forgets every point (a pooled object placed anew must
// not draw a streak from where it was).
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {

namespace Render {
class DrawList;
}

class TrailRenderer : public Component {
    ENGINE_COMPONENT(TrailRenderer)
public:
    static constexpr int Capacity = 32;

    ~TrailRenderer() override;
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Clear();
    int PointCount() const { return count; }
    // Point k, 0 the newest.
    Vector2 Point(int k) const;

    float time = 0.3f;
    float width = 0.2f;
    std::string sprite;
    Color color = Color::White();
    bool additive = true;
    int sortingOrder = 0;

    static void DrawAll(Render::DrawList& list);

private:
    Vector2 points[Capacity]{};
    double stamps[Capacity]{};
    int head = -1, count = 0;
    double clock = 0;
    int registryIndex = -1;
};

} // namespace Engine
