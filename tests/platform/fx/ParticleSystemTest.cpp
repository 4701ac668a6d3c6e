/*
 * Checks particles from birth to drawing: how lifetime curves are read, and how particles move,
 * age, leave trails, hit colliders and become sprites. The curve tests stand alone; the rest share
 * a fixture with one emitter whose automatic emission is off, so a test knows which particles
 * exist. Tests set the system's fields, emit by hand, advance in steps of 1/60 s and read
 * particles back by index. A few also run whole frames, where colliders must be placed or an
 * object spends time disabled.
 */
#include "platform/fx/ParticleSystem.h"

#include "platform/content/Assets.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/DrawList.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float Step = 1.0f / 60.0f;

class ParticleSystemTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The layer matrix sits in the shared physics world, so each test starts from the default
        // one.
        Physics2D::World().Layers() = LayerMatrix{};
        emitter = GameObject::Create("Emitter");
        ps = emitter->AddComponent<ParticleSystem>();
        // Left on, rate and burst would add particles that the counts and indices in the tests do
        // not expect.
        ps->emissionEnabled = false;
    }
    // Places a trigger circle for particles to hit. The radius is written after the component was
    // added, so RefreshShape comes last to bring the shape up to date.
    GameObject* Target(const char* name, Vector2 at, float radius, int layer) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->transform.localPosition = {at.x, at.y, 0};
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = true;
        c->RefreshShape();
        return o;
    }
    // Runs whole steps until the time is covered, so 0 runs none and 0.2 s runs 12. The margin
    // absorbs rounding in the summed t, which could otherwise add a step.
    void Simulate(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += Step)
            ps->Simulate(Step);
    }
    GameObject* emitter = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST(LifetimeCurveTest, KeysAreInterpolatedAndFlatOutsideTheirRange) {
    // With keys (0,0), (0.5,2), (1,0), time 0.75 lies halfway between the last two and gives 1.
    // Two keys at the same time 0.2 must give the first one's 5, with no division by their zero
    // distance.
    struct Case {
        LifetimeCurve curve;
        float t, expected;
    } cases[] = {
        {LifetimeCurve{{0, 1}, {1, 0}}, 0.25f, 0.75f}, {LifetimeCurve{{0, 1}, {1, 0}}, -1, 1},
        {LifetimeCurve{{0, 1}, {1, 0}}, 2, 0},         {LifetimeCurve{{0, 0}, {0.5f, 2}, {1, 0}}, 0.75f, 1},
        {LifetimeCurve::Constant(3), 0.9f, 3},         {LifetimeCurve{{0.2f, 5}, {0.2f, 7}}, 0.2f, 5},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.curve.Evaluate(c.t), c.expected) << "t=" << c.t;
    EXPECT_FLOAT_EQ(LifetimeCurve{}.Evaluate(0.5f, 4), 4) << "an empty curve reads as its fallback";
}

