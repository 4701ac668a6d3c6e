// The shipped backgrounds are laid end to end along the scrolling direction: in every level, each layer's
// images must continue one another where they meet (the top edge of one and the bottom edge of the next in
// a vertical level, the right and left edges in a horizontal one), including where a looping sequence
// starts again, so that no brightness step or cut line shows at a seam.
#include "platform/content/Assets.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

json ReadJson(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;
    return file ? json::parse(file) : json::object();
}

// The sprite a background template draws.
const Engine::Render::Sprite* TemplateSprite(const std::string& templateName) {
    json root = ReadJson(std::string(ORVANE_DEFAULT_CONTENT) + "/templates/" + templateName + ".json");
    for (const json& component : root.value("components", json::array()))
        if (component.value("type", "") == "SpriteRenderer")
            return Engine::Graphics::LoadSprite(component.value("sprite", ""));
    return nullptr;
}

// One edge of a picture as a line of pixels, from its first to its last.
using Edge = std::vector<Engine::Render::Rgba8>;
Edge EdgeOf(const Engine::Render::PixelBuffer& px, char side) {
    Edge edge;
    const int w = px.Width(), h = px.Height();
    if (side == 't' || side == 'b')
        for (int x = 0; x < w; ++x)
            edge.push_back(px.At(x, side == 't' ? 0 : h - 1));
    else
        for (int y = 0; y < h; ++y)
            edge.push_back(px.At(side == 'l' ? 0 : w - 1, y));
    return edge;
}

// Pixels along the seam whose colours differ visibly (a star cut by the edge is one or two).
int Mismatches(const Edge& a, const Edge& b) {
    int count = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b),
                          std::abs(a[i].a - b[i].a)});
        count += d > 3 ? 1 : 0;
    }
    return count;
}

class BackgroundTiles : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    }
};

TEST_F(BackgroundTiles, EveryLayersImagesMeetWithoutASeam) {
    int seams = 0;
    for (const char* scene : {"Level1", "Level2", "Infinite"}) {
        json root = ReadJson(std::string(ORVANE_DEFAULT_CONTENT) + "/scenes/" + scene + ".json");
        bool vertical = true;
        for (const json& object : root["objects"])
            for (const json& component : object.value("components", json::array())) {
                if (component.value("type", "") == "Level")
                    vertical = component.value("levelType", "") != "HorizontalScrolling2D";
                if (component.value("type", "") != "ScrollingBackground") continue;
                for (const json& layer : component["backgroundLayers"]) {
                    std::vector<std::string> sequence;
                    for (const json& entry : layer["Backgrounds"])
                        for (int i = 0; i < entry.value("Count", 1); ++i)
                            sequence.push_back(entry["Template"]["template"]);
                    const std::string end = layer.value("AfterSequenceEnds", "LoopSequence");
                    for (std::size_t i = 0; i < sequence.size(); ++i) {
                        std::size_t next = i + 1;
                        if (next == sequence.size()) {
                            if (end == "LoopSequence")
                                next = 0;
                            else if (end == "LoopFinalImage")
                                next = i;
                            else
                                continue;
                        }
                        SCOPED_TRACE(std::string(scene) + ": " + sequence[i] + " then " + sequence[next]);
                        const auto* placed = TemplateSprite(sequence[i]);
                        const auto* following = TemplateSprite(sequence[next]);
                        ASSERT_NE(placed, nullptr);
                        ASSERT_NE(following, nullptr);
                        // Vertical: the next image goes above; horizontal: to the right.
                        Edge leaving = EdgeOf(placed->Pixels(), vertical ? 't' : 'r');
                        Edge arriving = EdgeOf(following->Pixels(), vertical ? 'b' : 'l');
                        ASSERT_EQ(leaving.size(), arriving.size())
                            << "images of different sizes across the seam";
                        EXPECT_LE(Mismatches(leaving, arriving), static_cast<int>(leaving.size()) / 50)
                            << "the images do not continue one another";
                        ++seams;
                    }
                }
            }
    }
    EXPECT_GE(seams, 12); // two layers of three images in each of the three levels
}

} // namespace
