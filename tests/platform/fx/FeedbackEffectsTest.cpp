/*
 * Plays timed lists of effects on a small scene and reads back what they change. A test builds a
 * shared list, hands it to the static FeedbackPlayer with a target or none, and runs frames of
 * 1/60 s. A run is identified by its list and target together, so one list can play on two objects
 * at once. Effects borrow values such as colour, scale and the time scale, hence the repeated
 * checks that these return to what they were. The time scale is static, so a test that sets it
 * leaves it at 1.
 */
#include "platform/fx/FeedbackEffects.h"
#include "platform/content/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using Engine::FeedbackEffect;
using Engine::FeedbackEffects;
using Engine::FeedbackKind;
using Engine::FeedbackPlayer;

namespace {

// Fields not set here keep the defaults of FeedbackEffect; tests that depend on a strength set it
// themselves.
FeedbackEffect Effect(FeedbackKind kind, float at, float duration) {
    FeedbackEffect e;
    e.kind = kind;
    e.at = at;
    e.duration = duration;
    return e;
}

// A ship-like target with a sprite, and a camera to shake.
class FeedbackEffectsTest : public Testing::WorldTest {
protected:
    // The ship's scale is 2 so that an effect restoring a plain 1 instead of the ship's own scale
    // is caught.
    void SetUp() override {
        WorldTest::SetUp();
        Testing::BuildScene(R"({"objects": [
            {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 8}]},
            {"name": "Ship", "scale": [2, 2, 1], "components": [{"type": "SpriteRenderer"}]}]})");
        camera = Engine::Camera::Main();
        ship = Engine::World::ActiveScene().Find("Ship");
        sprite = ship->GetComponent<Engine::SpriteRenderer>();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so tests use these
        // pointers unchecked.
        ASSERT_TRUE(camera && ship && sprite);
    }

    // What each kind of effect visibly changes, read back from the scene.
    bool Shows(FeedbackKind kind) const {
        switch (kind) {
        case FeedbackKind::CameraShake:
            // Judged by the zoom, which has to stay above 1 on each frame of the shake; an offset
            // can cross zero while the view is still moving.
            return camera->shakeZoom > 1.0f;
        case FeedbackKind::ScreenFlash:
            // There is no player until a list has been played, so a null instance counts as no
            // flash.
            return FeedbackPlayer::Instance() && FeedbackPlayer::Instance()->ScreenFlashColor().a > 0;
        case FeedbackKind::SpriteFlash:
            return !(sprite->color == Engine::Color::White());
        case FeedbackKind::ScalePunch:
            return ship->transform.localScale.x != 2.0f;
        case FeedbackKind::TimeSlow:
            return Engine::Time::timeScale() < 1.0f;
        default:
            return false;
        }
    }
    // The comparisons are exact: effects must put back the values they found, not ones that come
    // close after scaling up and down. A missing player counts as at rest.
    bool AtRest() const {
        return camera->shakeOffset.x == 0 && camera->shakeOffset.y == 0 && camera->shakeZoom == 1.0f &&
               sprite->color == Engine::Color::White() && ship->transform.localScale.x == 2.0f &&
               ship->transform.localScale.y == 2.0f && Engine::Time::timeScale() == 1.0f &&
               (!FeedbackPlayer::Instance() || FeedbackPlayer::Instance()->ScreenFlashColor().a == 0);
    }

    // These point into the scene, which owns the objects. Once a test destroys the ship, neither
    // ship nor sprite may be used, and so neither Shows nor AtRest.
    Engine::Camera* camera = nullptr;
    Engine::GameObject* ship = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
};

} // namespace

