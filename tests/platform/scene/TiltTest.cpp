/*
 * Checks how a tilt shortens what is seen of an object, first as the scale a child inherits from a
 * tilted parent, then as the size a sprite renderer puts in the draw list. The second test also
 * switches a renderer between sprites given by path and by pointer, and expects sprite and path to
 * stay in step.
 */
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/TestWorld.h"

#include <cmath>

using namespace Engine;

namespace {

class TiltTest : public Testing::WorldTest {};

TEST_F(TiltTest, ATiltSquashesTheTurnedAxisNeighbourAlsoInTurnedChildren) {
    const float c30 = std::cos(30 * Deg2Rad), c60 = std::cos(60 * Deg2Rad);
    struct Case {
        Vector2 parentTilt;
        float childRotation;
        // The length left to each of the child's axes after the parent's squash. For a 60 degree
        // tilt about y and a child turned by 45, its x axis (0.707, 0.707) becomes (0.354, 0.707),
        // of length sqrt((0.25 + 1) / 2), about 0.79; its y axis comes out the same.
        Vector2 childScale; // of the child's own x and y
    } cases[] = {
        {{0, 0}, 0, {1, 1}},
        {{0, 30}, 0, {c30, 1}},   // about y: the width
        {{30, 0}, 0, {1, c30}},   // about x: the height
        {{30, 0}, -90, {c30, 1}}, // a quarter-turned child: the parent's height is its width
        {{0, 60}, 90, {1, c60}},
        {{30, 60}, 0, {c60, c30}},
        {{0, 60}, 45, {std::sqrt((c60 * c60 + 1) / 2), std::sqrt((c60 * c60 + 1) / 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.childRotation);
        Testing::ResetWorld();
        GameObject* ship = GameObject::Create("Ship");
        GameObject* body = GameObject::Create("Body");
        body->SetParent(ship, false);
        body->transform.localRotation = c.childRotation;
        ship->transform.localTilt = c.parentTilt;
        Vector2 s = body->transform.TiltScale();
        EXPECT_NEAR(s.x, c.childScale.x, 1e-5f);
        EXPECT_NEAR(s.y, c.childScale.y, 1e-5f);
    }
}

TEST_F(TiltTest, RenderersDrawTheSquashAndSwapLoadedFramesByPointer) {
    Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    GameObject* ship = GameObject::Create("Ship");
    auto* renderer = ship->AddComponent<SpriteRenderer>();
    renderer->SetSprite("sprites/player_ship.json");
    ship->transform.localScale = {2, 2, 1};
    ship->transform.localTilt = {0, 60};
    Render::DrawList list;
    SpriteRenderer::DrawAll(list);
    ASSERT_EQ(list.Sprites().size(), 1u);
    // The tilt about y halves the width, as cos 60 is 0.5: 2 * 0.5 = 1. The height keeps its scale
    // of 2.
    EXPECT_NEAR(list.Sprites()[0].scale.x, 1, 1e-5f);
    EXPECT_NEAR(list.Sprites()[0].scale.y, 2, 1e-5f);

    const Render::Sprite* frame = Graphics::LoadSprite("sprites/enemy_drone.json");
    ASSERT_NE(frame, nullptr);
    renderer->ShowSprite(frame);
    EXPECT_EQ(renderer->GetSprite(), frame);
    EXPECT_EQ(renderer->SpritePath(), "sprites/enemy_drone.json");
    // Null is a valid argument that clears the sprite and its path together; the renderer still
    // accepts a new path afterwards.
    renderer->ShowSprite(nullptr);
    EXPECT_EQ(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->SpritePath(), "");
    renderer->SetSprite("sprites/player_ship.json");
    EXPECT_EQ(renderer->SpritePath(), "sprites/player_ship.json");
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite()->Path(), "sprites/player_ship.json");
}

} // namespace
