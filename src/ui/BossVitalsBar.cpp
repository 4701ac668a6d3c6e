/*
 * Shows the vitals of the boss in play as a slider and a phase line. LateUpdate polls
 * Boss::Current() instead of listening for events and compares it with the boss last shown; a
 * change of boss toggles the bar and resets the remembered phase. The slider is then set on each
 * frame while a boss exists, but the text only when the phase changes. Start fits the frame to the
 * camera's strip and keeps the bar hidden until a boss appears.
 */
#include "ui/BossVitalsBar.h"

#include "agents/Boss.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/fx/FeedbackSequence.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "space/LevelCamera.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(BossVitalsBar);

void BossVitalsBar::Reflect(Engine::Fields& f) {
    f.Field("frame", frame);
    f.Field("barRoot", barRoot);
    f.Field("slider", slider);
    f.Field("phaseText", phaseText);
    f.Field("warningFeedback", warningFeedback);
}

void BossVitalsBar::Start() {
    // Room for a line such as "PHASE 2/3", so LateUpdate can rebuild it without allocating.
    phaseLine.reserve(32);
    LevelCamera* camera = LevelCamera::Instance();
    Engine::UIRect* rect = frame.Get();
    if (camera && rect && camera->GetVerticalAspectRatio() != VerticalAspectRatio::None) {
        const Engine::Rect r = rect->CanvasRect();
        LevelCamera::AdujstCanvasToForceAspect(rect->offsetMin, rect->offsetMax,
                                               camera->GetUnusedWidth({r.width, r.height}));
    }
    if (Engine::GameObject* root = barRoot.Get()) root->SetActive(false);
}

void BossVitalsBar::LateUpdate() {
    Boss* boss = Boss::Current();
    if (boss != shownBoss.Get()) {
        shownBoss = boss;
        // No real phase index is -1, so the text is rewritten below even if the new boss opens in
        // the phase last shown.
        shownPhase = -1;
        if (Engine::GameObject* root = barRoot.Get()) root->SetActive(boss != nullptr);
        if (boss)
            if (Engine::FeedbackSequence* warning = warningFeedback.Get()) warning->PlayFeedbacks();
    }
    if (!boss) return;
    const float total = boss->TotalVitals();
    // Maps the share left onto the slider's own range: 150 of 600 on a slider from 0 to 1 gives
    // 0.25. A total of zero gives the minimum instead of a division by zero.
    if (Engine::Slider* s = slider.Get())
        s->SetValueWithoutNotify(total > 0 ? s->minValue +
                                                 (s->maxValue - s->minValue) * boss->RemainingVitals() / total
                                           : s->minValue);
    const int phase = boss->CurrentPhaseIndex();
    if (phase != shownPhase) {
        shownPhase = phase;
        if (Engine::Text* text = phaseText.Get()) {
            // The index counts from zero and the player sees it from one: index 1 of 3 phases
            // reads "PHASE 2/3".
            phaseLine.assign("PHASE ");
            phaseLine += std::to_string(phase + 1);
            phaseLine += '/';
            phaseLine += std::to_string(boss->BossPhases().size());
            text->SetText(phaseLine);
        }
    }
}

} // namespace Orvane
