/*
 * Runs the life of a hittable actor from enabling to elimination. A trigger contact passes the
 * layer check to the subclass's hit handler, which can use TakeMunitionHit to give the munition
 * back to its pool and look up its damage; TakeHit then spends shield and health and calls
 * Eliminate once health is gone. Eliminate swaps the particle weapons for copies before it
 * deactivates the object, and the retired ones wait in a list until TakeParkedWeapon can reuse
 * them. Events sit in a fixed table filled through Offer, and Subscribe reaches them by number.
 */
#include "agents/Agent.h"

#include "pools/MunitionPool.h"
#include "weapons/Munition.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider2D.h"
#include "weapons/WeaponMunition.h"
#include "weapons/WeaponParticle.h"

#include <algorithm>

namespace Orvane {

void Agent::Reflect(Engine::Fields& f) {
    f.Field("health", health);
    f.Field("shield", shield);
    f.Field("invincibilityTimeAfterSpawn", invincibilityTimeAfterSpawn);
    f.Field("isPassthroughWhenInvincible", isPassthroughWhenInvincible);
    f.Field("munitionWeapons", munitionWeapons);
    f.Field("particleWeapons", particleWeapons);
    f.Field("isTriggeringMunitionFXWhenHit", isTriggeringMunitionFXWhenHit);
    // Content files are where designers edit, so loading one validates what it set. Only this class's
    // rule runs here: a subclass's fields are not loaded yet.
    if (f.Loading()) Agent::Validate();
}

void Agent::Awake() {
    changingIsInvincibleBool.OnChangeToTrue.Subscribe(Action::Bind<&Agent::RaiseInvincibilityStart>(this));
    changingIsInvincibleBool.OnChangeToFalse.Subscribe(Action::Bind<&Agent::RaiseInvincibilityEnd>(this));
    // Eliminate relies on this flag, which is worked out once here, so a weapon list filled after
    // waking would not be replaced.
    isUsingParticleWeapons = !particleWeapons.empty();
    // A few retirements per weapon may overlap (an agent back in play and out again within an overtime).
    retiredWeapons.reserve(particleWeapons.size() * RetirementsPerWeapon);
}

void Agent::OnEnable() {
    // The call is virtual, so a subclass such as AgentCollidable resets its own state on the same
    // enabling.
    ResetSettings();
}

void Agent::OnDisable() {
    StopAllRoutines();
}

void Agent::OnDestroy() {
    // Retired weapons live at the top level; they go with the agent that would have taken them back.
    for (RetiredWeapon& retired : retiredWeapons)
        if (WeaponParticle* weapon = retired.weapon.Get()) Engine::GameObject::Destroy(&weapon->gameObject());
    retiredWeapons.clear();
}

void Agent::Validate() {
    // Only health is corrected: zero or less becomes 10, while a shield of zero stands and simply
    // means that damage goes straight to health.
    if (health <= 0) health = 10;
}

// With a base health of 100 and a multiplier of 1.5, the maximum, full and current health are all
// set from 150.
void Agent::ResetSettings() {
    // Each setter clamps against the one written before it, so this order is what keeps the record sound.
    currentVitals.SetMaxHealth(health * VitalsMultiplier());
    currentVitals.SetMaxShield(shield * VitalsMultiplier());
    currentVitals.SetFullHealth(health * VitalsMultiplier());
    currentVitals.SetFullShield(shield * VitalsMultiplier());
    currentVitals.SetHealth(health * VitalsMultiplier());
    currentVitals.SetShield(shield * VitalsMultiplier());
}

void Agent::SetIsInvincibleTrigger1(bool value) {
    isInvincibleTrigger1 = value;
    // The two triggers are combined with "or", so clearing one while the other is still set leaves
    // the agent invincible.
    changingIsInvincibleBool.SetCurrentValue(isInvincibleTrigger1 || isInvincibleTrigger2);
}

void Agent::SetIsInvincibleTrigger2(bool value) {
    isInvincibleTrigger2 = value;
    changingIsInvincibleBool.SetCurrentValue(isInvincibleTrigger1 || isInvincibleTrigger2);
}

void Agent::OnTriggerEnter2D(Engine::Collider2D& collider) {
    if (!gameObject().activeInHierarchy()) return;
    // A pass-through agent leaves the munition flying. Without that setting an invincible agent
    // still goes on to the hit handler, and TakeHit is what refuses the damage.
    if (IsInvincible() && isPassthroughWhenInvincible) return;
    if (collider.gameObject().Layer() == OpposingFactionMunitionLayer())
        HitByOpposingFactionMunition(collider);
}

void Agent::Activate() {
    RaiseWith<VitalsBarChangeArgs>(OnActivation, currentVitals);
}

// Listeners hear the shield or health event first, then OnTakeHit, and OnElimination last, because
// elimination is checked only after the damage has been announced.
void Agent::TakeHit(float damage) {
    if (IsInvincible()) return;
    DamageWithShield(damage);
    OnTakeHit.Raise(nullptr);
    if (currentVitals.Health() <= 0) Eliminate();
}

void Agent::DamageWithShield(float damage) {
    // Saved before DamageShield changes it, since the overflow is measured against it. With shield
    // 30, a hit of 50 takes 50 from the shield and 20 from health; a hit of exactly 30 goes to the
    // second branch and leaves health alone.
    float shieldBefore = currentVitals.Shield();
    if (shieldBefore > 0 && damage > shieldBefore) {
        DamageShield(damage);
        DamageHealth(damage - shieldBefore);
    } else if (shieldBefore > 0) {
        DamageShield(damage);
    } else {
        DamageHealth(damage);
    }
}

void Agent::DamageShield(float damage) {
    // The vitals are written before the event is raised, so listeners receive the values after the
    // hit.
    currentVitals.SetShield(currentVitals.Shield() - damage);
    RaiseWith<VitalsBarChangeArgs>(OnShieldDamage, currentVitals);
}

void Agent::DamageHealth(float damage) {
    currentVitals.SetHealth(currentVitals.Health() - damage);
    RaiseWith<VitalsBarChangeArgs>(OnHealthDamage, currentVitals);
}

void Agent::Eliminate() {
    // After the deactivation below, another call stops here, so a late hit neither swaps the
    // weapons nor raises the event again.
    if (!gameObject().activeInHierarchy()) return;
    // This has to come before the deactivation: the old weapons are detached from the agent here,
    // so switching the agent off does not switch them off too.
    if (isUsingParticleWeapons) ReplaceParticleWeapons();
    OnElimination.Raise(nullptr);
    gameObject().SetActive(false);
}

void Agent::ReplaceParticleWeapons() {
    for (std::size_t place = 0; place < particleWeapons.size(); ++place) {
        Engine::Ref<WeaponParticle>& slot = particleWeapons[place];
        WeaponParticle* weapon = slot.Get();
        if (!weapon) continue;
        Engine::GameObject& old = weapon->gameObject();
        WeaponParticle* next = TakeParkedWeapon(place);
        if (next) {
            // Placed as Instantiate places a copy: under the same parent, at the old one's pose. The old
            // one leaves first, so that the parent's list of children never outgrows its room.
            Engine::GameObject& copy = next->gameObject();
            // Parent and pose are read while the old weapon is still attached, as Parent() no
            // longer gives the agent's side once it is detached.
            Engine::GameObject* parent = old.Parent();
            const Engine::Vector3 localScale = old.transform.localScale;
            const Engine::Vector3 position = old.transform.position();
            const float rotation = old.transform.rotation();
            const bool active = old.activeSelf();
            old.SetParent(nullptr);
            next->Recommission(*weapon);
            copy.SetLayer(old.Layer());
            copy.SetParent(parent, false);
            // Set after the parenting, because a local scale is relative to the parent.
            copy.transform.localScale = localScale;
            copy.transform.SetPosition(position);
            copy.transform.SetRotation(rotation);
            if (copy.Name() != old.Name()) copy.AssignName(old.Name());
            // Activation comes last, so the copy comes back into play with its layer, parent, pose
            // and name already in place.
            copy.SetActive(active);
        } else {
            // Here the old weapon stays attached until the clone exists, because its parent is
            // passed to Instantiate.
            Engine::GameObject* clone =
                Engine::Instantiate(old, old.transform.position(), old.transform.rotation(), old.Parent());
            clone->SetName(old.Name());
            next = clone->GetComponent<WeaponParticle>();
            old.SetParent(nullptr);
        }
        // Decommissioning waits until the replacement is made, so a clone is taken from the weapon
        // as it was in use.
        weapon->Decommision();
        // The place is stored with the weapon so that it can later return only to the slot it came
        // from. When a parked weapon was just taken off the list, this puts the list back to its
        // former length or less.
        retiredWeapons.push_back({Engine::Ref<WeaponParticle>(weapon), place});
        slot = next;
    }
}

void Agent::PrepareSpareParticleWeapons(int perWeapon) {
    // The room its wake makes, made now: a copy held back in a pool wakes in play.
    retiredWeapons.reserve(std::max(
        particleWeapons.size() * RetirementsPerWeapon,
        retiredWeapons.size() + particleWeapons.size() * static_cast<std::size_t>(std::max(perWeapon, 0))));
    for (int round = 0; round < perWeapon; ++round)
        for (std::size_t place = 0; place < particleWeapons.size(); ++place) {
            WeaponParticle* weapon = particleWeapons[place].Get();
            if (!weapon) continue;
            Engine::GameObject& old = weapon->gameObject();
            // At the top level, so that it wakes (and its effects bind to it) before it is put away.
            Engine::GameObject* clone =
                Engine::Instantiate(old, old.transform.position(), old.transform.rotation());
            clone->SetName(old.Name());
            if (WeaponParticle* spare = clone->GetComponent<WeaponParticle>()) {
                spare->PutAway();
                // Spares join the same list as retired weapons, so TakeParkedWeapon needs no
                // separate path to find them.
                retiredWeapons.push_back({Engine::Ref<WeaponParticle>(spare), place});
            } else
                Engine::GameObject::Destroy(clone);
        }
}

// Searches and compacts the list in one pass, keeping its order, so the earliest match is taken.
// For place 1 in the list [place 0, destroyed, parked 1, parked 1], the third entry is returned,
// the fourth moves to index 1, and the two left over at the end are erased.
WeaponParticle* Agent::TakeParkedWeapon(std::size_t place) {
    WeaponParticle* found = nullptr;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < retiredWeapons.size(); ++i) {
        RetiredWeapon& retired = retiredWeapons[i];
        WeaponParticle* weapon = retired.weapon.Get();
        if (!weapon) continue; // destroyed meanwhile (a scene change, or by hand)
        // A weapon of the right place that is not yet parked, or is still active, stays listed for
        // a later call.
        if (!found && retired.place == place && weapon->IsParked() && !weapon->gameObject().activeSelf()) {
            found = weapon;
            continue;
        }
        // The index test avoids moving an entry onto itself while nothing has been dropped yet.
        if (kept != i) retiredWeapons[kept] = std::move(retired);
        ++kept;
    }
    retiredWeapons.erase(retiredWeapons.begin() + static_cast<std::ptrdiff_t>(kept), retiredWeapons.end());
    return found;
}

