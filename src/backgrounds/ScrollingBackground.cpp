/*
 * Fills the screen with background images from a pool and places a new one whenever an old one
 * leaves. Loading adjusts the designer's counts, Awake measures the main image and registers Pool,
 * and Pool expands each layer's entries into a flat sequence of keys, makes the copies and places
 * the first images. From then on ReplaceBackground returns a copy to its queue and PlaceNext takes
 * the next key, with ApplySequenceEndRule deciding what follows the last one. A copy's name ties
 * these steps together, since both its queue and its layer are looked up from it.
 */
#include "backgrounds/ScrollingBackground.h"

#include "agents/Player.h" // Level keeps a handle to its Player
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "core/StringTools.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "space/Dimensions.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(ScrollingBackground);

namespace {
constexpr const char* previewName = "----- Preview Backgrounds -----";

// The result is a view into `name`, so the string behind it must outlive the result.
// "Layer00Clouds" gives "Layer00", and a name shorter than the prefix comes back whole.
std::string_view LayerNameOf(std::string_view name) {
    return name.substr(0, std::min<std::size_t>(name.size(), ProjectConstants::LayerPrefixLength));
}

// A copy placed by game code appears where it is put: its colliders must not sweep across the screen
// from where the copy last stood.
void PlaceCopy(Engine::GameObject& copy, Engine::Vector3 position) {
    copy.transform.SetPosition(position);
    Engine::Vector2 p = copy.transform.position().xy();
    float rotation = copy.transform.rotation();
    for (const auto& c : copy.Components()) {
        // Components that are not colliders, and colliders without a valid body, are passed over;
        // the rest jump to the position and rotation read back from the transform.
        auto* collider = dynamic_cast<Engine::Collider2D*>(c.get());
        if (collider && Engine::Physics2D::World().IsValid(collider->Body()))
            Engine::Physics2D::World().Teleport(collider->Body(), p, rotation);
    }
}
} // namespace

void ScrollingBackground::Reflect(Engine::Fields& f) {
    f.Field("activeBackgroundsLimit", activeBackgroundsLimit, 0, 1000);
    f.Field("backgroundLayers", backgroundLayers);
    if (!f.Loading()) return;
    // The rules the run relies on, kept as the designer's values come in.
    activeBackgroundsLimit = std::max(activeBackgroundsLimit, ProjectConstants::MinActiveBackgroundsLimit);
    for (std::size_t l = 0; l < backgroundLayers.size(); ++l) {
        std::vector<GoCount>& entries = backgroundLayers[l].Backgrounds;
        if (entries.empty()) continue;
        if (l == 0)
            for (GoCount& entry : entries)
                entry.Count = std::max(entry.Count, 1);
        // A negative count adds nothing to the sequence, so it counts as zero here.
        int sum = 0;
        for (const GoCount& entry : entries)
            sum += std::max(entry.Count, 0);
        // The last entry makes up any shortfall, so the sequence can fill every place shown at
        // once. With a limit of 5 and counts 2 and 1, the sum is 3 and the last count grows from 1
        // to 3.
        if (sum < activeBackgroundsLimit) entries.back().Count += activeBackgroundsLimit - sum;
        // Once the final image repeats, it can take up every place shown, and Pool makes no more
        // copies of a key than its Count. With a limit of 5 and counts 4 and 1, the last count
        // rises to 5.
        if (l == 0 && backgroundLayers[0].AfterSequenceEnds == SequenceEndOptions::LoopFinalImage)
            entries.back().Count = std::max(entries.back().Count, activeBackgroundsLimit);
    }
}

void ScrollingBackground::Awake() {
    instance = this;
    for (const auto& child : gameObject().Children())
        if (child->Name() == previewName) Engine::GameObject::Destroy(child.get());
    // Pool spaces the images by these sizes, so they are measured before its stage is registered.
    MeasureMainBackground();
    Initializer::Register<&ScrollingBackground::Pool>(this, StartupStage::Fields);
}

void ScrollingBackground::MeasureMainBackground() {
    // Without a main background both sizes stay 0, and so does the step between images.
    if (backgroundLayers.empty() || backgroundLayers[0].Backgrounds.empty()) return;
    const Engine::PrefabRef& main = backgroundLayers[0].Backgrounds[0].Template;
    if (!main) return;
    // Measured on a copy that never wakes: it sits under an inactive holder and goes at the frame's end.
    Engine::GameObject* holder = Engine::GameObject::Create("Background Measure");
    holder->SetActive(false);
    Engine::GameObject* copy = Engine::Instantiate(*main.Get(), holder);
    mainWidth = Dimensions::FindWidth(*copy);
    mainHeight = Dimensions::FindHeight(*copy);
    Engine::GameObject::Destroy(holder);
}

int ScrollingBackground::Layer() const {
    return ProjectLayers::Backgrounds;
}

