// Building objects from content: scene files, templates, and clones of live objects.
//
// An object is {"name", "layer", "active", "position": [x, y, z], "rotation": degrees, "scale": [x, y],
// "components": [{"type": "Level", ...fields}], "children": [...]}; a scene is {"objects": [...]}. An entry
// {"template": "enemies/Drone", "name"?, "position"?, ...} places a copy of a template.
// Hooks are held back until the whole hierarchy and its references exist; then Awake and OnEnable run.
#pragma once
#include "platform/base/Math.h"
#include "platform/content/Assets.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

class GameObject;

// Names a clone the way the engine always does: the original's name followed by "(Clone)".
std::string CloneName(const std::string& original);
// The name without a trailing "(Clone)".
std::string StripCloneSuffix(const std::string& name);

// How deep objects may nest in one scene or template, counting the objects of placed templates.
inline constexpr int MaxObjectNesting = 200;

GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotation, GameObject* parent = nullptr);
// Clones a live object with the designer-set state of its components; references inside it point into the
// clone, references outside it stay as they are.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation,
                        GameObject* parent = nullptr);

// Builds a scene file's objects into the active scene; throws ContentError and leaves nothing behind on
// error.
void BuildScene(const nlohmann::json& scene, const std::string& file);
// The object as content JSON (live references are saved as handles).
nlohmann::json SaveObject(const GameObject& object);

// Physics layer names usable in content ("Player" for 25); the game registers its own.
void RegisterLayerName(const std::string& name, int layer);
int LayerFromName(const std::string& name); // -1 when unknown

} // namespace Engine