TEST(LifetimeCurveTest, GradientBlendsEveryChannel) {
    LifetimeGradient g{{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    const Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(LifetimeGradient{}.Evaluate(0.3f), Color::White());
}

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeEnds) {
    // An emit lifetime of 0 means the system's own applies. In the third case the emit value of 2
    // s overrides the system's 1 s, so the particle still lives at 1.5 s.
    struct Case {
        float systemLifetime, emitLifetime, after;
        int alive;
    } cases[] = {
        {1.0f, 0, 0.5f, 1},     {1.0f, 0, 1.05f, 0}, {1.0f, 2.0f, 1.5f, 1},
        {1.0f, 2.0f, 2.05f, 0}, {0.1f, 0, 0.2f, 0},
    };
    for (const Case& c : cases) {
        ps->Clear();
        ps->startLifetime = c.systemLifetime;
        EmitParams p;
        p.lifetime = c.emitLifetime;
        ps->Emit(p);
        Simulate(c.after);
        EXPECT_EQ(ps->Count(), c.alive) << c.systemLifetime << " " << c.emitLifetime << " " << c.after;
    }
}

TEST_F(ParticleSystemTest, MotionSizeColourAndSpinFollowTheirCurves) {
    // With a life of 2 s, one simulated second is half of it: size 0.4 * 0.5 = 0.2, green and
    // alpha 0.5, distance 3 * 1 and a turn of 90 degrees.
    ps->startLifetime = 2;
    ps->sizeOverLifetime = LifetimeCurve{{0, 1}, {1, 0}};
    ps->colorOverLifetime = LifetimeGradient{{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
    ps->rotationSpeed = 90;
    ps->Emit({0, 0}, {0, 1}, 3, 0.4f);
    Simulate(1.0f);
    ASSERT_EQ(ps->Count(), 1);
    EXPECT_NEAR(ps->Position(0).y, 3.0f, 1e-3f);
    EXPECT_NEAR(ps->Size(0), 0.2f, 1e-3f);
    EXPECT_NEAR(ps->ColorOf(0).g, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->ColorOf(0).a, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->Rotation(0), 90.0f, 0.1f);
    // A spin that dies away over the life turns less.
    ps->Clear();
    ps->rotationOverLifetime = LifetimeCurve{{0, 1}, {1, 0}};
    ps->Emit({0, 0}, {0, 1}, 3, 0.4f);
    Simulate(1.0f);
    EXPECT_NEAR(ps->Rotation(0), 90.0f * 0.75f, 1.0f) << "the mean of 1 and 0.5 over the first half";
}

TEST_F(ParticleSystemTest, SidewaysCurveMovesAlongTheSystemsOwnXAxis) {
    struct Case {
        // The system's x axis turns with the object: at 90 degrees it points along world +y, so
        // the sideways 1 adds to the flight's 2 and gives (0, 3). The direction passed to Emit
        // does not turn.
        float systemRotation;
        Vector2 expected; // after 1 s of a particle flying along +y at 2 with a sideways speed of 1
    } cases[] = {{0, {1, 2}}, {90, {0, 3}}, {180, {-1, 2}}};
    for (const Case& c : cases) {
        ps->Clear();
        emitter->transform.localRotation = c.systemRotation;
        ps->startLifetime = 5;
        ps->velocityOverLifetimeX = LifetimeCurve::Constant(0.5f);
        ps->velocityOverLifetimeXScale = 2;
        ps->Emit({0, 0}, {0, 1}, 2, 0.1f);
        Simulate(1.0f);
        ASSERT_EQ(ps->Count(), 1);
        EXPECT_NEAR(ps->Position(0).x, c.expected.x, 1e-3f) << c.systemRotation;
        EXPECT_NEAR(ps->Position(0).y, c.expected.y, 1e-3f) << c.systemRotation;
    }
}

TEST_F(ParticleSystemTest, TrailsKeepTheLastPositionsWithinTheirTime) {
    // A new particle already has one trail point. More are added as time passes, and the count
    // stops at TrailPoints however long the particle flies.
    struct Case {
        float trailTime, after;
        int points;
    } cases[] = {{0.7f, 0, 1}, {0.7f, 0.2f, 3}, {0.7f, 2.0f, ParticleSystem::TrailPoints}};
    for (const Case& c : cases) {
        ps->Clear();
        ps->startLifetime = 10;
        ps->trailsEnabled = true;
        ps->trailTime = c.trailTime;
        ps->Emit({0, 0}, {1, 0}, 6, 0.1f);
        Simulate(c.after);
        ASSERT_EQ(ps->Count(), 1);
        EXPECT_EQ(ps->TrailCount(0), c.points) << c.after;
        // Points are in order: the newest nearest the particle, none ahead of it, the oldest within the time.
        const float x = ps->Position(0).x;
        float previous = x;
        for (int k = 0; k < ps->TrailCount(0); ++k) {
            const float px = ps->TrailPoint(0, k).x;
            EXPECT_LE(px, previous + 1e-4f);
            previous = px;
        }
        // After the loop this is the oldest point. At speed 6 it may lag 6 * 0.7 = 4.2 units, and
        // 0.2 more allows for two steps of 0.1.
        EXPECT_GE(previous, x - 6 * c.trailTime - 0.2f);
    }
}

TEST_F(ParticleSystemTest, RateAndBurstEmitFromTheShape) {
    ps->emissionEnabled = true;
    ps->startLifetime = 10;
    ps->rateOverTime = 30;
    ps->burstCount = 5;
    emitter->transform.localPosition = {2, 3, 0};
    emitter->SetActive(false);
    emitter->SetActive(true); // a burst on every enable, at the first step, where the object is then
    EXPECT_EQ(ps->Count(), 0);
    emitter->transform.localPosition = {-2, 3, 0};
    emitter->transform.localScale = {2, 2, 1};
    ps->Simulate(Step);
    ASSERT_GE(ps->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(ps->Position(i).x, -2, 0.2f);
        EXPECT_NEAR(ps->Velocity(i).Magnitude(), 2 * ps->startSpeed, 1e-3f) << "scaled with the object";
        EXPECT_NEAR(ps->Size(i), 2 * ps->startSize, 1e-4f);
    }
    Simulate(1.0f);
    // 5 from the burst plus 30 in one second; with a lifetime of 10 s none has died. The tolerance
    // of 1 takes up the fraction left from the first step.
    EXPECT_NEAR(ps->Count(), 35, 1);
    emitter->transform.localPosition = {2, 3, 0};
    emitter->transform.localScale = {1, 1, 1};
    ps->Clear();
    ps->rateOverTime = 0;
    ps->shapeArc = 0; // straight along the object's up
    ps->EmitFromShape(1);
    Simulate(0.5f);
    EXPECT_NEAR(ps->Position(0).x, 2, 1e-3f);
    EXPECT_NEAR(ps->Position(0).y, 3 + 0.5f * ps->startSpeed, 1e-2f);
}

TEST_F(ParticleSystemTest, CapacityIsNeverExceeded) {
    ps->maxParticles = 4;
    ps->startLifetime = 5;
    for (int i = 0; i < 10; ++i)
        ps->Emit({0, 0}, {1, 0}, 1, 0.1f);
    EXPECT_EQ(ps->Count(), 4);
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldWhenTheirObjectMovesOrIsDisabled) {
    ps->startLifetime = 5;
    ps->Emit({0, 0}, {0, 1}, 1, 0.1f);
    emitter->transform.localPosition = {10, -4, 0};
    emitter->transform.localRotation = 45;
    Simulate(1.0f);
    EXPECT_NEAR(ps->Position(0).x, 0, 1e-4f);
    EXPECT_NEAR(ps->Position(0).y, 1, 1e-3f);
    // Emission is off, so enabling the object again adds no burst and the count must stay 1.
    emitter->SetActive(false);
    Testing::RunFrames(3);
    emitter->SetActive(true);
    ASSERT_EQ(ps->Count(), 1) << "a disabled system keeps its particles";
    EXPECT_NEAR(ps->Position(0).y, 1, 1e-3f) << "and they wait for it";
}

TEST_F(ParticleSystemTest, FollowingParticlesRideWithTheirObject) {
    ps->followObject = true;
    ps->startLifetime = 5;
    ps->Emit({0, 0}, {0, 1}, 1, 0.1f);
    ps->Simulate(Step); // notes where the object stands
    emitter->transform.localPosition = {0, -3, 0};
    // The object moved by -3 since the last step. That move is added to the particle on top of its
    // own flight of two steps: -3 + 2/60.
    ps->Simulate(Step);
    EXPECT_NEAR(ps->Position(0).y, -3 + 2 * Step, 1e-4f);
    EXPECT_NEAR(ps->TrailPoint(0, 0).y, -3, 1e-4f) << "the trail moves with them";
    // Disabled and enabled elsewhere (a pooled effect placed anew): no jump from the old place.
    emitter->SetActive(false);
    emitter->transform.localPosition = {5, 5, 0};
    emitter->SetActive(true);
    // Enabling must forget the noted place. Otherwise the move from (0, -3) to (5, 5) would push
    // the particle to x = 5.
    ps->Simulate(Step);
    EXPECT_NEAR(ps->Position(0).x, 0, 1e-4f);
}

TEST_F(ParticleSystemTest, AParticleDiesAtItsFirstHitAndNamesWhatItHit) {
    GameObject* nearTarget = Target("Near", {0, 3}, 0.5f, 27);
    Target("Far", {0, 6}, 0.5f, 27);
    GameObject* other = Target("OtherLayer", {0, 1.5f}, 0.5f, 12);
    (void)other;
    Testing::RunFrames(1); // bodies take their places
    ps->collisionEnabled = true;
    ps->collisionMask = LayerBit(27);
    ps->startLifetime = 5;
    std::vector<std::string> hitNames;
    std::vector<std::size_t> groupSizes;
    ps->onCollision = [&](GameObject& hit, std::span<const ParticleCollision> hits) {
        hitNames.push_back(hit.Name());
        groupSizes.push_back(hits.size());
    };
    // After two steps the particles are at y = 2, and the near circle's lower edge is at 3 - 0.5 =
    // 2.5, so the hit falls in the third step. The ignored circle covers y 1 to 2 on the way.
    ps->Emit({0, 0}, {0, 1}, 60, 0.2f); // a fast one: 1 unit per step, passes the layer it ignores
    ps->Emit({0.1f, 0}, {0, 1}, 60, 0.2f);
    ps->Emit({3, 0}, {0, 1}, 60, 0.2f); // misses everything
    ps->Simulate(Step);
    ps->Simulate(Step);
    EXPECT_TRUE(hitNames.empty());
    ps->Simulate(Step);
    ASSERT_EQ(hitNames, std::vector<std::string>{"Near"}) << "one report per object per step";
    // The two particles near x = 0 strike in the same step and arrive as one group. Both die,
    // which leaves the one at x = 3.
    EXPECT_EQ(groupSizes, std::vector<std::size_t>{2});
    EXPECT_EQ(ps->Count(), 1);
    const ParticleCollision& c = ps->LastCollisions().front();
    EXPECT_EQ(c.collider, nearTarget->GetComponent<CircleCollider2D>());
    EXPECT_NEAR(c.normal.y, -1, 0.05f);
    EXPECT_NEAR(c.intersection.y, 2.5f, 0.05f);
    Simulate(1.0f);
    EXPECT_EQ(hitNames.size(), 1u) << "the far target was never reached";
}

TEST_F(ParticleSystemTest, ParticlesMeetTurnedBoxes) {
    GameObject* o = GameObject::Create("Wall");
    o->SetLayer(22);
    o->transform.localPosition = {0, 4, 0};
    o->transform.localRotation = 90;
    auto* box = o->AddComponent<BoxCollider2D>();
    // Turned by 90 degrees, the box covers x from -5 to 5 at about y = 4. If the turn were
    // ignored, only the particle at x = 0 would hit.
    box->size = {0.5f, 10};
    box->isTrigger = true;
    box->RefreshShape();
    Testing::RunFrames(1);
    ps->collisionEnabled = true;
    ps->collisionMask = LayerBit(22);
    ps->startLifetime = 5;
    int hits = 0;
    ps->onCollision = [&](GameObject&, std::span<const ParticleCollision> h) { hits += int(h.size()); };
    for (float x : {-4.0f, 0.0f, 4.0f})
        ps->Emit({x, 0}, {0, 1}, 10, 0.1f);
    ps->Emit({6, 0}, {0, 1}, 10, 0.1f); // beyond the wall's end
    Simulate(1.0f);
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(ps->Count(), 1);
}

TEST_F(ParticleSystemTest, DrawingAddsOneSpritePerParticleAndSegmentsForTrails) {
    Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    auto* r = emitter->AddComponent<ParticleSystemRenderer>();
    r->sprite = "sprites/fx/spark.json";
    r->additive = true;
    ps->startLifetime = 5;
    ps->Emit({0, 0}, {1, 0}, 1, 0.5f);
    ps->Emit({0, 1}, {1, 0}, 1, 0.5f);
    Render::DrawList list;
    ParticleSystem::DrawAll(list);
    ASSERT_EQ(list.Sprites().size(), 2u);
    for (const Render::SpriteDraw& d : list.Sprites())
        EXPECT_TRUE(d.additive);
    ps->trailsEnabled = true;
    ps->trailTime = 0.35f;
    Simulate(0.5f);
    // The list keeps what was drawn before, so without this the old sprites would be counted
    // again.
    list.Clear();
    ParticleSystem::DrawAll(list);
    EXPECT_GT(list.Sprites().size(), 2u);
    // The particles still have most of their 5 s to live, but without an enabled renderer nothing
    // is drawn.
    r->SetEnabled(false);
    list.Clear();
    ParticleSystem::DrawAll(list);
    EXPECT_TRUE(list.Sprites().empty());
}

} // namespace