// The starts are staggered and the durations equal, so the effects overlap and an early end of one
// would show while others run. The last ends at 0.3 + 0.4 = 0.7 s, within the 60 frames.
TEST_F(FeedbackEffectsTest, EachEffectStartsAtItsTimeAndEndsAfterItsDuration) {
    struct Case {
        FeedbackKind kind;
        float at;
    } cases[] = {{FeedbackKind::CameraShake, 0.1f},
                 {FeedbackKind::ScreenFlash, 0.2f},
                 {FeedbackKind::SpriteFlash, 0.3f},
                 {FeedbackKind::ScalePunch, 0.15f},
                 {FeedbackKind::TimeSlow, 0.25f}};
    auto list = std::make_shared<FeedbackEffects>();
    for (const Case& c : cases)
        list->effects.push_back(Effect(c.kind, c.at, 0.4f));
    FeedbackPlayer::Play(list, ship);
    for (int frame = 1; frame <= 60; ++frame) {
        Testing::RunFrames(1);
        // Real seconds drive the list, whatever the slow-down does to game time.
        const float elapsed = static_cast<float>(frame) / 60.0f;
        for (const Case& c : cases) {
            // The margin of 0.02 s is just over one frame, and nothing is checked inside it. The
            // shake at 0.1 s must show on frames 8 to 28 (0.133 to 0.467 s) and be gone from frame
            // 32 (0.533 s).
            const bool running = elapsed > c.at + 0.02f && elapsed < c.at + 0.38f;
            const bool over = elapsed > c.at + 0.42f;
            if (running) {
                EXPECT_TRUE(Shows(c.kind)) << "kind " << static_cast<int>(c.kind) << " frame " << frame;
            }
            if (elapsed < c.at - 0.02f || over) {
                EXPECT_FALSE(Shows(c.kind)) << "kind " << static_cast<int>(c.kind) << " frame " << frame;
            }
        }
    }
    EXPECT_TRUE(AtRest());
    // The player itself outlives its lists; only the count of running ones drops to zero.
    EXPECT_EQ(FeedbackPlayer::Instance()->PlayingCount(), 0u);
}

// Stops a list of 2 s effects after 20 frames, a third of a second in, when all but the rumble are
// active.
TEST_F(FeedbackEffectsTest, StoppingMidwayEndsEveryEffectTogetherAndRestoresTheScene) {
    auto list = std::make_shared<FeedbackEffects>();
    for (FeedbackKind kind : {FeedbackKind::CameraShake, FeedbackKind::ScreenFlash, FeedbackKind::SpriteFlash,
                              FeedbackKind::ScalePunch, FeedbackKind::TimeSlow})
        list->effects.push_back(Effect(kind, 0, 2.0f));
    list->effects.push_back(Effect(FeedbackKind::Rumble, 1.0f, 0.2f)); // not reached: never requested
    // The count is static and may include rumbles of other tests, so only its change is
    // meaningful.
    const auto rumbles = FeedbackPlayer::LastRumble().count;
    FeedbackPlayer::Play(list, ship);
    Testing::RunFrames(20);
    EXPECT_TRUE(Shows(FeedbackKind::CameraShake) && Shows(FeedbackKind::ScreenFlash) &&
                Shows(FeedbackKind::SpriteFlash) && Shows(FeedbackKind::ScalePunch) &&
                Shows(FeedbackKind::TimeSlow));
    EXPECT_TRUE(FeedbackPlayer::IsPlaying(list.get(), ship));
    // Without a target, Stop ends the list wherever it plays.
    FeedbackPlayer::Stop(list.get());
    // Checked before another frame runs, so Stop must restore everything itself and not leave it
    // to the next update.
    EXPECT_TRUE(AtRest());
    EXPECT_FALSE(FeedbackPlayer::IsPlaying(list.get()));
    // 80 more frames bring the total to about 1.67 s, well past the rumble's start at 1 s, so a
    // stopped list that still fired would be noticed.
    Testing::RunFrames(80);
    EXPECT_EQ(FeedbackPlayer::LastRumble().count, rumbles);
    EXPECT_TRUE(AtRest());
}

TEST_F(FeedbackEffectsTest, PlayingAgainOnTheSameTargetRestartsInsteadOfStacking) {
    auto list = std::make_shared<FeedbackEffects>();
    list->effects.push_back(Effect(FeedbackKind::ScalePunch, 0, 0.5f));
    FeedbackPlayer::Play(list, ship);
    Testing::RunFrames(10); // mid-punch: the scale is grown
    FeedbackPlayer::Play(list, ship);
    // The same list on the same target replaces the run in progress, so the count stays at one.
    EXPECT_EQ(FeedbackPlayer::Instance()->PlayingCount(), 1u);
    // 40 frames are 0.67 s, enough for the restarted punch of 0.5 s to end.
    Testing::RunFrames(40);
    // Restarted from the ship's own scale, not from the grown one it had when played again.
    EXPECT_TRUE(AtRest());
    // Another target plays its own copy.
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    FeedbackPlayer::Play(list, ship);
    FeedbackPlayer::Play(list, other);
    EXPECT_EQ(FeedbackPlayer::Instance()->PlayingCount(), 2u);
    // Given a target, Stop ends that run alone and the ship's copy goes on.
    FeedbackPlayer::Stop(list.get(), other);
    EXPECT_TRUE(FeedbackPlayer::IsPlaying(list.get(), ship));
    EXPECT_FALSE(FeedbackPlayer::IsPlaying(list.get(), other));
}

