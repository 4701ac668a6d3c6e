/*
 * Shows one look from a list according to the player's upgrade stage. Activation, upgrade and
 * downgrade all lead to the same handler. It reads the current stage afresh each time, so a
 * repeated event changes nothing.
 */
#include "weapons/VisualUpgrade.h"

#include "agents/Player.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(VisualUpgrade);

void VisualUpgrade::Reflect(Engine::Fields& f) {
    f.Field("upgradeVisuals", upgradeVisuals);
}

void VisualUpgrade::Awake() {
    Player* p = GetComponent<Player>();
    if (!p) {
        Engine::Log::Write("VisualUpgrade: Can't find the player component.");
        return;
    }
    player = p;
    p->OnActivation.Subscribe(CoreDelegate::Bind<&VisualUpgrade::UpdateVisual>(this));
    p->OnVisualUpgrade.Subscribe(CoreDelegate::Bind<&VisualUpgrade::UpdateVisual>(this));
    p->OnVisualDowngrade.Subscribe(CoreDelegate::Bind<&VisualUpgrade::UpdateVisual>(this));
}

void VisualUpgrade::UpdateVisual(const EventArgs*) {
    Player* p = player.Get();
    if (!p || upgradeVisuals.empty()) return;
    const int last = int(upgradeVisuals.size()) - 1;
    // Keeps the index inside the list: with three looks, stage 5 shows index 2 and stage -1 shows
    // index 0.
    const int shown = std::min(std::max(p->CurrentVisualUpgradeStage(), 0), last);
    for (int i = 0; i <= last; ++i)
        if (Engine::GameObject* look = upgradeVisuals[std::size_t(i)].Get()) look->SetActive(i == shown);
}

} // namespace Orvane
