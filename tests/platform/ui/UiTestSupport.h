// A world with interface content, a 540 x 960 screen and input fed frame by frame, as the app feeds it.
#pragma once
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/TestWorld.h"

#include <functional>

namespace Testing {

// The mouse and key helpers all go through Frame, so each call also advances the world by a
// sixtieth of a second, and Tap by two. Positions are screen pixels, not canvas units.
class UiTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Graphics::SetScreenSize(540, 960);
        Idle();
    }
    void TearDown() override {
        // Input is one shared instance, so a button or key still held here would carry over into
        // the next test.
        Engine::Input::Instance().ReleaseAll();
        Idle();
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        WorldTest::TearDown();
    }

    template <class T>
    T* Get(const char* path) {
        // A path that finds nothing gives null, and the tests use the result unchecked, so the
        // path must match the scene.
        Engine::GameObject* g = Engine::SceneManager::GetActiveScene().Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    Engine::GameObject* Object(const char* path) { return Engine::SceneManager::GetActiveScene().Find(path); }

    // Feeds an empty input step without running a world frame.
    void Idle() {
        Engine::Input& in = Engine::Input::Instance();
        in.BeginFeed();
        in.EndFeed(1 / 60.f);
    }
    // One whole frame with this input fed at its start.
    void Frame(const std::function<void(Engine::Input&)>& feed = {}) {
        Engine::Input& in = Engine::Input::Instance();
        in.BeginFeed();
        // The default argument is an empty function, and calling one throws.
        if (feed) feed(in);
        in.EndFeed(1 / 60.f);
        Engine::Application::RunFrame(1 / 60.f);
    }
    // The button stays down until MouseUp, so a MouseMove in between is a drag.
    void MouseDown(Engine::Vector2 at) {
        Frame([&](Engine::Input& in) {
            in.SetMousePosition(at);
            in.SetMouseButton(Engine::MouseButton::Left, true);
        });
    }
    void MouseMove(Engine::Vector2 at) {
        Frame([&](Engine::Input& in) { in.SetMousePosition(at); });
    }
    void MouseUp(Engine::Vector2 at) {
        Frame([&](Engine::Input& in) {
            in.SetMousePosition(at);
            in.SetMouseButton(Engine::MouseButton::Left, false);
        });
    }
    void Tap(Engine::Key key) {
        // Press and release get a frame each, so the world runs once with the key down.
        Frame([&](Engine::Input& in) { in.SetKey(key, true); });
        Frame([&](Engine::Input& in) { in.SetKey(key, false); });
    }
};

} // namespace Testing
