// Content written to break the loader: every such file is a ContentError naming file and pointer, never a
// crash, an abort or a stack overflow, and nothing of a failed build stays in the scene.
#include "platform/content/Instantiate.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>

using namespace Engine;

namespace {

// Fixture that gives each test a content root of its own in a temporary folder, to be filled with
// broken files through Write. SceneError and TemplateError turn a ContentError into its text so
// that whole messages can be compared. They catch nothing else: an exception of another type
// reaches GoogleTest and fails the test, which is how a loader that leaks a foreign exception is
// noticed.
class HostileContentTest : public Testing::WorldTest {
protected:
    // The root is set after the base class has prepared the world. Tests that call ResetWorld
    // midway set it again before loading more.
    void SetUp() override {
        Testing::WorldTest::SetUp();
        std::filesystem::create_directories(root.Path() / "templates" / "loops");
        Content::SetRoot(root.Path().string());
    }
    // Missing parent folders are made first, so a test can write to a new subfolder without
    // preparing it.
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root.Path() / file).parent_path());
        Testing::WriteBytes(root.Path() / file, text);
    }
    // The error of building the scene text, or "" when it built.
    static std::string SceneError(const std::string& text) {
        // The text must itself be valid JSON: a parse error from nlohmann::json is no ContentError
        // and would escape.
        try {
            BuildScene(nlohmann::json::parse(text), "scene.json");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // Reading the file and instantiating it share one try, so an error from either comes back the
    // same way. On success the new object stays in the active scene, and the caller has to allow
    // for it.
    static std::string TemplateError(const std::string& path) {
        try {
            Instantiate(*Content::LoadTemplate(path));
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // An object with `depth` levels of nested children.
    static std::string Nested(int depth) {
        // A depth of 3 opens two wrappers, puts the leaf inside and closes with two "]}". Plain
        // loops keep the helper from using stack of its own at 100,000 levels.
        std::string text;
        for (int i = 0; i < depth - 1; ++i)
            text += R"({"name": "N", "children": [)";
        text += R"({"name": "N"})";
        for (int i = 0; i < depth - 1; ++i)
            text += "]}";
        return text;
    }

    Testing::TempFolder root;
};

// Covers a template naming itself and a cycle through three files, where B holds its reference one
// level further down. The error belongs to the file that closes the circle, so loading A blames
// C.json.
TEST_F(HostileContentTest, ATemplateThatIncludesItselfIsReportedWithItsChain) {
    Write("templates/loops/Self.json", R"({"name": "Self", "children": [{"template": "loops/Self"}]})");
    Write("templates/loops/A.json", R"({"name": "A", "children": [{"template": "loops/B"}]})");
    Write("templates/loops/B.json", R"({"name": "B", "children": [{"name": "x", "children": [
        {"template": "loops/C"}]}]})");
    Write("templates/loops/C.json", R"({"name": "C", "children": [{"template": "loops/A"}]})");
    Write("templates/loops/Twice.json", R"({"name": "Twice", "children": [{"template": "loops/Leaf"},
        {"template": "loops/Leaf"}]})");
    Write("templates/loops/Leaf.json", R"({"name": "Leaf"})");
    struct Case {
        std::string path, error;
    } cases[] = {
        {"loops/Self", "templates/loops/Self.json: /children/0/template: the template includes itself: "
                       "loops/Self -> loops/Self"},
        {"loops/A", "templates/loops/C.json: /children/0/template: the template includes itself: loops/A -> "
                    "loops/B -> loops/C -> loops/A"},
        {"loops/Twice", ""}, // the same template twice side by side is no cycle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Counted anew for each case, since the one that builds leaves its object behind for those
        // after it.
        const std::size_t roots = World::ActiveScene().Roots().size();
        EXPECT_EQ(TemplateError(c.path), c.error);
        EXPECT_EQ(World::ActiveScene().Roots().size(), roots + (c.error.empty() ? 1 : 0));
    }
    // Removes the object left by loops/Twice, so that the last check can demand an empty scene.
    Testing::ResetWorld();
    Content::SetRoot(root.Path().string());
    // Placed from a scene, the chain starts at the scene's placement.
    EXPECT_EQ(
        SceneError(R"({"objects": [{"template": "loops/B"}]})"),
        "templates/loops/A.json: /children/0/template: the template includes itself: loops/B -> loops/C "
        "-> loops/A -> loops/B");
    EXPECT_TRUE(World::ActiveScene().Roots().empty());
}

