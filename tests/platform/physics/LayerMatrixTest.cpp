/*
 * Checks the table that decides which layers see each other, first through direct calls and then
 * through the settings file that fills it. Single pairs are set and read in both orders, and
 * out-of-range layers must change nothing. The game's own physics.json is loaded and compared with
 * lists of pairs that must or must not meet. Broken texts are then loaded one by one, each
 * expected to give an exact message and leave the matrix as it was.
 */
#include "platform/physics/LayerMatrix.h"
#include <gtest/gtest.h>
#include <string>

using namespace Engine;

namespace {

TEST(LayerMatrix, PairsAreSymmetricAndOutOfRangeIsRefused) {
    LayerMatrix m;
    EXPECT_TRUE(m.LayersCollide(3, 30)); // a fresh matrix sees everything
    // Set in one order and read in both, since a pair has no direction.
    m.SetLayerCollision(30, 3, false);
    EXPECT_FALSE(m.LayersCollide(3, 30));
    EXPECT_FALSE(m.LayersCollide(30, 3));
    EXPECT_TRUE(m.LayersCollide(3, 3));
    EXPECT_EQ(m.CollisionMask(30) & LayerBit(3), 0u);
    m.SetAll(false);
    // With everything else off, each of the two masks must hold just the other layer's bit. This
    // also covers both ends of the range.
    m.SetLayerCollision(31, 0, true);
    EXPECT_EQ(m.CollisionMask(0), LayerBit(31));
    EXPECT_EQ(m.CollisionMask(31), LayerBit(0));
    // Refused without touching layer 0, whose mask is checked again below. Reading an out-of-range
    // layer gives false.
    m.SetLayerCollision(32, 0, true);
    EXPECT_FALSE(m.LayersCollide(32, 0));
    EXPECT_FALSE(m.LayersCollide(-1, 0));
    EXPECT_EQ(m.CollisionMask(0), LayerBit(31));
}

TEST(LayerMatrix, GameSettingsFileGivesThePairsTheContactHandlersNeed) {
    LayerMatrix m;
    ASSERT_EQ(m.LoadFile(std::string(ORVANE_DEFAULT_CONTENT) + "/physics.json"), "");
    // Turns a name into its number and fails with that name if it is unknown. Without the check a
    // misspelt name would give -1, which collides with nothing, and every unseen pair using it
    // would pass wrongly.
    auto layer = [&](const char* name) {
        int l = m.NameToLayer(name);
        EXPECT_GE(l, 0) << name;
        return l;
    };
    EXPECT_EQ(layer("DespawningField"), 21);
    EXPECT_EQ(layer("BackgroundObjects"), 31);
    EXPECT_EQ(m.LayerName(26), "PlayerMunition");

    const char* seen[][2] = {
        {"PlayerMunition", "Enemies"},
        {"EnemyMunition", "Player"},
        {"Player", "Enemies"},
        {"Player", "Pickups"},
        {"DespawningField", "Enemies"},
        {"DespawningField", "PlayerMunition"},
        {"DespawningField", "EnemyMunition"},
        {"DespawningField", "Pickups"},
        {"DespawningField", "Backgrounds"},
        {"DespawningField", "BackgroundObjects"},
        {"DespawningField", "FX"},
        {"EnemyPlaceholders", "Default"},
        {"ParticleDestroyer", "PlayerMunition"},
        {"ParticleDestroyer", "EnemyMunition"},
    };
    for (auto& pair : seen)
        EXPECT_TRUE(m.LayersCollide(layer(pair[0]), layer(pair[1]))) << pair[0] << " " << pair[1];
    const char* unseen[][2] = {
        {"PlayerMunition", "Player"},
        {"EnemyMunition", "Enemies"},
        {"PlayerMunition", "EnemyMunition"},
        {"PlayerMunition", "PlayerMunition"},
        {"Enemies", "Enemies"},
        {"Enemies", "Pickups"},
        {"DespawningField", "Player"},
        {"Default", "Default"},
        {"Backgrounds", "Backgrounds"},
    };
    for (auto& pair : unseen)
        EXPECT_FALSE(m.LayersCollide(layer(pair[0]), layer(pair[1]))) << pair[0] << " " << pair[1];
}

TEST(LayerMatrix, BrokenFilesAreRejectedWithFileAndPointer) {
    // The error is compared in full: the file name, a JSON pointer to the faulty place, then the
    // reason. In a pointer a slash within a key is written ~1, so the key A/B appears as A~1B.
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{ \"layers\": ", "physics.json: /: not valid JSON"},
        {"[1, 2]", "physics.json: /: expected an object"},
        {R"({"layers": {"A": 1}, "collisions": [], "gravity": 3})", "physics.json: /gravity: unknown field"},
        {R"({"collisions": []})", "physics.json: /layers: missing"},
        {R"({"layers": {"A": 1}})", "physics.json: /collisions: missing"},
        {R"({"layers": {"A": "one"}, "collisions": []})",
         "physics.json: /layers/A: expected an integer layer number"},
        {R"({"layers": {"A/B": 32}, "collisions": []})",
         "physics.json: /layers/A~1B: layer number must be 0..31"},
        {R"({"layers": {"A": 3, "B": 3}, "collisions": []})",
         "physics.json: /layers/B: layer 3 is already named \"A\""},
        {R"({"layers": {"A": 1}, "collisions": [["A"]]})",
         "physics.json: /collisions/0: expected a pair of layer names"},
        {R"({"layers": {"A": 1}, "collisions": [["A", "A"], ["A", 2]]})",
         "physics.json: /collisions/1/1: expected a layer name"},
        {R"({"layers": {"Player": 25, "Enemies": 27}, "collisions": [["Player", "Enemies"], ["Enemy", "Player"]]})",
         "physics.json: /collisions/1/0: unknown layer \"Enemy\""},
    };
    for (const Case& c : cases) {
        LayerMatrix m;
        // A fresh matrix has no pair off, so this one serves as a marker. A load that reset the
        // matrix before failing would turn it back on, and one that cleared it would turn off 4
        // with 6.
        m.SetLayerCollision(4, 5, false);
        EXPECT_EQ(m.LoadJson(c.text, "physics.json"), c.error);
        // A rejected file changes nothing.
        EXPECT_FALSE(m.LayersCollide(4, 5)) << c.text;
        EXPECT_TRUE(m.LayersCollide(4, 6)) << c.text;
        // Several texts define A correctly and fail only later, so names must not be taken over
        // until the whole file has been accepted.
        EXPECT_EQ(m.NameToLayer("A"), -1) << c.text;
    }
    LayerMatrix m;
    EXPECT_EQ(m.LoadFile("/nonexistent/physics.json"), "/nonexistent/physics.json: /: cannot open the file");
}

} // namespace
