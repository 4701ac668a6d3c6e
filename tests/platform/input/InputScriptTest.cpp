/*
 * Checks that an input script, a JSON list of events by frame, drives Input as devices would, and
 * that a bad script is refused with a precise message. Playback runs between BeginFeed and
 * EndFeed; the tests then read the state a game would see. The table of faults compares whole
 * messages, made of file name, JSON pointer and reason, so rewording one in the parser means
 * changing it here. The file tests make their own pipe and oversized file in a temporary folder
 * and remove them.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

const std::string Fixture = std::string(ORVANE_SOURCE_DIR) + "/tests/fixtures/input/playback.json";

// The defaults describe a frame where nothing happens, so an expected row names only what differs.
struct Observed {
    float horizontal = 0;
    bool fire = false, fireDown = false, fireUp = false, submitDown = false, submitUp = false;
    int touches = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 touchAt{0, 0}, touchDelta{0, 0};
    bool mouseDown = false, mouseUp = false;
    Vector2 mouseAt{0, 0};
};

// Collects one frame's state after EndFeed. Touch details are read only when there is a touch,
// because GetTouch takes an index into the current touches. The finger id, 2 in the fixture, comes
// from the script and is not that index.
Observed Observe(Input& in) {
    Observed o;
    o.horizontal = in.GetAxis("Horizontal");
    o.fire = in.GetButton("Fire1");
    o.fireDown = in.GetButtonDown("Fire1");
    o.fireUp = in.GetButtonUp("Fire1");
    o.submitDown = in.GetButtonDown("Submit");
    o.submitUp = in.GetButtonUp("Submit");
    o.touches = in.TouchCount();
    if (o.touches > 0) {
        Touch t = in.GetTouch(0);
        EXPECT_EQ(t.fingerId, 2);
        o.phase = t.phase;
        o.touchAt = t.position;
        o.touchDelta = t.deltaPosition;
    }
    o.mouseDown = in.GetMouseButtonDown(MouseButton::Left);
    o.mouseUp = in.GetMouseButtonUp(MouseButton::Left);
    o.mouseAt = in.MousePosition();
    return o;
}

TEST(InputScript, PlaysBackFrameByFrame) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(Fixture, error)) << error;
    EXPECT_EQ(script.EventCount(), 11u);
    EXPECT_EQ(script.LastFrame(), 9);

    Input input;
    input.SetScreenSize(800, 600);
    using P = TouchPhase;
    // In the table below the row number is the frame. Fire goes down on 2, is held on 3 and comes
    // up on 4, when it no longer counts as held. Submit is pressed and released within frame 3, so
    // both edges show at once. The touch moves from (400, 150) to (420, 160), a delta of (20, 10)
    // for that frame only; on its Ended frame it still counts as a touch and is gone on the next.
    const Vector2 pointer{80, 540};
    // What the game sees on frames 0 to 9.
    const Observed expected[] = {
        {},
        {.horizontal = 0.5f},
        {.horizontal = 0.5f, .fire = true, .fireDown = true},
        {.horizontal = 0.5f, .fire = true, .submitDown = true, .submitUp = true},
        {.horizontal = 0.5f, .fireUp = true},
        {.horizontal = 0.5f, .touches = 1, .phase = P::Began, .touchAt = {400, 150}},
        {.horizontal = 0.5f,
         .touches = 1,
         .phase = P::Moved,
         .touchAt = {420, 160},
         .touchDelta = {20, 10},
         .mouseDown = true,
         .mouseAt = pointer},
        {.horizontal = 0.5f,
         .touches = 1,
         .phase = P::Stationary,
         .touchAt = {420, 160},
         .mouseUp = true,
         .mouseAt = pointer},
        {.horizontal = 0.5f, .touches = 1, .phase = P::Ended, .touchAt = {420, 160}, .mouseAt = pointer},
        {.mouseAt = pointer},
    };
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Down and up edges and the touch delta belong to one feed, so each frame needs its own
        // BeginFeed, Play and EndFeed in this order.
        input.BeginFeed();
        script.Play(frame, input);
        input.EndFeed(1.0f / 60);
        Observed o = Observe(input), e = expected[frame];
        EXPECT_FLOAT_EQ(o.horizontal, e.horizontal);
        EXPECT_EQ(o.fire, e.fire);
        EXPECT_EQ(o.fireDown, e.fireDown);
        EXPECT_EQ(o.fireUp, e.fireUp);
        EXPECT_EQ(o.submitDown, e.submitDown);
        EXPECT_EQ(o.submitUp, e.submitUp);
        ASSERT_EQ(o.touches, e.touches);
        if (o.touches > 0) {
            EXPECT_EQ(o.phase, e.phase);
            EXPECT_EQ(o.touchAt, e.touchAt);
            EXPECT_EQ(o.touchDelta, e.touchDelta);
        }
        EXPECT_EQ(o.mouseDown, e.mouseDown);
        EXPECT_EQ(o.mouseUp, e.mouseUp);
        EXPECT_EQ(o.mouseAt, e.mouseAt);
        // Finished turns true with the last event's frame, 9, not one frame later.
        EXPECT_EQ(script.Finished(), frame >= 9);
    }
}

TEST(InputScript, SkippedFramesDeliverTheirEventsLateInOrder) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(Fixture, error)) << error;
    Input input;
    input.SetScreenSize(800, 600);
    input.BeginFeed();
    // The order matters: if the release came before the press, the button would remain held. The
    // touch begins on frame 5 and must not have arrived yet.
    script.Play(4, input); // frames 0 to 4 at once: Space went down and up again
    input.EndFeed(1.0f / 60);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.TouchCount(), 0);

    script.Rewind();
    EXPECT_FALSE(script.Finished());
}

TEST(InputScript, RejectsFaultsWithFileAndPointer) {
    // The place in a message follows the JSON Pointer rules, so the slash inside the name a/b is
    // written ~1.
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\n  \"events\": [\n    {\"frame\": 1,,}\n  ]\n}", "s.json: /: not valid JSON (line 3, column 17)"},
        {"[]", "s.json: /: expected an object with an \"events\" list"},
        {"{}", "s.json: /events: missing"},
        {R"({"events": {}})", "s.json: /events: expected a list of events"},
        {R"({"events": [], "speed": 2})", "s.json: /speed: unknown field"},
        {R"({"events": [], "a/b": 2})", "s.json: /a~1b: unknown field"},
        {R"({"events": [], "comment": 3})", "s.json: /comment: expected a string"},
        {R"({"events": [7]})", "s.json: /events/0: expected an object"},
        {R"({"events": [{"type": "keyDown", "key": "Space"}]})", "s.json: /events/0/frame: missing"},
        {R"({"events": [{"frame": -1, "type": "keyDown", "key": "Space"}]})",
         "s.json: /events/0/frame: expected a frame number (a whole number from 0)"},
        {R"({"events": [{"frame": 1.5, "type": "keyDown", "key": "Space"}]})",
         "s.json: /events/0/frame: expected a frame number (a whole number from 0)"},
        {R"({"events": [{"frame": 1}]})", "s.json: /events/0/type: missing"},
        {R"({"events": [{"frame": 1, "type": "wait"}]})",
         "s.json: /events/0/type: unknown event type \"wait\" (keyDown, keyUp, buttonDown, buttonUp, axis, "
         "pointerMove, pointerDown, pointerUp, touchBegin, touchMove, touchEnd, touchCancel)"},
        {R"({"events": [{"frame": 0, "type": "keyDown", "key": "Space"},
                        {"frame": 1, "type": "keyUp", "key": "Spcae"}]})",
         "s.json: /events/1/key: unknown key name \"Spcae\""},
        {R"({"events": [{"frame": 1, "type": "keyDown", "key": 32}]})",
         "s.json: /events/0/key: expected a string"},
        {R"({"events": [{"frame": 1, "type": "buttonDown", "button": "Fire2"}]})",
         "s.json: /events/0/button: unknown button \"Fire2\" (Fire1, Submit, Cancel)"},
        {R"({"events": [{"frame": 1, "type": "axis", "axis": "Vertical"}]})",
         "s.json: /events/0/value: missing"},
        {R"({"events": [{"frame": 1, "type": "axis", "axis": "Vertical", "value": 1.5}]})",
         "s.json: /events/0/value: expected a number from -1 to 1"},
        {R"({"events": [{"frame": 1, "type": "axis", "axis": "Sideways", "value": 1}]})",
         "s.json: /events/0/axis: unknown axis \"Sideways\" (Horizontal, Vertical)"},
        {R"({"events": [{"frame": 1, "type": "pointerMove"}]})",
         "s.json: /events/0/position: missing (or give normalized)"},
        {R"({"events": [{"frame": 1, "type": "pointerMove", "position": [1]}]})",
         "s.json: /events/0/position: expected [x, y]"},
        {R"({"events": [{"frame": 1, "type": "pointerMove", "normalized": [0.5, 2]}]})",
         "s.json: /events/0/normalized: expected [x, y] with both from 0 to 1"},
        {R"({"events": [{"frame": 1, "type": "pointerMove", "normalized": [0.5, 0.5], "position": [1, 1]}]})",
         "s.json: /events/0/normalized: give either position or normalized, not both"},
        {R"({"events": [{"frame": 1, "type": "pointerDown", "mouseButton": "centre"}]})",
         "s.json: /events/0/mouseButton: expected \"left\", \"right\" or \"middle\""},
        {R"({"events": [{"frame": 1, "type": "touchBegin", "position": [1, 1]}]})",
         "s.json: /events/0/finger: missing"},
        {R"({"events": [{"frame": 1, "type": "touchBegin", "finger": -1, "position": [1, 1]}]})",
         "s.json: /events/0/finger: expected a finger id (a whole number from 0)"},
        {R"({"events": [{"frame": 1, "type": "touchMove", "finger": 0}]})",
         "s.json: /events/0/position: missing (or give normalized)"},
        {R"({"events": [{"frame": 1, "type": "touchCancel", "finger": 0, "key": "A"}]})",
         "s.json: /events/0/key: unknown field for a touchCancel event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "s.json", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, AFailedReadKeepsTheScriptItHad) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(Fixture, error)) << error;
    // This event lacks its type, so the parse fails after the list was already found. The 11
    // earlier events must survive that, and the failed Load below as well.
    EXPECT_FALSE(script.Parse(R"({"events": [{"frame": 0}]})", "other.json", error));
    EXPECT_EQ(script.EventCount(), 11u);
    EXPECT_FALSE(script.Load("/nonexistent/run.json", error));
    EXPECT_EQ(error, "/nonexistent/run.json: /: cannot be read");
    EXPECT_EQ(script.EventCount(), 11u);
}

TEST(InputScript, ANumberBeyondADoubleIsAnErrorNotAnException) {
    InputScript script;
    std::string error;
    // 1e400 is larger than a double can hold, about 1.8e308, and has to come back as an error
    // text. Only the start is compared, which leaves the reported position open.
    EXPECT_FALSE(script.Parse(R"({"events": [{"frame": 1e400, "type": "keyDown", "key": "Space"}]})",
                              "s.json", error));
    EXPECT_TRUE(error.starts_with("s.json: /: not valid JSON (")) << error;
}

// Only a regular file of bounded size is read: a pipe would block for ever, a device never ends.
TEST(InputScript, ReadsOnlyRegularFilesOfBoundedSize) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvane-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path fifo = folder / "fifo.json";
    // Nothing ever writes to this pipe, so opening it in the ordinary way to read would block. The
    // kind of file must be known before that.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path huge = folder / "huge.json";
    { std::ofstream(huge) << "{\"events\": []}"; }
    // Grows the file to one byte over the limit without writing that much data, which tests the
    // bound from just above.
    std::filesystem::resize_file(huge, InputScript::MaxBytes + 1);

    struct Case {
        std::string path, error;
    };
    const Case cases[] = {
        {fifo.string(), fifo.string() + ": /: cannot be read (not a regular file)"},
        {"/dev/zero", "/dev/zero: /: cannot be read (not a regular file)"},
        {folder.string(), folder.string() + ": /: cannot be read (not a regular file)"},
        {huge.string(), huge.string() + ": /: cannot be read (larger than " +
                            std::to_string(InputScript::MaxBytes) + " bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Load(c.path, error));
        EXPECT_EQ(error, c.error);
    }
    // Reached even when a case fails, because EXPECT does not leave the test.
    std::filesystem::remove_all(folder);
}

TEST(InputScript, DocumentedExampleIsAValidScript) {
    // A file that cannot be opened leaves the text empty, and the search for the opening fence
    // then fails the test.
    std::ifstream file(std::string(ORVANE_SOURCE_DIR) + "/src/platform/input/INPUT_SCRIPT.md");
    std::stringstream text;
    text << file.rdbuf();
    std::string doc = text.str();
    const std::string open = "```json\n";
    std::size_t begin = doc.find(open);
    ASSERT_NE(begin, std::string::npos);
    // Moves past the opening fence; a search from its start would find those same backticks as the
    // end.
    begin += open.size();
    std::size_t end = doc.find("```", begin);
    ASSERT_NE(end, std::string::npos);

    InputScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(doc.substr(begin, end - begin), "INPUT_SCRIPT.md", error)) << error;
    // Tied to the example in the document: a change to the frame of its last event has to be made
    // here too.
    EXPECT_EQ(script.LastFrame(), 240);
}

} // namespace
} // namespace Engine