TEST_F(FeedbackEffectsTest, MissingListsAndTargetsAreSkipped) {
    FeedbackPlayer::Play(nullptr, ship);
    // A null list is turned away before the player is created.
    EXPECT_EQ(FeedbackPlayer::Instance(), nullptr);
    auto list = std::make_shared<FeedbackEffects>();
    list->effects.push_back(Effect(FeedbackKind::SpriteFlash, 0, 0.3f));
    list->effects.push_back(Effect(FeedbackKind::ScalePunch, 0, 0.3f));
    list->effects.push_back(Effect(FeedbackKind::ScreenFlash, 0, 0.3f));
    // With no target, effects that need one are passed over while the rest of the list plays.
    FeedbackPlayer::Play(list, nullptr);
    Testing::RunFrames(5);
    EXPECT_TRUE(Shows(FeedbackKind::ScreenFlash)); // needs no target
    EXPECT_FALSE(Shows(FeedbackKind::SpriteFlash));
    EXPECT_FALSE(Shows(FeedbackKind::ScalePunch));
    // A target destroyed mid-list leaves the rest running.
    FeedbackPlayer::Play(list, ship);
    Engine::GameObject::Destroy(ship);
    // Half a second outlasts the 0.3 s effects of both runs, so the one whose ship is gone must
    // also finish and be removed.
    Testing::RunFrames(30);
    EXPECT_EQ(FeedbackPlayer::Instance()->PlayingCount(), 0u);
}

// Both effects last 0.5 s. The pause falls after 6 frames, at 0.1 s, while the slow-down holds the
// time scale at 0.25.
TEST_F(FeedbackEffectsTest, APauseStopsTheListAndASlowDownNeverLiftsIt) {
    auto list = std::make_shared<FeedbackEffects>();
    FeedbackEffect slow = Effect(FeedbackKind::TimeSlow, 0, 0.5f);
    slow.timeScale = 0.25f;
    list->effects.push_back(slow);
    list->effects.push_back(Effect(FeedbackKind::ScreenFlash, 0, 0.5f));
    FeedbackPlayer::Play(list, ship);
    // An effect at time 0 acts within Play, before a frame has run.
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.25f);
    Testing::RunFrames(6);
    Engine::Time::SetTimeScale(0); // the pause menu opens
    const float flashAlpha = FeedbackPlayer::Instance()->ScreenFlashColor().a;
    // 120 frames are 2 s, four times the length of the list, so the unchanged flash shows that its
    // clock stood still.
    Testing::RunFrames(120);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(FeedbackPlayer::Instance()->ScreenFlashColor().a, flashAlpha);
    // Playing a slow-down while paused keeps the pause.
    FeedbackPlayer::Play(list, nullptr);
    // The slow-down asks for 0.25, which would set a paused game moving again.
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    Engine::Time::SetTimeScale(1); // resumed
    Testing::RunFrames(40);
    // The second run began while the scale was 0 and must not put that value back when it ends, or
    // the game would stay paused.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(FeedbackPlayer::Instance()->PlayingCount(), 0u);
}

