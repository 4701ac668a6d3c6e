/*
 * Gives the agent tests a scene built from JSON, a frame runner, an enemy-side agent and an event
 * log. A test builds its objects, has the recorder subscribe to an agent, runs frames or calls the
 * agent, then compares the recorded lines. Listening must come before the action under test,
 * because events raised earlier leave no line.
 */
#include "AgentTestSupport.h"

#include "core/EventArgs.h"
#include "level/CurrentMultiplier.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"

#include <sstream>

namespace AgentTests {

using namespace Orvane;

ENGINE_REGISTER_COMPONENT(TestEnemy);

float TestEnemy::VitalsMultiplier() const {
    return CurrentMultiplier::EnemiesVitalsMultiplier();
}
float TestEnemy::CollisionDamage() const {
    return collisionDamage * CurrentMultiplier::EnemiesCollisionDamageMultiplier();
}
void TestEnemy::HitByOpposingFactionMunition(Engine::Collider2D& collider) {
    munitionHits.push_back(collider.gameObject().Name());
}

void EventRecorder::Listen(Agent& agent, std::initializer_list<AgentEvent> events) {
    auto names = EnumNames(AgentEvent{});
    for (AgentEvent e : events) {
        std::string name = names[static_cast<std::size_t>(e)];
        // The callback keeps the recorder's address and its own copy of the name, so the recorder
        // must stay alive and in place while the agent can still raise events.
        agent.Subscribe(CoreDelegate::Function([this, name](const EventArgs* args) {
                            std::ostringstream line;
                            line << name;
                            if (auto* v = dynamic_cast<const VitalsBarChangeArgs*>(args))
                                line << " h" << v->CurrentHealthBar << " s" << v->CurrentShieldhBar;
                            lines.push_back(line.str());
                        }),
                        e);
    }
}

std::vector<std::string> EventRecorder::TakeLines() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
}

Engine::GameObject* AgentTest::Build(const nlohmann::json& objects) {
    Engine::BuildScene({{"objects", objects}}, "test.json");
    // The first element supplies the name to look up, so the array must not be empty.
    return Find(objects[0]["name"].get<std::string>());
}

Engine::GameObject* AgentTest::Find(const std::string& path) {
    return Engine::World::ActiveScene().Find(path);
}

void AgentTest::RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.51 s gives 30.6 + 0.5 = 31.1, cut to 31 frames.
    for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames)
        Engine::Application::RunFrame(1 / 60.f);
}

} // namespace AgentTests