std::string Agent::EventName(AgentEvent agentEvent) {
    auto names = EnumNames(agentEvent);
    int i = static_cast<int>(agentEvent);
    return i >= 0 && static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)]
                                                                : std::to_string(i);
}

// Runs from the member initialisers of the event references, so `events` and `offered` must stay
// declared above those references. The returned reference points into this agent's own array and
// is good only as long as the agent itself. TranslationError equals EventCount, so offering it
// would make the bitset throw.
CoreEvent& Agent::Offer(AgentEvent agentEvent) {
    const auto i = static_cast<std::size_t>(agentEvent);
    offered.set(i);
    // Listeners subscribe when the agent first comes into play; the room is made with the agent (when its
    // pool fills), so that a first entry allocates nothing.
    events[i].Reserve(ListenerRoom);
    return events[i];
}

bool Agent::Offers(AgentEvent agentEvent) const {
    const auto i = static_cast<std::size_t>(agentEvent);
    // The range check comes first because test() throws beyond the end. TranslationError fails it,
    // and so does a negative number, which becomes a huge size.
    return i < EventCount && offered.test(i);
}

CoreEvent* Agent::Event(AgentEvent agentEvent) {
    return Offers(agentEvent) ? &events[static_cast<std::size_t>(agentEvent)] : nullptr;
}