// The rumble is due at 0.1 s: 3 frames reach 0.05 s, and 30 more reach 0.55 s, past its end at
// 0.35 s. A count one higher shows a single request for the whole duration, not one for each
// frame.
TEST_F(FeedbackEffectsTest, SoundAndRumbleFireOnceAtTheirTime) {
    auto list = std::make_shared<FeedbackEffects>();
    FeedbackEffect rumble = Effect(FeedbackKind::Rumble, 0.1f, 0.25f);
    rumble.lowFrequency = 0.3f;
    rumble.highFrequency = 0.8f;
    list->effects.push_back(rumble);
    const auto before = FeedbackPlayer::LastRumble().count;
    FeedbackPlayer::Play(list, ship);
    Testing::RunFrames(3);
    EXPECT_EQ(FeedbackPlayer::LastRumble().count, before);
    Testing::RunFrames(30);
    EXPECT_EQ(FeedbackPlayer::LastRumble().count, before + 1);
    EXPECT_FLOAT_EQ(FeedbackPlayer::LastRumble().lowFrequency, 0.3f);
    EXPECT_FLOAT_EQ(FeedbackPlayer::LastRumble().highFrequency, 0.8f);
    EXPECT_FLOAT_EQ(FeedbackPlayer::LastRumble().seconds, 0.25f);
}

// A slow-down must lie above 0 and not exceed normal speed, so 0 and 1.5 are refused. So are a
// negative start, an unknown kind and a clip path that climbs out of the content root.
TEST_F(FeedbackEffectsTest, ContentListsAreCheckedWhenLoaded) {
    struct Case {
        const char* json;
        bool valid;
    } cases[] = {
        {R"({"type": "FeedbackEffects", "effects": [{"kind": "Sound", "volume": 0.5}, {"kind": "Rumble"}]})",
         true},
        {R"({"type": "FeedbackEffects", "effects": [{"kind": "TimeSlow", "timeScale": 0}]})", false},
        {R"({"type": "FeedbackEffects", "effects": [{"kind": "TimeSlow", "timeScale": 1.5}]})", false},
        {R"({"type": "FeedbackEffects", "effects": [{"kind": "CameraShake", "at": -1}]})", false},
        {R"({"type": "FeedbackEffects", "effects": [{"kind": "Wobble"}]})", false},
        {R"({"type": "FeedbackEffects", "effects": [{"kind": "Sound", "clip": "../../etc/passwd"}]})", false},
    };
    for (const Case& c : cases) {
        bool loaded = false;
        try {
            // Refusal may come as a null result or as an exception; both count as not loaded.
            loaded = Engine::Content::MakeData(nlohmann::json::parse(c.json), "test.json") != nullptr;
        } catch (const std::exception&) {
            loaded = false;
        }
        EXPECT_EQ(loaded, c.valid) << c.json;
    }
    std::string many = R"({"type": "FeedbackEffects", "effects": [)";
    // The entries hold nothing but a known kind, so it is their number, 17, that has to be
    // refused.
    for (int i = 0; i < 17; ++i)
        many += std::string(i ? "," : "") + R"({"kind": "ScreenFlash"})";
    many += "]}";
    EXPECT_ANY_THROW(Engine::Content::MakeData(nlohmann::json::parse(many), "test.json"));
}

class FeedbackInterfaceTest : public Testing::WorldTest {};

// On an interface element the punch works through the rectangle's offsets and the flash through
// the image's colour.
TEST_F(FeedbackInterfaceTest, InterfaceElementsPunchTheirRectangleAndFlashTheirImage) {
    Testing::BuildScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Button", "components": [{"type": "UIRect", "size": [200, 80]},
            {"type": "Image", "color": "#336699ff"}]}]}]})");
    Engine::GameObject* button = Engine::World::ActiveScene().Find("Canvas/Button");
    auto* rect = button->GetComponent<Engine::UIRect>();
    auto* image = button->GetComponent<Engine::Image>();
    const Engine::Vector2 min = rect->offsetMin, max = rect->offsetMax;
    const Engine::Color own = image->color;
    auto list = std::make_shared<FeedbackEffects>();
    FeedbackEffect punch = Effect(FeedbackKind::ScalePunch, 0, 0.4f);
    punch.amount = 0.5f;
    list->effects.push_back(punch);
    list->effects.push_back(Effect(FeedbackKind::SpriteFlash, 0, 0.4f));
    FeedbackPlayer::Play(list, button);
    Testing::RunFrames(12); // half way: the punch is at its widest
    // At the midpoint, an amount of 0.5 gives 200 * 1.5 = 300 wide and 80 * 1.5 = 120 high. The
    // tolerance allows for a frame that lands slightly off the peak.
    EXPECT_NEAR(rect->sizeDelta().x, 300, 2);
    EXPECT_NEAR(rect->sizeDelta().y, 120, 1);
    // It grows about its centre.
    EXPECT_NEAR((rect->offsetMin.x + rect->offsetMax.x) * 0.5f, (min.x + max.x) * 0.5f, 1e-3f);
    EXPECT_FALSE(image->color == own);
    Testing::RunFrames(20);
    // 32 frames are 0.53 s, past the end at 0.4 s, and the offsets and colour must be exactly
    // those read at the start.
    EXPECT_EQ(rect->offsetMin, min);
    EXPECT_EQ(rect->offsetMax, max);
    EXPECT_EQ(image->color, own);
    // The pause button's punch plays out while the game it paused stands still.
    Engine::Time::SetTimeScale(0);
    // This list starts with the time scale already at 0, whereas the one in the pause test was
    // running when the scale dropped. It must finish its 0.4 s within the 30 frames.
    FeedbackPlayer::Play(list, button);
    Testing::RunFrames(30);
    EXPECT_EQ(rect->offsetMin, min);
    EXPECT_FALSE(FeedbackPlayer::IsPlaying(list.get()));
    Engine::Time::SetTimeScale(1);
}

