// An actor that can be hit: the player's ship and every enemy.
//
// Every enabling refills the vitals from the base values and the difficulty multipliers in force. All damage
// goes through TakeHit, which is where invincibility (either of two triggers) stops it; damage eats shield
// first, then health. Opposing munitions are recognised by their physics layer and their damage is looked
// up by name in the opposing side's munition pool. Other components listen through Subscribe, by event
// number, holding the agent through this base class. The events live in one table indexed by the event;
// each agent class names the ones it raises (`Offer`), and only those can be subscribed to.
#pragma once
#include "agents/Vitals.h"
#include "core/ChangingBool.h"
#include "core/CoreDelegate.h"
#include "core/EventArgs.h"
#include "platform/scene/Component.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
class Collider2D;
}

namespace Orvane {

class MunitionPool;

class WeaponMunition;
class WeaponParticle;

class Agent : public Engine::Component {
public:
    static constexpr std::size_t EventCount = static_cast<std::size_t>(AgentEvent::TranslationError);
    // Listeners each offered event has room for from the start.
    static constexpr std::size_t ListenerRoom = 8;

private:
    std::array<CoreEvent, EventCount> events;
    std::bitset<EventCount> offered;

protected:
    // Marks `agentEvent` as one this agent raises and returns its entry: the named events are made with it.
    CoreEvent& Offer(AgentEvent agentEvent);

public:
    CoreEvent& OnActivation = Offer(AgentEvent::Activation);
    CoreEvent& OnElimination = Offer(AgentEvent::Elimination);
    CoreEvent& OnTakeHit = Offer(AgentEvent::TakeHit);
    CoreEvent& OnHealthDamage = Offer(AgentEvent::HealthDamage);
    CoreEvent& OnShieldDamage = Offer(AgentEvent::ShieldDamage);
    CoreEvent& OnInvincibilityStart = Offer(AgentEvent::InvincibilityStart);
    CoreEvent& OnInvincibilityEnd = Offer(AgentEvent::InvincibilityEnd);

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Engine::Collider2D& collider) override;

    // The difficulty factor on health and shield, read afresh at every use.
    virtual float VitalsMultiplier() const = 0;
    virtual int OpposingFactionMunitionLayer() const = 0;

    Vitals CurrentVitals() const { return currentVitals; }
    bool IsInvincible() const { return changingIsInvincibleBool.CurrentValue(); }
    bool IsInvincibleTrigger1() const { return isInvincibleTrigger1; }
    void SetIsInvincibleTrigger1(bool value);
    bool IsInvincibleTrigger2() const { return isInvincibleTrigger2; }
    void SetIsInvincibleTrigger2(bool value);
    const std::vector<Engine::Ref<WeaponMunition>>& MunitionWeapons() const { return munitionWeapons; }
    const std::vector<Engine::Ref<WeaponParticle>>& ParticleWeapons() const { return particleWeapons; }
    // Makes `perWeapon` put-away copies of each particle weapon, so that that many replacements within one
    // weapon's overtime build nothing in play (the pools call it on the copies they fill, the level on
    // its ship).
    void PrepareSpareParticleWeapons(int perWeapon = 1);

    virtual void Validate();
    // Refills the vitals on every enabling.
    virtual void ResetSettings();
    // Announces the agent in play with its current vitals.
    virtual void Activate();
    // The one entry for all damage; does nothing while invincible.
    virtual void TakeHit(float damage);
    virtual void Eliminate();
    // Adds `method` to the event named by `agentEvent`; logs and adds nothing for an event this agent lacks.
    void Subscribe(const CoreDelegate& method, AgentEvent agentEvent);
    // The event's entry, or null for an event this agent does not raise.
    CoreEvent* Event(AgentEvent agentEvent);
    bool Offers(AgentEvent agentEvent) const;

protected:
    virtual void HitByOpposingFactionMunition(Engine::Collider2D& collider) = 0;
    // The shared munition hit: the munition announces its hit (when this agent asks for it) and goes back to
    // `pool`, then its damage is looked up by name; the two lines are the agent's own words for what is
    // missing.
    void TakeMunitionHit(Engine::GameObject& munition, MunitionPool* pool, const char* noPoolLine,
                         const char* noEntryLine);
    virtual void DamageWithShield(float damage);
    void DamageShield(float damage);
    void DamageHealth(float damage);
    // Hands each particle weapon to a fresh copy in its place, so the old one's particles can finish; a
    // retired weapon of the same place that has been put away serves as the copy when there is one.
    void ReplaceParticleWeapons();
    // The event name as logs show it (its number when it has none).
    static std::string EventName(AgentEvent agentEvent);

    float health = 0;
    float shield = 0;
    Vitals currentVitals;
    float invincibilityTimeAfterSpawn = 0;
    bool isPassthroughWhenInvincible = false;
    ChangingBool changingIsInvincibleBool;
    bool isInvincibleTrigger1 = false;
    bool isInvincibleTrigger2 = false;
    std::vector<Engine::Ref<WeaponMunition>> munitionWeapons;
    std::vector<Engine::Ref<WeaponParticle>> particleWeapons;
    bool isUsingParticleWeapons = false;
    bool isTriggeringMunitionFXWhenHit = true;

private:
    // A weapon this agent retired, with the index of the place in `particleWeapons` it was retired from.
    struct RetiredWeapon {
        Engine::Ref<WeaponParticle> weapon;
        std::size_t place = 0;
    };
    // A put-away weapon retired from `place`, taken off the retired list; null when none is ready.
    WeaponParticle* TakeParkedWeapon(std::size_t place);

    std::vector<RetiredWeapon> retiredWeapons;
    static constexpr std::size_t RetirementsPerWeapon = 4;

    void RaiseInvincibilityStart() { OnInvincibilityStart.Raise(nullptr); }
    void RaiseInvincibilityEnd() { OnInvincibilityEnd.Raise(nullptr); }
};

} // namespace Orvane