TEST_F(HostileContentTest, NestingIsBoundedWithAClearErrorAndNoStackOverflow) {
    // Exactly the permitted depth must still build; the loop below begins one level beyond it.
    EXPECT_EQ(SceneError(R"({"objects": [)" + Nested(MaxObjectNesting) + "]}"), "");
    Testing::ResetWorld();
    Content::SetRoot(root.Path().string());
    const std::string tooDeep = "nested deeper than " + std::to_string(MaxObjectNesting) + " levels";
    // The first depth tests the boundary, the larger two would exhaust the stack if the builder
    // recursed to the bottom before checking.
    for (int depth : {MaxObjectNesting + 1, 10'000, 100'000}) {
        SCOPED_TRACE(depth);
        std::string error = SceneError(R"({"objects": [)" + Nested(depth) + "]}");
        EXPECT_NE(error.find(tooDeep), std::string::npos) << error.substr(0, 200);
        // The pointer gains "/children/0" with each level, so only its start is compared and
        // failures print 200 characters at most.
        EXPECT_TRUE(error.starts_with("scene.json: /objects/0/children/0/children/0/"))
            << error.substr(0, 200);
        EXPECT_TRUE(World::ActiveScene().Roots().empty());
    }
    // Templates count towards the same depth: a deep template placed deep in a scene.
    const int half = MaxObjectNesting / 2 + 1;
    // With a limit of 100, half is 51. Each part is allowed alone, but together they reach at
    // least 101 levels, even if the placing object and the template's root count as one.
    Write("templates/Deep.json", Nested(half));
    std::string placed = Nested(half);
    // The wrappers have a comma after "N", so the search finds only the innermost object, whose
    // text is 13 characters long.
    placed.replace(placed.find(R"({"name": "N"})"), 13, R"({"template": "Deep"})");
    std::string error = SceneError(R"({"objects": [)" + placed + "]}");
    EXPECT_TRUE(error.starts_with("templates/Deep.json: ")) << error.substr(0, 200);
    EXPECT_NE(error.find(tooDeep), std::string::npos) << error.substr(0, 200);
}

// nlohmann::json reports a number too large for a double as out_of_range, not as parse_error, so a
// reader catching parse errors alone would let it through.
TEST_F(HostileContentTest, ANumberBeyondADoubleIsAContentErrorInEveryFile) {
    Write("templates/Huge.json", R"({"name": "Huge", "position": [1e400, 0]})");
    Write("build.json", R"({"scenes": ["scenes/A"], "x": -1e400})");
    EXPECT_NE(TemplateError("Huge").find("templates/Huge.json: /: not valid JSON ("), std::string::npos);
    try {
        SceneManager::LoadBuildList();
        // Without this line a build list that loaded quietly would pass the test.
        ADD_FAILURE() << "a build list with 1e400 loaded";
    } catch (const ContentError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("build.json: /: not valid JSON (")) << e.what();
    }
}

// A NUL would cut the path short for the system and the message short wherever it is printed.
TEST_F(HostileContentTest, ANulInAContentPathIsRefusedWithAPrintableMessage) {
    // This file exists so that a path which merely lost its NUL would find a template and expose
    // the mistake.
    Write("templates/ab.json", R"({"name": "ab"})");
    const std::string error =
        SceneError(R"({"objects": [{"template": "\u0000ab"}, {"template": "a\u0000b"}]})");
    EXPECT_EQ(error, "scene.json: /objects/0/template: dangling reference to template '\\x00ab' (templates/"
                     "\\x00ab.json: /: the content path holds a NUL byte)");
    // c_str() is read up to the first NUL, so equality shows that none is left in the message.
    EXPECT_EQ(std::string(error.c_str()), error);
    EXPECT_TRUE(World::ActiveScene().Roots().empty());
    // The length is given because construction from the bare literal would stop at the NUL, after
    // three characters.
    EXPECT_EQ(ContentError(std::string("a\nb\0c", 5)).what(), std::string("a\\x0ab\\x00c"));
}

// The handles fail by type, element count, sign, fraction or range: 4294967296 is 2^32 and would
// wrap to 0 in 32 bits. [0, 0] has the right form and is still refused.
TEST_F(HostileContentTest, AHandleReferenceIsCheckedBeforeUse) {
    const char* handles[] = {
        R"({"handle": 5})",       R"({"handle": [1]})",      R"({"handle": ["a", "b"]})",
        R"({"handle": [-1, 2]})", R"({"handle": [1.5, 2]})", R"({"handle": [4294967296, 1]})",
        R"({"handle": [0, 0]})",  R"({"handle": null})",
    };
    for (const char* handle : handles) {
        SCOPED_TRACE(handle);
        std::string error = SceneError(std::string(R"({"objects": [{"name": "P", "components": [
            {"type": "Probe", "buddy": )") +
                                       handle + "}]}]}");
        EXPECT_EQ(error,
                  "scene.json: /objects/0/components/0/buddy/handle: expected [index, generation] of a "
                  "live object");
        EXPECT_TRUE(World::ActiveScene().Roots().empty());
    }
    // "object" is a valid way to refer by itself, but beside a handle the two could disagree.
    EXPECT_EQ(SceneError(R"({"objects": [{"name": "P", "components": [
            {"type": "Probe", "buddy": {"handle": [1, 1], "object": "P"}}]}]})"),
              "scene.json: /objects/0/components/0/buddy/handle: a handle reference has no other fields");
    // A well-formed handle to nothing alive is a dangling reference, not a crash.
    std::string error = SceneError(R"({"objects": [{"name": "P", "components": [
            {"type": "Probe", "buddy": {"handle": [4000000000, 77]}}]}]})");
    // 4000000000 fits in 32 unsigned bits, so this handle passes the check of its form and fails
    // only when looked up.
    EXPECT_NE(error.find("scene.json: /objects/0/components/0/buddy"), std::string::npos) << error;
    EXPECT_TRUE(World::ActiveScene().Roots().empty());
}

} // namespace