TEST_F(FeedbackEffectsTest, ASlowDownGivesBackTheTimeScaleItFound) {
    Engine::Time::SetTimeScale(0.8f); // a designer's slower game
    auto list = std::make_shared<FeedbackEffects>();
    FeedbackEffect slow = Effect(FeedbackKind::TimeSlow, 0, 0.3f);
    slow.timeScale = 0.5f;
    list->effects.push_back(slow);
    // Runs from 0.1 to 0.2 s, wholly inside the first slow-down, which lasts 0.3 s.
    FeedbackEffect deeper = Effect(FeedbackKind::TimeSlow, 0.1f, 0.1f);
    deeper.timeScale = 0.2f;
    list->effects.push_back(deeper);
    FeedbackPlayer::Play(list, nullptr);
    // The effect's value replaces the scale it found; multiplied with 0.8 it would be 0.4.
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    Testing::RunFrames(9);
    // At 0.15 s both are running and the lower value wins. They are not combined, which would give
    // 0.1.
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.2f); // the deeper one holds while it runs
    Testing::RunFrames(30);
    // The scale returns to the 0.8 found before either began, not to 1 and not to the 0.5 that the
    // deeper one met.
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.8f);
    Engine::Time::SetTimeScale(1);
}

// A view that only shifted would uncover space beyond its resting edge, so the shake also zooms
// in, and the offset has to fit the room this leaves. Two equal shakes make it harder, since their
// offsets add up.
TEST_F(FeedbackEffectsTest, AShakenViewNeverShowsPastTheViewAtRest) {
    const Engine::Rect rest = camera->VisibleWorldRect();
    auto list = std::make_shared<FeedbackEffects>();
    FeedbackEffect shake = Effect(FeedbackKind::CameraShake, 0, 0.5f);
    shake.amplitude = 0.3f;
    shake.direction = {1, 0.5f};
    list->effects.push_back(shake);
    list->effects.push_back(shake); // two at once add up
    FeedbackPlayer::Play(list, ship);
    float widest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Testing::RunFrames(1);
        const Engine::Rect view = camera->VisibleWorldRect();
        // The 1e-4 slack covers float rounding only.
        EXPECT_GE(view.xMin(), rest.xMin() - 1e-4f) << frame;
        EXPECT_LE(view.xMax(), rest.xMax() + 1e-4f) << frame;
        EXPECT_GE(view.yMin(), rest.yMin() - 1e-4f) << frame;
        EXPECT_LE(view.yMax(), rest.yMax() + 1e-4f) << frame;
        widest = std::max(widest, std::abs(camera->shakeOffset.x));
    }
    // Guards against passing because nothing moved: a still camera would satisfy the four bounds
    // as well.
    EXPECT_GT(widest, 0.2f); // it did shake
    // By now 0.67 s have passed against a shake of 0.5 s, so the zoom must be gone too.
    EXPECT_EQ(camera->VisibleWorldRect().width, rest.width);
}
