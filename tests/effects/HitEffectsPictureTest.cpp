// A frame of combat drawn offscreen with the software renderer from the shipped effects: a particle weapon
// firing at a drone shows a muzzle flash at the weapon, an impact where its particles meet the drone, and
// the drone tinted by its hit flash. Each is checked in the picture against the same frame without it.
#include "agents/Enemy.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TrailRenderer.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "pools/FXPool.h"
#include "support/TestWorld.h"
#include "weapons/WeaponParticle.h"

#include <algorithm>

namespace Orvane {
namespace {

// An orthographic size of 5 is half the view's height, so 480 pixels cover 10 world units, or 48
// pixels a unit, and the width covers 270 / 48 = 5.625 units.
constexpr int Width = 270, Height = 480;
constexpr float OrthoSize = 5;

struct Area {
    float x, y, radius; // world units
};

// Sets up the gun straight below the drone and offers the means to draw the scene and measure it.
// Draw turns the present state of the world into pixels without advancing time, so two pictures
// differ by the frames run between them.
class HitEffectsPicture : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        renderer = Engine::Render::SdlRenderer::CreateOffscreen(Width, Height);
        // A fatal failure here keeps the test body from running, but TearDown still runs, and
        // resetting an empty renderer does no harm.
        ASSERT_NE(renderer, nullptr);
        Testing::BuildScene(R"({ "objects": [
          { "name": "FX Pool", "components": [ { "type": "FXPool", "poolLimit": 4 } ] },
          { "name": "Gun", "position": [0, -3, 0], "components": [
            { "type": "ParticleSystem", "startColor": "#9ff8ff" },
            { "type": "ParticleSystemRenderer", "sprite": "sprites/fx/streak.json", "trailColor": "#60f0ffa0" },
            { "type": "WeaponParticlePlayer", "Stages": [ { "Rate": 9, "Damage": 0.1, "Size": 0.4, "Speed": 20,
              "Distance": 12, "IsFollowingRotation": true, "TrailMaterial": "sprites/fx/glow.json",
              "TrailTime": 0.06, "TrailWidth": 0.14 } ] },
            { "type": "WeaponFireFX", "fxGo": { "template": "fx/MuzzleFlash" }, "isFXConstrainedToWeapon": true },
            { "type": "ParticleHitFX", "fxGo": { "template": "fx/BeamImpact" }, "isUsingHitAngleRotation": true,
              "angleOffest": -90 } ] },
          { "name": "Drone", "layer": 27, "position": [0, 1.5, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/enemy_drone.json", "sortingOrder": 5 },
            { "type": "CircleCollider2D", "radius": 0.45 },
            { "type": "Enemy", "health": 1000 },
            { "type": "FlashFXEnemy", "flashEffects": [ { "color": "#ff5a5aff", "flashTime": 0.3,
              "enemyEvent": "TakeHit" } ] } ] } ] })");
        // The pool needs this start-up frame before it is asked to make copies. Both templates are
        // pooled by hand because the weapon's effects have no enemy spawner to fill the pool from.
        Testing::RunFrames(1);
        FXPool* pool = FXPool::Instance();
        for (const char* fx : {"fx/MuzzleFlash", "fx/BeamImpact"})
            pool->PoolFX(Engine::PrefabRef(Engine::Content::LoadTemplate(fx)));
        gun = Engine::World::FindObjectOfType<WeaponParticle>();
        drone = Engine::World::FindObjectOfType<Enemy>();
        ASSERT_TRUE(gun && drone);
    }
    // Undoes SetUp in reverse: the renderer goes before the base fixture takes down the rest.
    void TearDown() override {
        renderer.reset();
        WorldTest::TearDown();
    }
    // Fills its argument instead of returning a picture, because ASSERT_TRUE can be used only in a
    // function returning void. A failed read ends Draw but not the calling test.
    void Draw(Engine::Render::PixelBuffer& out) {
        Engine::Render::DrawList list;
        list.SetCamera(Engine::Render::CameraGeometry(OrthoSize, {0, 0}, Width, Height));
        list.SetBackground({0.02f, 0.03f, 0.06f, 1});
        Engine::SpriteRenderer::DrawAll(list);
        Engine::TrailRenderer::DrawAll(list);
        Engine::ParticleSystem::DrawAll(list);
        renderer->Render(list);
        ASSERT_TRUE(renderer->ReadPixels(out));
    }
    // Mean red, green and blue over a disc of the picture.
    static void Mean(const Engine::Render::PixelBuffer& p, Area a, float rgb[3]) {
        const float ppu = Height / (2 * OrthoSize);
        // World y points up while picture rows count down, hence the minus. The hull disc at (0,
        // 1.75) with radius 0.2 becomes centre column 135, row 240 - 84 = 156, and a radius of 9
        // pixels, 9.6 cut down.
        const int cx = int(Width / 2 + a.x * ppu), cy = int(Height / 2 - a.y * ppu), r = int(a.radius * ppu);
        double sum[3] = {0, 0, 0};
        int n = 0;
        // The ranges are clamped to the picture, so a disc over the edge is averaged over its
        // visible part. One wholly outside has no pixels and gives 0 instead of a division by
        // zero.
        for (int y = std::max(0, cy - r); y <= std::min(Height - 1, cy + r); ++y)
            for (int x = std::max(0, cx - r); x <= std::min(Width - 1, cx + r); ++x) {
                // Drops the corners of the square that encloses the disc.
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
                const auto px = p.At(x, y);
                sum[0] += px.r;
                sum[1] += px.g;
                sum[2] += px.b;
                ++n;
            }
        for (int i = 0; i < 3; ++i)
            rgb[i] = n ? float(sum[i] / n) : 0;
    }
    // Adds the three channel means, so the margins of 150 and 100 used below are for the sum, not
    // for a single channel.
    static float Brightness(const Engine::Render::PixelBuffer& p, Area a) {
        float c[3];
        Mean(p, a, c);
        return c[0] + c[1] + c[2];
    }
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    WeaponParticle* gun = nullptr;
    Enemy* drone = nullptr;
};