void ScrollingBackground::CreateHierarchy() {
    MakePoolHierarchy("----- Pooled Backgrounds -----");
    backgroundsOnTreadmill = Engine::GameObject::Create("----- Backgrounds On Treadmill -----");
}

// Looks up by view without building a string. The pointer leads into `backgroundLayers`, so it
// holds only while that vector is not resized; an unknown name gives null.
BackgroundLayer* ScrollingBackground::FindLayer(std::string_view layerName) {
    auto it = backgroundLayerByName.find(layerName);
    return it == backgroundLayerByName.end() ? nullptr : &backgroundLayers[it->second];
}

void ScrollingBackground::Pool() {
    CreateHierarchy();
    for (std::size_t l = 0; l < backgroundLayers.size(); ++l) {
        BackgroundLayer& layer = backgroundLayers[l];
        const std::string layerName =
            StringTools::CombineNameAndNumber(ProjectConstants::LayerPrefix, static_cast<int>(l));
        layer.PoolTransform = Engine::GameObject::Create(layerName, PoolHierarchy());
        Engine::GameObject* treadmill = Engine::GameObject::Create(layerName, backgroundsOnTreadmill.Get());
        // The layer's depth comes from this object's z: with a spacing of 5, a DepthIndex of 2
        // gives -10. The first images below are placed at the same z.
        treadmill->transform.SetPosition(
            {0, 0, -Level::SpaceBetweenIndices() * static_cast<float>(layer.DepthIndex)});
        layer.TreadmillTransform = treadmill;
        layer.BackgroundsSequence.clear();
        for (std::size_t e = 0; e < layer.Backgrounds.size(); ++e) {
            const GoCount& entry = layer.Backgrounds[e];
            if (!entry.Template) {
                Engine::Log::Write("Background entry number: " + std::to_string(e) +
                                   " in layer number: " + std::to_string(l) + ". is missing its prefab.");
                continue;
            }
            std::string key = layerName + entry.Template.Name();
            // Repeats the key once per Count, so A with 2 and B with 1 give A, A, B. A count of
            // zero or less adds nothing.
            for (int i = 0; i < entry.Count; ++i)
                layer.BackgroundsSequence.push_back(key);
        }
        layer.CurrentSequenceIndex = 0;
        layer.StopAtFinalImageCounter = activeBackgroundsLimit;
        layer.CanContinueSpawning = true;
        backgroundLayerByName.emplace(layerName, l);
        for (const GoCount& entry : layer.Backgrounds) {
            if (!entry.Template) continue;
            std::string key = layerName + entry.Template.Name();
            // The same template listed twice in a layer shares one key and one queue. A with 2, B
            // with 1 and A with 1 again leave A with a Count of 3.
            auto [it, added] = keyIndex.emplace(key, backgroundGoCountByName.size());
            if (added)
                backgroundGoCountByName.push_back({key, entry});
            else
                backgroundGoCountByName[it->second].entry.Count += entry.Count;
        }
    }

    for (const KeyEntry& item : backgroundGoCountByName) {
        BackgroundLayer* layer = FindLayer(LayerNameOf(item.key));
        if (!layer) {
            Engine::Log::Write(
                "ScrollingBackground: Can't pool backgrounds in queue, unable to find layer: " +
                std::string(LayerNameOf(item.key)));
            break;
        }
        // No more than the limit is made of one key, plus the extra copy below: with a limit of 3,
        // a Count of 5 makes 4 copies and a Count of 1 makes 2.
        const int n = std::min(activeBackgroundsLimit, item.entry.Count);
        std::vector<Engine::GameObject*> made;
        made.reserve(static_cast<std::size_t>(std::max(n, 0)) + 1);
        for (int i = 0; i < n; ++i) {
            Engine::GameObject* copy = CreateClone(item.key, *item.entry.Template.Get());
            copy->SetParent(layer->PoolTransform.Get());
            made.push_back(copy);
            if (i == 0) {
                // One more, which also serves as the master copy when a queue has to grow.
                Engine::GameObject* master = CreateClone(item.key, *item.entry.Template.Get());
                master->SetParent(layer->PoolTransform.Get());
                made.push_back(master);
                AddGoClone(item.key, *master);
            }
        }
        AddGoQueue(item.key, made);
    }

    // Runs after the queues are filled, because PlaceNext draws from them. Each layer is stepped
    // by the main background's size, whatever its own images measure: with a height of 10 they
    // stand at 0, 10 and 20.
    const float w = mainWidth, h = mainHeight;
    for (BackgroundLayer& layer : backgroundLayers) {
        const float z = layer.TreadmillTransform ? layer.TreadmillTransform->transform.position().z : 0.0f;
        for (int i = 0; i < activeBackgroundsLimit; ++i) {
            Engine::Vector3 at = Level::IsVertical() ? Engine::Vector3{0, h * static_cast<float>(i), z}
                                                     : Engine::Vector3{w * static_cast<float>(i), 0, z};
            if (!PlaceNext(layer, at)) break;
        }
    }
}

