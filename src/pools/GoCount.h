// A template with the number of copies (or occurrences) it stands for; designer-editable in lists.
#pragma once
#include "platform/content/Assets.h"

namespace Orvane {

class GoCount {
public:
    GoCount() = default;
    explicit GoCount(Engine::PrefabRef prefab) : Template(std::move(prefab)), Count(1) {}
    GoCount(Engine::PrefabRef prefab, int count) : Template(std::move(prefab)), Count(count) {}

    void Reflect(Engine::Fields& f);

    Engine::PrefabRef Template;
    int Count = 0;
};

} // namespace Orvane