void Agent::Subscribe(const CoreDelegate& method, AgentEvent agentEvent) {
    if (CoreEvent* event = Event(agentEvent)) {
        event->Subscribe(method);
        return;
    }
    // AgentEventTranslator returns this value when it finds no counterpart, so it gets its own,
    // longer explanation in the log.
    if (agentEvent == AgentEvent::TranslationError)
        Engine::Log::Write("Agent: agent: " + gameObject().Name() + ". Event : " + EventName(agentEvent) +
                           " failed to subscribe. Have you modified one of the agents (Enemy, Player, etc..) "
                           "subscribe method or "
                           "one of the agents enum events? The agent is getting a translation error which is "
                           "a result of not "
                           "being able to translate into a proper agent event. Please note this error can "
                           "come from anything "
                           "that subscribes to an agent. It can be for example a SFX, an FX Spawner or "
                           "anything that uses this "
                           "sub method.");
    else
        Engine::Log::Write(
            "Agent: " + gameObject().Name() +
            ". failed to subscribe the method to the agent event of: " + EventName(agentEvent));
}

void Agent::TakeMunitionHit(Engine::GameObject& munition, MunitionPool* pool, const char* noPoolLine,
                            const char* noEntryLine) {
    // The munition is told of its hit before it is despawned or switched off below.
    if (isTriggeringMunitionFXWhenHit)
        if (Munition* hit = munition.GetComponent<Munition>()) hit->NotifyOfOnHit();
    // Without a pool there is no damage table either, so the munition is only switched off and the
    // agent takes no damage.
    if (!pool) {
        Engine::Log::Write(noPoolLine);
        munition.SetActive(false);
        return;
    }
    // Despawning comes before the invincibility check, so an invincible agent still uses up the
    // munition.
    pool->Despawn(&munition);
    if (IsInvincible()) return;
    const auto& damageByName = pool->MunitionDamageByName();
    auto entry = damageByName.find(munition.Name());
    // A munition whose name is not in the table is already back in its pool and costs the agent
    // nothing but a log line.
    if (entry == damageByName.end()) {
        Engine::Log::Write(noEntryLine);
        return;
    }
    TakeHit(entry->second);
}

} // namespace Orvane
