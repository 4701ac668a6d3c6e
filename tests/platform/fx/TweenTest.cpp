/*
 * Checks what changes values over time and what passes news around: easings, tweens, timed
 * feedback sequences and a typed event bus. Tweens are routines, so a test starts them on a runner
 * component, lets frames pass and reads the target's value. Sequences are played directly and then
 * observed at moments between their steps. The time scale and the listener lists outlive a test,
 * so both are put back.
 */
#include "platform/fx/Tween.h"
#include "platform/fx/EventBus.h"
#include "platform/fx/FeedbackSequence.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <cmath>
#include <functional>
#include <string>

using namespace Engine;

namespace {

// Holds the routines a test starts.
class Runner : public Component {
public:
    const char* TypeName() const override { return "Runner"; }
};

class TweenTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        holder = GameObject::Create("Holder");
        // The routines live on an object other than the target. When a test destroys the target,
        // the routine is therefore still there, and the tween itself has to notice the loss.
        runner = holder->AddComponent<Runner>();
        target = GameObject::Create("Target");
    }
    void TearDown() override {
        // The time scale is global, and one left at 0 would hold still the tweens of later tests.
        Time::SetTimeScale(1);
        Testing::WorldTest::TearDown();
    }
    GameObject* holder = nullptr;
    Runner* runner = nullptr;
    GameObject* target = nullptr;
};

TEST_F(TweenTest, EasingsStartAtZeroEndAtOneAndClampOutside) {
    for (Ease ease :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack, Ease::InOutSine}) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(Tween::Evaluate(ease, 0), 0, 1e-6);
        EXPECT_FLOAT_EQ(Tween::Evaluate(ease, 1), 1);
        EXPECT_NEAR(Tween::Evaluate(ease, -2), 0, 1e-6);
        EXPECT_FLOAT_EQ(Tween::Evaluate(ease, 3), 1);
    }
    EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Tween::Evaluate(Ease::OutBack, 0.8f), 1.0f); // overshoots before settling
}

TEST_F(TweenTest, EachTweenIsHalfWayAtHalfTimeAndExactlyOnItsEndAfterwards) {
    // start is a function, so each tween is built only after the target was reset; read returns
    // the one number the tween changes. The half values need an ease that is at 0.5 at mid-time,
    // such as 100 to 300 giving 200; InQuad would be at a quarter there.
    struct Case {
        const char* name;
        std::function<Routine()> start;
        std::function<float()> read;
        float half, end;
    };
    Text* text = target->AddComponent<Text>();
    const Case cases[] = {
        {"move",
         [&] {
             return Tween::MoveTo(target, {4, -2, 0}, 1);
         },
         [&] { return target->transform.position().x; }, 2, 4},
        {"scale",
         [&] {
             return Tween::ScaleTo(target, {3, 3, 1}, 1);
         },
         [&] { return target->transform.localScale.x; }, 2, 3},
        {"rotate", [&] { return Tween::RotateBy(target, 90, 1); },
         [&] { return target->transform.localRotation; }, 45, 90},
        {"fade", [&] { return Tween::Fade(text, 1, 0, 1); }, [&] { return text->color.a; }, 0.5f, 0},
        {"count", [&] { return Tween::CountText(text, 100, 300, 1); },
         [&] { return std::stof(text->text()); }, 200, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->transform.SetPosition({0, 0, 0});
        target->transform.localScale = {1, 1, 1};
        target->transform.localRotation = 0;
        runner->StartRoutine(c.start());
        Testing::RunFrames(30);
        EXPECT_NEAR(c.read(), c.half, std::abs(c.end - c.half) * 0.05f + 1e-3f);
        // 61 frames in all, one more than the 1 s tween needs, so the last write has happened.
        Testing::RunFrames(31);
        EXPECT_FLOAT_EQ(c.read(), c.end);
        Testing::RunFrames(10);
        EXPECT_FLOAT_EQ(c.read(), c.end); // finished, and stays put
    }
}

TEST_F(TweenTest, APausedGameHoldsATweenAndADestroyedTargetEndsIt) {
    runner->StartRoutine(Tween::MoveTo(target, {6, 0, 0}, 1));
    Testing::RunFrames(30);
    const float before = target->transform.position().x;
    Time::SetTimeScale(0);
    // 60 frames would be enough to finish the tween if paused time still counted.
    Testing::RunFrames(60);
    EXPECT_FLOAT_EQ(target->transform.position().x, before);
    // Time has to run again before the target goes, or the routine would not advance and meet the
    // missing object.
    Time::SetTimeScale(1);
    GameObject::Destroy(target);
    Testing::RunFrames(60); // nothing left to write: no crash, the routine simply ends
}

TEST_F(TweenTest, CountingShowsWholeNumbersAfterItsPrefix) {
    Text* text = target->AddComponent<Text>();
    runner->StartRoutine(Tween::CountText(text, 0, 7, 0.5f, Ease::Linear, "Score : "));
    // 10 frames are a third of the 0.5 s, so the count stands near 7 / 3 = 2.33 and a missing
    // rounding would show a decimal point.
    Testing::RunFrames(10);
    EXPECT_EQ(text->text().rfind("Score : ", 0), 0u);
    EXPECT_EQ(text->text().find('.'), std::string::npos);
    Testing::RunFrames(30);
    EXPECT_EQ(text->text(), "Score : 7");
}

TEST_F(TweenTest, FadesReachTextsImagesAndSprites) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Image* image = a->AddComponent<Image>();
    SpriteRenderer* sprite = b->AddComponent<SpriteRenderer>();
    runner->StartRoutine(Tween::Fade(image, 0, 1, 0.25f));
    runner->StartRoutine(Tween::Fade(sprite, 1, 0.2f, 0.25f));
    Testing::RunFrames(20);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.2f);
}