// Acts only once the index has passed the last entry. It runs on each placement attempt, even
// after spawning has stopped, and StopAtFinalImage relies on that to count the images that leave.
void ScrollingBackground::ApplySequenceEndRule(BackgroundLayer& layer) {
    const int length = static_cast<int>(layer.BackgroundsSequence.size());
    if (layer.CurrentSequenceIndex < length) return;
    switch (layer.AfterSequenceEnds) {
    case SequenceEndOptions::LoopSequence:
        layer.CurrentSequenceIndex = 0;
        break;
    case SequenceEndOptions::LoopFinalImage:
        // PlaceNext moves the index past the end again, so this branch is taken on each later
        // placement.
        layer.CurrentSequenceIndex = length - 1;
        break;
    case SequenceEndOptions::StopAtFinalImage:
        layer.CanContinueSpawning = false;
        // The counter starts at the limit and drops once per attempt past the end; the first
        // attempt that finds it below the minimum stops the layer. If the limit equals the
        // minimum, the first attempt lowers the counter and the second sets Speed to 0, which the
        // treadmill reads every frame.
        if (layer.StopAtFinalImageCounter >= ProjectConstants::MinActiveBackgroundsLimit)
            --layer.StopAtFinalImageCounter;
        else
            layer.Speed = 0;
        break;
    case SequenceEndOptions::FinishSequence:
        layer.CanContinueSpawning = false;
        break;
    }
    // A layer whose every entry lacked a template has nothing to place.
    if (length == 0) layer.CanContinueSpawning = false;
}

Engine::GameObject* ScrollingBackground::PlaceNext(BackgroundLayer& layer, Engine::Vector3 position) {
    // A layer shorter than the number of images it shows follows its end rule early.
    ApplySequenceEndRule(layer);
    if (!layer.CanContinueSpawning) return nullptr;
    const std::string& key = layer.BackgroundsSequence[static_cast<std::size_t>(layer.CurrentSequenceIndex)];
    Engine::GameObject* copy = Spawn(key);
    if (!copy) return nullptr;
    PlaceCopy(*copy, position);
    layer.LastBackground = copy;
    // Advances only after a successful placement, so a failed spawn leaves the same entry to be
    // tried next time.
    ++layer.CurrentSequenceIndex;
    return copy;
}

// Hanging the copy under the layer's treadmill object is what makes it scroll.
Engine::GameObject* ScrollingBackground::Spawn(std::string_view key) {
    if (!HasGoQueue(key)) {
        Engine::Log::Write("Background: " + std::string(key) +
                           " that you are trying to pull from the background pool cannot be found.");
        return nullptr;
    }
    Engine::GameObject* copy = PoolBase::Spawn(key);
    if (!copy) return nullptr;
    if (BackgroundLayer* layer = FindLayer(LayerNameOf(key)))
        copy->SetParent(layer->TreadmillTransform.Get());
    return copy;
}

// A copy whose name has no queue is only switched off, but it still goes under its layer's pool
// object when the layer is found.
void ScrollingBackground::Despawn(Engine::GameObject& object) {
    const std::string& name = object.Name();
    if (HasGoQueue(name)) {
        PoolBase::Despawn(object);
    } else {
        object.SetActive(false);
        Engine::Log::Write("The background: " + name +
                           " you are trying to despawn can't find its GOQueue dictionary key.");
    }
    BackgroundLayer* layer = FindLayer(LayerNameOf(name));
    if (!layer) {
        Engine::Log::Write("Can't find the background layer, " + name +
                           " belongs to, unable to find layer:  " + std::string(LayerNameOf(name)));
        return;
    }
    if (Engine::GameObject* pool = layer->PoolTransform.Get()) object.SetParent(pool);
}

void ScrollingBackground::ReplaceBackground(Engine::GameObject& object) {
    if (object.Layer() != ProjectLayers::Backgrounds) return;
    // Taken from the leaving copy, not from the treadmill object, whose z becomes 0 when its
    // position is reset while its children keep theirs.
    const float z = object.transform.position().z;
    Despawn(object);
    BackgroundLayer* layer = FindLayer(LayerNameOf(object.Name()));
    if (!layer) return;
    // The placement below goes through the same end rule.
    Engine::GameObject* last = layer->LastBackground.Get();
    // Read before PlaceNext replaces LastBackground. The last image has scrolled since it was
    // placed, so its current position is what keeps the images joined: in a vertical level, a last
    // y of 12.5 and a height of 10 put the next at 22.5.
    Engine::Vector3 lastPosition = last ? last->transform.position() : Engine::Vector3{};
    Engine::Vector3 at = Level::IsVertical() ? Engine::Vector3{0, lastPosition.y + mainHeight, z}
                                             : Engine::Vector3{lastPosition.x + mainWidth, 0, z};
    PlaceNext(*layer, at);
}

} // namespace Orvane
