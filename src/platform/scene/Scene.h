// A loaded scene: its name, build index and root objects.
#pragma once
#include "platform/scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    Scene(std::string name_, int buildIndex_) : name(std::move(name_)), buildIndex(buildIndex_) {}
    ~Scene();

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    // A root object (or a path below one, "Canvas/Score") by name, active or not.
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;
    std::string name;
    int buildIndex;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace Engine