TEST_F(TweenTest, ASequencePlaysItsStepsOnTheirTimesAndTellsItsListeners) {
    GameObject* banner = GameObject::Create("Banner");
    Text* text = banner->AddComponent<Text>();
    banner->SetActive(false);
    GameObject* seqObject = GameObject::Create("Title Sequence");
    FeedbackSequence* seq = seqObject->AddComponent<FeedbackSequence>();
    auto step = [&](FeedbackStepKind kind, float at, float duration) {
        FeedbackStep s;
        s.Kind = kind;
        s.At = at;
        s.Duration = duration;
        s.Target = banner;
        return s;
    };
    FeedbackStep show = step(FeedbackStepKind::SetActive, 0, 0);
    FeedbackStep fadeIn = step(FeedbackStepKind::Fade, 0, 0.5f);
    fadeIn.From = 0;
    fadeIn.To = 1;
    FeedbackStep slide = step(FeedbackStepKind::MoveBy, 0.5f, 0.5f);
    slide.Vector = {0, 2, 0};
    FeedbackStep hide = step(FeedbackStepKind::SetActive, 1.5f, 0);
    hide.Active = false;
    seq->EditSteps() = {show, fadeIn, slide, hide};
    // The total is where the last step ends, not the sum of the durations: the largest of 0, 0 +
    // 0.5, 0.5 + 0.5 and 1.5.
    EXPECT_FLOAT_EQ(seq->TotalDuration(), 1.5f);

    // Static, so the lambda can count without a capture. It is set to 0 by hand because it keeps
    // its value if the test runs again in the same process.
    static int heard;
    heard = 0;
    int marker = 0;
    FeedbackSequence::PlayListener listener = [](void*, FeedbackSequence& s) {
        if (s.gameObject().Name() == "Title Sequence") ++heard;
    };
    // The address of marker only identifies the listener: the same address and function are given
    // again to remove it.
    FeedbackSequence::AddPlayListener(&marker, listener);
    seq->PlayFeedbacks();
    EXPECT_EQ(heard, 1);
    // Steps at time 0 take effect inside PlayFeedbacks: the banner is active before any frame has
    // run.
    EXPECT_TRUE(banner->activeSelf());
    // Half of the 0.5 s fade gives alpha 0.5, and the slide, due at 0.5 s, has not moved the
    // banner yet.
    Testing::RunSeconds(0.25);
    EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(banner->transform.position().y, 0);
    // 1.1 s in all: the slide ended at 1.0, but the hide at 1.5 is still to come, so the sequence
    // is playing.
    Testing::RunSeconds(0.85);
    EXPECT_FLOAT_EQ(banner->transform.position().y, 2);
    EXPECT_TRUE(seq->IsPlaying());
    Testing::RunSeconds(0.5);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(seq->IsPlaying());

    // Played again, it starts from the top; a listener that left hears nothing more.
    FeedbackSequence::RemovePlayListener(&marker, listener);
    seq->PlayFeedbacks();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(heard, 1);
    seq->StopFeedbacks();
    EXPECT_FALSE(seq->IsPlaying());
}

