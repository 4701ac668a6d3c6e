// Pickups and munitions read at a glance: every kind of pickup has artwork of its own that differs from
// every other kind in shape (which pixels are drawn) and in colour, drawn untinted; the enemies' munitions
// never share artwork with the ship's.
#include "platform/base/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

using Json = nlohmann::json;

// The sprite path and tint of a template's own renderer (on its root or its body).
struct Art {
    std::string sprite;
    std::string color;
};
// Looks at the template's root first and turns to a child named Body only when the root gives no
// sprite path. With no SpriteRenderer in either place both strings come back empty. A file that is
// missing or is not valid JSON makes parse throw, which fails the calling test.
Art ArtOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    const Json t = Json::parse(in);
    auto find = [](const Json& object) -> Art {
        for (const Json& c : object.value("components", Json::array()))
            if (c.value("type", "") == "SpriteRenderer") return {c.value("sprite", ""), c.value("color", "")};
        return {};
    };
    Art art = find(t);
    if (art.sprite.empty())
        for (const Json& child : t.value("children", Json::array()))
            if (child.value("name", "") == "Body") art = find(child);
    return art;
}

// The key is the file name without its extension. The sorted map makes the order of the checks
// independent of the order in which the directory lists its files.
std::map<std::string, Art> Templates(const char* folder) {
    std::map<std::string, Art> out;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(ORVANE_DEFAULT_CONTENT "/templates/") + folder))
        out[e.path().stem().string()] = ArtOf(e.path());
    return out;
}

TEST(PickupArtTest, EveryPickupKindHasItsOwnShapeAndColour) {
    Engine::Log::Clear();
    Engine::Render::SpriteLibrary library(ORVANE_DEFAULT_CONTENT);
    struct Look {
        std::string name;
        std::vector<bool> drawn;   // pixels well covered
        float r = 0, g = 0, b = 0; // mean colour of the drawn pixels
    };
    std::vector<Look> looks;
    std::set<std::string> sprites;
    for (const auto& [name, art] : Templates("pickups")) {
        SCOPED_TRACE(name);
        // A renderer without a colour field reads as an empty string and passes; otherwise only
        // opaque white, which leaves the artwork's own colours as they are, is accepted.
        EXPECT_TRUE(art.color.empty() || art.color == "#ffffff" || art.color == "#ffffffff")
            << "tinted " << art.color << ": the colour belongs in the artwork";
        EXPECT_TRUE(sprites.insert(art.sprite).second) << art.sprite << " is another pickup's";
        const Engine::Render::Sprite* sprite = library.Load(art.sprite);
        ASSERT_NE(sprite, nullptr);
        const Engine::Render::PixelBuffer& px = sprite->Pixels();
        Look look{name, std::vector<bool>(static_cast<std::size_t>(px.Width() * px.Height()))};
        int count = 0;
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x) {
                const auto p = px.At(x, y);
                // Only pixels with an alpha of 200 or more count, so soft edges blur neither the
                // outline nor the mean colour.
                if (p.a < 200) continue;
                look.drawn[static_cast<std::size_t>(y * px.Width() + x)] = true;
                look.r += p.r, look.g += p.g, look.b += p.b;
                ++count;
            }
        // More than an eighth of the picture has to be drawn: a 64 by 64 sprite needs over 512
        // pixels. This also keeps count above 0 for the division below.
        ASSERT_GT(count, px.Width() * px.Height() / 8);
        look.r /= count, look.g /= count, look.b /= count;
        if (!looks.empty()) {
            // The pair loop below walks two masks with one index, so their lengths must match.
            ASSERT_EQ(look.drawn.size(), looks.front().drawn.size()) << "pickups share one size";
        }
        looks.push_back(std::move(look));
    }
    ASSERT_GE(looks.size(), 9u);
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            const Look &a = looks[i], &b = looks[j];
            int both = 0, either = 0;
            for (std::size_t k = 0; k < a.drawn.size(); ++k) {
                both += a.drawn[k] && b.drawn[k];
                either += a.drawn[k] || b.drawn[k];
            }
            // Shared pixels over pixels drawn in either: two outlines of 100 pixels sharing 90
            // give 90/110, about 0.82, and pass; sharing 95 gives 95/105, about 0.90, and fails.
            EXPECT_LT(static_cast<float>(both) / static_cast<float>(either), 0.85f)
                << a.name << " and " << b.name << " have nearly one outline";
            // The widest gap in a single channel decides, so (200, 40, 40) and (200, 80, 40) are
            // 40 apart and pass.
            const float apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            EXPECT_GT(apart, 30.0f) << a.name << " and " << b.name << " have nearly one colour";
        }
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

TEST(PickupArtTest, EnemyAndShipMunitionsNeverShareArtwork) {
    std::set<std::string> ship, enemy;
    for (const auto& [name, art] : Templates("munitions")) {
        ASSERT_FALSE(art.sprite.empty()) << name;
        if (name.starts_with("Player")) ship.insert(art.sprite);
        if (name.starts_with("Enemy")) enemy.insert(art.sprite);
    }
    // Without these two checks an empty side would let the comparison pass with nothing compared.
    // Names that start with neither prefix end up on neither side.
    ASSERT_FALSE(ship.empty());
    ASSERT_FALSE(enemy.empty());
    for (const std::string& sprite : enemy)
        EXPECT_FALSE(ship.count(sprite)) << sprite << " is drawn for both sides";
}

} // namespace
