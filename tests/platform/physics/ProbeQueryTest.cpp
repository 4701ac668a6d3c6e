#include "platform/physics/ProbeQuery.h"

#include "support/HeapAllocations.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

constexpr int Enemies = 27, Field = 21, PlayerMunition = 26;

BodyId Add(CollisionWorld& world, ShapeDef shape, Vector2 position, float rotation, int layer, bool enabled) {
    BodyDef def;
    def.shape = shape;
    def.position = position;
    def.rotation = rotation;
    def.layer = layer;
    def.enabled = enabled;
    return world.CreateBody(def);
}

ShapeDef Circle(float radius) {
    ShapeDef s;
    s.radius = radius;
    return s;
}

ShapeDef Box(float width, float height) {
    ShapeDef s;
    s.type = ShapeType::Box;
    s.size = {width, height};
    return s;
}

// Room made ahead for every body on the probed layers, asleep (disabled) or not, holds them however they
// stand once they are all in play: on cell corners, turned, or too large for the grid.
TEST(ProbeQueryTest, ReservedForTheLayersItBuildsWithEveryBodyInPlayWithoutAllocating) {
    CollisionWorld world;
    std::vector<BodyId> asleep;
    for (int i = 0; i < 40; ++i) {
        const Vector2 at{float(i % 8) * 3.1f, float(i / 8) * 2.7f};
        if (i % 3 == 0)
            asleep.push_back(Add(world, Box(2.5f, 0.6f), at, 0, Enemies, false));
        else
            Add(world, Circle(0.3f + float(i % 4) * 0.4f), at, 0, Enemies, true);
    }
    asleep.push_back(Add(world, Box(40, 30), {}, 0, Field, false)); // beyond the grid: tested directly
    for (int i = 0; i < 200; ++i)
        Add(world, Circle(0.1f), {float(i) * 0.2f, -5}, 0, PlayerMunition, true); // not probed

    const std::uint32_t mask = LayerBit(Enemies) | LayerBit(Field);
    Physics::ProbeQuery probes;
    probes.Reserve(world, mask);
    // Everything wakes, the boxes turned to cover the most cells, on cell corners.
    for (BodyId id : asleep) {
        world.SetEnabled(id, true);
        world.Teleport(id, {world.CellSize() * 3, world.CellSize() * 2}, 45);
    }
    const long before = Testing::HeapAllocations();
    probes.Build(world, mask);
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    EXPECT_EQ(probes.BodyCount(), 41u);

    // And it still answers: a probe from far left along the munitions' row meets nothing probed, one
    // through the middle meets the first enemy in its way.
    Physics::ProbeHit hit;
    EXPECT_FALSE(probes.FirstHit({-100, -5}, {-60, -5}, 0.1f, hit));
    ASSERT_TRUE(probes.FirstHit({-100, 0}, {100, 0}, 0.05f, hit));
    EXPECT_EQ(hit.layer, Field);
}

// Bodies still to come (held back in a pool, so without a body) are counted by their shapes as their bodies
// will have them: once all are in play, turned and scaled, the reservation asked again (as a later start-up
// pass asks it) and the build both find room enough.
TEST(ProbeQueryTest, BodiesStillToComeCountedByTheirShapesFindRoomOnceInPlay) {
    CollisionWorld world;
    for (int i = 0; i < 10; ++i)
        Add(world, Circle(0.3f), {float(i), 0}, 0, Enemies, true);
    std::vector<ShapeDef> toCome;
    for (int i = 0; i < 60; ++i)
        toCome.push_back(i % 2 ? Box(3.5f, 1.2f) : Circle(1.4f));
    const Vector2 scale{1.5f, 1.5f};
    std::size_t cells = 0;
    for (const ShapeDef& shape : toCome)
        cells += world.CellsCovered(shape, scale);
    const std::uint32_t mask = LayerBit(Enemies);
    Physics::ProbeQuery probes;
    probes.Reserve(world, mask, 10 + toCome.size(), cells);

    for (std::size_t i = 0; i < toCome.size(); ++i) {
        BodyDef def;
        def.shape = toCome[i];
        def.scale = scale;
        def.position = {world.CellSize() * float(i % 8), world.CellSize() * float(i / 8)}; // on cell corners
        def.rotation = 45;
        def.layer = Enemies;
        world.CreateBody(def);
    }
    const long before = Testing::HeapAllocations();
    probes.Reserve(world, mask, 10 + toCome.size(), 0);
    probes.Build(world, mask);
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    EXPECT_EQ(probes.BodyCount(), 70u);
}

} // namespace