TEST_F(TweenTest, StepsWrittenOutOfTimeOrderStillWorkOnTheirOwnTargets) {
    Testing::BuildScene(R"({ "objects": [
        { "name": "Late", "active": false },
        { "name": "Early", "active": false },
        { "name": "Middle", "active": false },
        { "name": "Sequence", "components": [ { "type": "FeedbackSequence", "steps": [
            { "Kind": "SetActive", "At": 1.0, "Target": { "object": "Late" } },
            { "Kind": "SetActive", "At": 0.0, "Target": { "object": "Early" } },
            { "Kind": "SetActive", "At": 0.5, "Target": { "object": "Middle" } } ] } ] } ] })");
    auto find = [](const char* name) { return Engine::World::ActiveScene().Find(name); };
    find("Sequence")->GetComponent<FeedbackSequence>()->PlayFeedbacks();
    EXPECT_TRUE(find("Early")->activeSelf());
    EXPECT_FALSE(find("Middle")->activeSelf());
    EXPECT_FALSE(find("Late")->activeSelf());
    // 0.6 s is past the step at 0.5 but not the one at 1.0, which is listed first. A player that
    // walked the list as written would wait for Late and hold back the others.
    Testing::RunSeconds(0.6);
    EXPECT_TRUE(find("Middle")->activeSelf());
    EXPECT_FALSE(find("Late")->activeSelf());
    Testing::RunSeconds(0.5);
    EXPECT_TRUE(find("Late")->activeSelf());
}

TEST_F(TweenTest, StepsAtTheSameTimeRunInTheOrderTheyAreListed) {
    // Each pair switches its target off then on at one moment (and the other way round): the listed order
    // decides what stays, out of time order with the rest of the list as well.
    Testing::BuildScene(R"({ "objects": [
        { "name": "OffThenOn", "active": true },
        { "name": "OnThenOff", "active": false },
        { "name": "Sequence", "components": [ { "type": "FeedbackSequence", "steps": [
            { "Kind": "SetActive", "At": 0.5, "Target": { "object": "OffThenOn" }, "Active": false },
            { "Kind": "SetActive", "At": 0.2, "Target": { "object": "OnThenOff" }, "Active": true },
            { "Kind": "SetActive", "At": 0.5, "Target": { "object": "OffThenOn" }, "Active": true },
            { "Kind": "SetActive", "At": 0.2, "Target": { "object": "OnThenOff" }, "Active": false } ] } ] } ] })");
    auto find = [](const char* name) { return Engine::World::ActiveScene().Find(name); };
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play == 0 ? "first play" : "second play");
        // Each target starts in the opposite of its expected end state, so steps that never ran
        // would show as well as a swapped pair. The second play proves that playing leaves the
        // listed order intact.
        find("OffThenOn")->SetActive(false);
        find("OnThenOff")->SetActive(true);
        find("Sequence")->GetComponent<FeedbackSequence>()->PlayFeedbacks();
        Testing::RunSeconds(0.7);
        EXPECT_TRUE(find("OffThenOn")->activeSelf());
        EXPECT_FALSE(find("OnThenOff")->activeSelf());
    }
}

// The bus is chosen by event type, and a type of the test's own has no other listeners.
struct Ping {
    int value;
};

TEST_F(TweenTest, TheEventBusReachesEveryListenerAsTheListStoodAtTheTrigger) {
    struct Listener {
        int got = 0;
        Listener* other = nullptr;
        static void Hear(void* self, const Ping& p) {
            auto* l = static_cast<Listener*>(self);
            l->got += p.value;
            // A listener removed mid-broadcast is not called any more.
            if (l->other) EventBus<Ping>::Unregister(l->other, &Listener::Hear);
        }
    };
    Listener a, b;
    a.other = &b;
    EventBus<Ping>::Register(&a, &Listener::Hear);
    EventBus<Ping>::Register(&b, &Listener::Hear);
    EventBus<Ping>::Register(&b, &Listener::Hear); // once only
    EXPECT_EQ(EventBus<Ping>::ListenerCount(), 2u);
    EventBus<Ping>::Trigger({3});
    EXPECT_EQ(a.got, 3);
    EXPECT_EQ(b.got, 0); // removed before its turn
    // Both listeners are locals whose addresses went onto the bus, so they must be off it before
    // the test returns. With a gone too, the trigger of 5 reaches nobody and a stays at 3.
    EventBus<Ping>::Unregister(&a, &Listener::Hear);
    EventBus<Ping>::Trigger({5});
    EXPECT_EQ(a.got, 3);
    EXPECT_EQ(EventBus<Ping>::ListenerCount(), 0u);
}

} // namespace