// Takes one picture before any shot and one when all three effects should show, then compares the
// same discs in both. The impact sits at the drone's lower edge, 1.5 - 0.45 = 1.05, and the hull
// disc is placed above the drone's centre so that the two measured discs do not overlap.
TEST_F(HitEffectsPicture, AFrameShowsTheMuzzleFlashTheImpactAndTheHitFlash) {
    const Area hull{0, 1.75f, 0.2f};
    Engine::Render::PixelBuffer before, after;
    Draw(before);

    int hits = 0, shots = 0;
    // The counters are locals captured by reference, so neither event may be raised after the test
    // body ends.
    drone->OnTakeHit.Subscribe(CoreDelegate::Function([&hits](const EventArgs*) { ++hits; }));
    gun->OnFire.Subscribe(CoreDelegate::Function([&shots](const EventArgs*) { ++shots; }));
    // Asks for a shot on every frame and leaves it to the weapon when to fire. The limit of 40
    // frames makes a miss a failure instead of an endless loop.
    for (int frame = 0; frame < 40 && hits == 0; ++frame) {
        gun->FireWhenPossible({0, 1});
        Testing::RunFrames(1);
    }
    ASSERT_GT(hits, 0) << "the particles never reached the drone";
    // The frame of the next shot, so a fresh flash stands at the weapon while the impact still shows.
    const int fired = shots;
    for (int frame = 0; frame < 10 && shots == fired; ++frame) {
        gun->FireWhenPossible({0, 1});
        Testing::RunFrames(1);
    }
    ASSERT_GT(shots, fired);
    // Drawn before any further frame runs, since the flash, the impact and the tint all fade with
    // time.
    Draw(after);
    // Kept for a look: the test's temporary folder.
    renderer->SaveScreenshot(::testing::TempDir() + "hit_effects.png");

    // A lambda that returns a value cannot use a fatal assertion. With no live copy it records a
    // failure and returns the origin, so the checks that follow still run.
    auto liveAt = [](const char* name) {
        for (const auto& child : FXPool::Instance()->PoolHierarchy()->Children())
            if (child->Name() == name && child->activeSelf()) return child->transform.position();
        ADD_FAILURE() << "no live " << name;
        return Engine::Vector3{};
    };
    const Engine::Vector3 m = liveAt("MuzzleFlash"), i = liveAt("BeamImpact");
    EXPECT_NEAR(m.y, -3, 0.01f) << "at the weapon";
    EXPECT_NEAR(i.y, 1.05f, 0.1f) << "at the drone's edge";
    // The discs are centred where the live copies really are, so the brightness checks do not
    // depend on the exact point of impact.
    const Area muzzle{m.x, m.y, 0.12f}, impact{i.x, i.y, 0.12f};
    EXPECT_GT(Brightness(after, muzzle), Brightness(before, muzzle) + 150) << "muzzle flash";
    EXPECT_GT(Brightness(after, impact), Brightness(before, impact) + 100) << "impact";
    float was[3], now[3];
    Mean(before, hull, was);
    Mean(after, hull, now);
    // The tint's green starts at 0x5a / 255, about 0.35, and fades back to 1 over 0.3 s. The
    // margin of 15 percent therefore needs a recent hit, not one just taken.
    EXPECT_LT(now[1], was[1] * 0.85f) << "the hit flash takes green out of the hull";
    // Lower green alone would also fit a hull that had merely become darker. The lead of red over
    // green has to grow as well, for example from 5 to more than 15.
    EXPECT_GT(now[0] - now[1], was[0] - was[1] + 10) << "and leaves it redder";
}

} // namespace
} // namespace Orvane
