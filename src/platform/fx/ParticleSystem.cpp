/*
 * Moves, collides, emits and draws particles held in parallel arrays. Update hands the frame time
 * to Simulate, which carries rows along with the object, fires a pending burst, ages and sweeps
 * the rows, removes the marked ones, emits by rate and interval, and reports collisions last.
 * Emission ends in Emit, which fills row `count`, and removal in Kill, which keeps the live rows
 * packed. Systems share a list of the enabled ones, kept by OnEnable and OnDisable and walked by
 * DrawAll, as well as a seed counter and a collision scratch.
 */
#include "platform/fx/ParticleSystem.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);
ENGINE_REGISTER_COMPONENT(ParticleSystemRenderer);

namespace {
// Allocated once and not freed, so a system destroyed during static teardown can still take itself
// off the list.
std::vector<ParticleSystem*>& enabledSystems() {
    static std::vector<ParticleSystem*>* list = new std::vector<ParticleSystem*>;
    return *list;
}
std::uint64_t seedCounter = 0x9E3779B97F4A7C15ull;
// The bodies a system's particles are tested against, gathered afresh in each step: one scratch for every
// system, as a step uses it only while it moves its own particles, so that it grows to its size once.
Physics::ProbeQuery& sharedProbes() {
    static Physics::ProbeQuery* probes = new Physics::ProbeQuery;
    return *probes;
}
constexpr int MaxParticlesLimit = 1 << 20;
} // namespace

ParticleSystem::ParticleSystem() {
    // Looks only: a stream of its own, so particles never shift the game's random sequence.
    seedCounter += 0x9E3779B97F4A7C15ull;
    // The shifts and xors of Random01 would turn a state of 0 into 0 for ever, so the lowest bit
    // is forced on.
    rng = seedCounter | 1;
}

// Leaves the buffers and the place in the enabled list alone, so it can be called whether or not
// the system is enabled. A burst that was still pending is dropped; the next OnEnable arms it
// again.
void ParticleSystem::Recycle() {
    Clear();
    rateAccumulator = 0;
    burstTimer = 0;
    burstPending = false;
    hasLastOrigin = false;
    lastOrigin = {};
    // The next stream in the sequence, as a system made now would take.
    seedCounter += 0x9E3779B97F4A7C15ull;
    rng = seedCounter | 1;
}

ParticleSystem::~ParticleSystem() {
    // Takes the pointer off the enabled list, or DrawAll would follow it after the object is gone.
    // It does nothing if the system is already disabled.
    OnDisable();
}

void ParticleSystem::Reflect(Fields& f) {
    f.Field("maxParticles", maxParticles);
    f.Field("startLifetime", startLifetime);
    f.Field("lifetimeVariation", lifetimeVariation);
    f.Field("startSpeed", startSpeed);
    f.Field("speedVariation", speedVariation);
    f.Field("startSize", startSize);
    f.Field("sizeVariation", sizeVariation);
    f.Field("startRotation", startRotation);
    f.Field("randomStartRotation", randomStartRotation);
    f.Field("rotationSpeed", rotationSpeed);
    f.Field("startColor", startColor);
    f.Field("gravity", gravity);
    f.Field("drag", drag);
    f.Field("emissionEnabled", emissionEnabled);
    f.Field("clearOnEnable", clearOnEnable);
    f.Field("followObject", followObject);
    f.Field("rateOverTime", rateOverTime);
    f.Field("burstCount", burstCount);
    f.Field("burstInterval", burstInterval);
    f.Field("shapeRadius", shapeRadius);
    f.Field("shapeArc", shapeArc);
    f.Field("sizeOverLifetime", sizeOverLifetime);
    f.Field("rotationOverLifetime", rotationOverLifetime);
    f.Field("colorOverLifetime", colorOverLifetime);
    f.Field("velocityOverLifetimeX", velocityOverLifetimeX);
    f.Field("velocityOverLifetimeXScale", velocityOverLifetimeXScale);
    f.Field("trailsEnabled", trailsEnabled);
    f.Field("trailTime", trailTime);
    f.Field("trailWidth", trailWidth);
    f.Field("trailWidthOverTrail", trailWidthOverTrail);
    f.Field("collisionEnabled", collisionEnabled);
    // Content holds the mask as a list of layer numbers: bits 3 and 5 are written as [3, 5].
    std::vector<int> layers;
    if (!f.Loading())
        for (int l = 0; l < LayerCount; ++l)
            if (collisionMask & LayerBit(l)) layers.push_back(l);
    f.Field("collisionLayers", layers);
    if (f.Loading()) {
        // Cleared only when the content names the field, so content without it keeps the current
        // mask. An empty list leaves 0, which switches collisions off in Simulate.
        if (f.Find("collisionLayers")) collisionMask = 0;
        for (int l : layers) {
            if (l < 0 || l >= LayerCount) f.Fail("collision layers are 0 to 31");
            collisionMask |= LayerBit(l);
        }
        if (maxParticles < 1 || maxParticles > MaxParticlesLimit) f.Fail("maxParticles is 1 to 1048576");
    }
    f.Field("colliderRadiusScale", colliderRadiusScale);
}

void ParticleSystem::Awake() {
    EnsureCapacity();
}

// Called from Awake, Emit and Simulate, since maxParticles is public and may change at any time.
// The arrays only grow: lowering the limit keeps the rows already there, and Emit refuses new ones
// until `count` falls below it.
void ParticleSystem::EnsureCapacity() {
    maxParticles = std::clamp(maxParticles, 1, MaxParticlesLimit);
    const std::size_t n = std::size_t(maxParticles);
    if (posX.size() >= n) return;
    for (auto* v : {&posX, &posY, &velX, &velY, &age, &life, &size0, &rot, &spin, &trailClock})
        v->resize(n);
    color0.resize(n);
    trailX.resize(n * TrailPoints);
    trailY.resize(n * TrailPoints);
    trailCount.resize(n);
    trailHead.resize(n);
    dead.resize(n);
    // A particle dies at its first hit, so one step records at most one collision per row and this
    // room is enough.
    collisions.reserve(n);
}

void ParticleSystem::ReserveEnabled(std::size_t count) {
    enabledSystems().reserve(count);
}

void ParticleSystem::ReserveCollisions(std::uint32_t layerMask, std::size_t bodies, std::size_t cellsBeyond) {
    sharedProbes().Reserve(Physics2D::World(), layerMask, bodies, cellsBeyond);
}

void ParticleSystem::OnEnable() {
    // A system already listed keeps its slot, so enabling twice does not draw it twice.
    if (registryIndex < 0) {
        registryIndex = int(enabledSystems().size());
        enabledSystems().push_back(this);
    }
    burstTimer = 0;
    rateAccumulator = 0;
    if (clearOnEnable) Clear();
    // Forgets where the object was, so a move made while disabled does not drag the kept particles
    // along at the next step.
    hasLastOrigin = false;
    // At the first step, once whoever enabled the object has placed and scaled it.
    burstPending = emissionEnabled && burstCount > 0;
}

// Removes in constant time by moving the last entry into the hole: with [A, B, C], removing A
// leaves [C, B] and C's index becomes 0. If this system is itself the last entry, the index is
// first written back to it, which is why -1 must be set at the end.
void ParticleSystem::OnDisable() {
    if (registryIndex < 0) return;
    auto& list = enabledSystems();
    std::size_t i = std::size_t(registryIndex);
    list[i] = list.back();
    list[i]->registryIndex = int(i);
    list.pop_back();
    registryIndex = -1;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

// Advances the state and keeps its top 24 bits, scaled by 2^-24. A float holds 24 bits exactly, so
// nothing rounds up and the result is at least 0 and below 1.
float ParticleSystem::Random01() {
    rng ^= rng << 13;
    rng ^= rng >> 7;
    rng ^= rng << 17;
    return float(rng >> 40) * (1.0f / float(1 << 24));
}

void ParticleSystem::Emit(const EmitParams& p) {
    EnsureCapacity();
    if (count >= maxParticles) return; // full: the newest request is dropped, the live ones fly on
    const std::size_t i = std::size_t(count++);
    posX[i] = p.position.x;
    posY[i] = p.position.y;
    velX[i] = p.velocity.x;
    velY[i] = p.velocity.y;
    age[i] = 0;
    // The draw is spread over -1 to 1: with a variation of 0.25, a draw of 0.9 gives 1 + 0.8 *
    // 0.25 = 1.2 times the start lifetime. The floor of 1e-4 below keeps the age / life divisions
    // elsewhere from dividing by zero.
    const float v = lifetimeVariation != 0 ? 1 + (Random01() * 2 - 1) * lifetimeVariation : 1;
    life[i] = p.lifetime > 0 ? p.lifetime : std::max(startLifetime * v, 1e-4f);
    const float sv = sizeVariation != 0 ? 1 + (Random01() * 2 - 1) * sizeVariation : 1;
    size0[i] = p.size > 0 ? p.size : startSize * sv;
    if (!std::isnan(p.rotation))
        rot[i] = p.rotation;
    else
        rot[i] = randomStartRotation ? Random01() * 360.0f : startRotation;
    spin[i] = rotationSpeed;
    color0[i] = startColor;
    trailClock[i] = 0;
    // The trail begins with the place of emission, so the first move already has a segment to
    // draw.
    trailCount[i] = 1;
    trailHead[i] = 0;
    trailX[i * TrailPoints] = p.position.x;
    trailY[i * TrailPoints] = p.position.y;
    // The row may still carry the mark of a particle that died in it.
    dead[i] = 0;
}

// Lifetime and rotation stay at the system's defaults, as does the size when it is 0 or less.
void ParticleSystem::Emit(Vector2 position, Vector2 direction, float speed, float size) {
    EmitParams p;
    p.position = position;
    p.velocity = direction.Normalized() * speed;
    p.size = size;
    Emit(p);
}

void ParticleSystem::EmitFromShape(int n) {
    const Vector3 origin = transform().position();
    // Angles count from the x axis, so up is 90 degrees further. Unrotated with an arc of 60,
    // directions run from 60 to 120 degrees.
    const float up = transform().rotation() + 90.0f;
    // An effect scaled up (a bigger enemy's explosion) throws bigger, faster particles farther.
    const float scale = std::fabs(transform().lossyScale().x);
    for (int k = 0; k < n; ++k) {
        EmitParams p;
        Vector2 offset{};
        if (shapeRadius > 0) {
            // The square root spreads points evenly over the disc's area: a draw of 0.25 gives
            // half the radius, and that inner disc holds a quarter of the area. Without it they
            // would crowd at the centre.
            const float r = shapeRadius * scale * std::sqrt(Random01());
            offset = Vector2::FromAngle(Random01() * 360.0f) * r;
        }
        p.position = origin.xy() + offset;
        const float a = up + (Random01() - 0.5f) * shapeArc;
        const float sv = speedVariation != 0 ? 1 + (Random01() * 2 - 1) * speedVariation : 1;
        p.velocity = Vector2::FromAngle(a) * (startSpeed * sv * scale);
        const float zv = sizeVariation != 0 ? 1 + (Random01() * 2 - 1) * sizeVariation : 1;
        // Kept above 0 because Emit takes a size of 0 as unset and would use the unscaled start
        // size, for instance on an object scaled to 0.
        p.size = std::max(startSize * zv * scale, 1e-4f);
        Emit(p);
    }
}

// velX and velY hold only the lasting velocity; the sideways part is worked out from the age on
// each call, as Simulate does in its step.
Vector2 ParticleSystem::Velocity(int i) const {
    const std::size_t r = std::size_t(i);
    Vector2 v{velX[r], velY[r]};
    if (!velocityOverLifetimeX.Empty())
        v += transform().right() *
             (velocityOverLifetimeX.Evaluate(age[r] / life[r], 0) * velocityOverLifetimeXScale);
    return v;
}

float ParticleSystem::Size(int i) const {
    const std::size_t r = std::size_t(i);
    return size0[r] * sizeOverLifetime.Evaluate(age[r] / life[r], 1);
}

Color ParticleSystem::ColorOf(int i) const {
    const std::size_t r = std::size_t(i);
    const Color a = color0[r], b = colorOverLifetime.Evaluate(age[r] / life[r]);
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vector2 ParticleSystem::TrailPoint(int i, int k) const {
    const std::size_t r = std::size_t(i);
    // The points form a ring written forwards, so older ones lie behind the head: head 2 and k 3
    // give (2 - 3 + 8) % 8 = 7. Adding TrailPoints keeps the remainder from going negative. Only k
    // below TrailCount(i) has been written for this particle.
    const int slot = (trailHead[r] - k + TrailPoints) % TrailPoints;
    return {trailX[r * TrailPoints + std::size_t(slot)], trailY[r * TrailPoints + std::size_t(slot)]};
}

// Changes which particle row i holds, so a loop that kills must run from the back. Row i must be
// live. A new per-particle array has to be copied here too, or its values would stay with the
// wrong particle.
void ParticleSystem::Kill(std::size_t i) {
    const std::size_t last = std::size_t(--count);
    if (i == last) return;
    posX[i] = posX[last];
    posY[i] = posY[last];
    velX[i] = velX[last];
    velY[i] = velY[last];
    age[i] = age[last];
    life[i] = life[last];
    size0[i] = size0[last];
    rot[i] = rot[last];
    spin[i] = spin[last];
    color0[i] = color0[last];
    trailClock[i] = trailClock[last];
    trailCount[i] = trailCount[last];
    trailHead[i] = trailHead[last];
    dead[i] = dead[last];
    std::copy_n(trailX.begin() + std::ptrdiff_t(last * TrailPoints), TrailPoints,
                trailX.begin() + std::ptrdiff_t(i * TrailPoints));
    std::copy_n(trailY.begin() + std::ptrdiff_t(last * TrailPoints), TrailPoints,
                trailY.begin() + std::ptrdiff_t(i * TrailPoints));
}

void ParticleSystem::Clear() {
    count = 0;
    collisions.clear();
}

void ParticleSystem::Simulate(float dt) {
    EnsureCapacity();
    collisions.clear();
    // Written so that NaN stops here as well as zero and negative steps. The collisions are
    // already cleared by then, and a pending burst waits for the next real step.
    if (!(dt > 0)) return;
    const bool sideways = !velocityOverLifetimeX.Empty();
    const Vector2 right = transform().right();
    const bool colliding = collisionEnabled && collisionMask != 0 && count > 0;
    Physics::ProbeQuery& probes = sharedProbes();
    if (colliding) probes.Build(Physics2D::World(), collisionMask);
    const bool anyBodies = colliding && probes.BodyCount() > 0;
    // With drag 2 and a step of 0.1 the speed is multiplied by 0.8. The floor at 0 makes a very
    // long step stop the particle instead of reversing it.
    const float damping = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1;
    // Eight points have seven gaps, so a trailTime of 0.2 records a point about every 0.029
    // seconds.
    const float trailStep = trailTime / float(TrailPoints - 1);
    if (followObject) {
        const Vector2 origin = transform().position().xy();
        // The first step after enabling has no earlier origin and moves nothing.
        const Vector2 moved = hasLastOrigin ? origin - lastOrigin : Vector2{};
        lastOrigin = origin;
        hasLastOrigin = true;
        if (!moved.IsZero())
            for (int i = 0; i < count; ++i) {
                const std::size_t r = std::size_t(i);
                posX[r] += moved.x;
                posY[r] += moved.y;
                for (int k = 0; k < TrailPoints; ++k) {
                    trailX[r * TrailPoints + std::size_t(k)] += moved.x;
                    trailY[r * TrailPoints + std::size_t(k)] += moved.y;
                }
            }
    }
    // After the carry, as these particles start at the new origin and would otherwise be shifted
    // twice; before the motion loop, so they already move in this step. Those emitted further down
    // wait for the next one.
    if (burstPending) {
        burstPending = false;
        EmitFromShape(burstCount);
    }

    const std::size_t n = std::size_t(count);
    // Deaths are only marked here and removed afterwards, so row numbers hold still during the
    // walk. A particle that has run out of life is neither moved nor tested for hits.
    for (std::size_t i = 0; i < n; ++i) {
        age[i] += dt;
        if (age[i] >= life[i]) {
            dead[i] = 1;
            continue;
        }
        velY[i] -= gravity * dt;
        velX[i] *= damping;
        velY[i] *= damping;
        // The sideways speed goes into local copies; added to velX and velY it would pile up from
        // step to step.
        float vx = velX[i], vy = velY[i];
        if (sideways) {
            const float s = velocityOverLifetimeX.Evaluate(age[i] / life[i], 0) * velocityOverLifetimeXScale;
            vx += right.x * s;
            vy += right.y * s;
        }
        const Vector2 from{posX[i], posY[i]};
        const Vector2 to{from.x + vx * dt, from.y + vy * dt};
        if (anyBodies) {
            const float radius =
                0.5f * size0[i] * sizeOverLifetime.Evaluate(age[i] / life[i], 1) * colliderRadiusScale;
            Physics::ProbeHit hit;
            if (probes.FirstHit(from, to, std::max(radius, 0.0f), hit)) {
                ParticleCollision& c = collisions.emplace_back();
                c.body = hit.body;
                c.intersection = hit.point;
                c.normal = hit.normal;
                c.velocity = {vx, vy};
                posX[i] = hit.position.x;
                posY[i] = hit.position.y;
                dead[i] = 1;
                continue;
            }
        }
        posX[i] = to.x;
        posY[i] = to.y;
        rot[i] += spin[i] * rotationOverLifetime.Evaluate(age[i] / life[i], 1) * dt;
        if (trailsEnabled) {
            trailClock[i] += dt;
            // Once the ring is full the count stays at TrailPoints and the new point overwrites
            // the oldest.
            if (trailClock[i] >= trailStep) {
                trailClock[i] = 0;
                trailHead[i] = std::uint8_t((trailHead[i] + 1) % TrailPoints);
                if (trailCount[i] < TrailPoints) ++trailCount[i];
                trailX[i * TrailPoints + trailHead[i]] = to.x;
                trailY[i * TrailPoints + trailHead[i]] = to.y;
            }
        }
    }
    // From the back, so a row moved into a hole has already been looked at.
    for (std::size_t i = n; i-- > 0;)
        if (dead[i]) Kill(i);

    if (emissionEnabled) {
        if (rateOverTime > 0) {
            // Fractions carry over between steps: a rate of 30 at 60 steps a second adds 0.5 each
            // time, so one particle appears every second step.
            rateAccumulator += rateOverTime * dt;
            const int k = int(rateAccumulator);
            rateAccumulator -= float(k);
            if (k > 0) EmitFromShape(k);
        }
        if (burstInterval > 0 && burstCount > 0) {
            burstTimer += dt;
            // A long step catches up on its bursts: an interval of 0.5 and a step of 1.2 from rest
            // fire two and leave 0.2 on the timer.
            while (burstTimer >= burstInterval) {
                burstTimer -= burstInterval;
                EmitFromShape(burstCount);
            }
        }
    }
    // Last, so that handlers find the rows packed and this step's emission done.
    if (!collisions.empty()) DeliverCollisions();
}

void ParticleSystem::DeliverCollisions() {
    // Brings hits on the same body together so that each run becomes one call: bodies 7, 3, 7
    // become 3, 7, 7 and give two calls, with one hit and then two.
    std::sort(
        collisions.begin(), collisions.end(),
        [](const ParticleCollision& a, const ParticleCollision& b) { return a.body.index < b.body.index; });
    // Filled in even without a handler, for those who read LastCollisions.
    for (ParticleCollision& c : collisions)
        c.collider = Physics2D::ColliderOf(c.body);
    if (!onCollision) return;
    // Handlers may disable or destroy what was hit; each group resolves its collider again first.
    std::size_t start = 0;
    while (start < collisions.size()) {
        std::size_t end = start + 1;
        while (end < collisions.size() && collisions[end].body == collisions[start].body)
            ++end;
        Collider2D* collider = Physics2D::ColliderOf(collisions[start].body);
        // The span points into `collisions`, so a handler that wants the hits beyond the next
        // Simulate or Clear must copy them.
        if (collider)
            onCollision(collider->gameObject(),
                        std::span<const ParticleCollision>(collisions.data() + start, end - start));
        start = end;
    }
}

void ParticleSystemRenderer::Reflect(Fields& f) {
    f.Field("sprite", sprite);
    f.Field("trailSprite", trailSprite);
    f.Field("additive", additive);
    f.Field("sortingOrder", sortingOrder);
    f.Field("trailColor", trailColor);
    // Loading the sprites here reports a bad path with the content; DrawAll merely skips what it
    // cannot load.
    if (f.Loading()) {
        if (!sprite.empty() && !Graphics::LoadSprite(sprite))
            f.Fail("cannot load the sprite '" + sprite + "'");
        if (!trailSprite.empty() && !Graphics::LoadSprite(trailSprite))
            f.Fail("cannot load the sprite '" + trailSprite + "'");
    }
}

void ParticleSystem::DrawAll(Render::DrawList& list) {
    for (ParticleSystem* ps : enabledSystems()) {
        if (ps->count == 0) continue;
        const ParticleSystemRenderer* r = ps->GetComponent<ParticleSystemRenderer>();
        if (!r || !r->enabled() || r->sprite.empty()) continue;
        const Render::Sprite* sprite = Graphics::LoadSprite(r->sprite);
        if (!sprite) continue;
        const Rect local = sprite->LocalBounds();
        // The sprite's longer side is made to match the particle's size: a 2 by 1 sprite at size
        // 0.5 is scaled by 0.25 and covers 0.5 by 0.25. The floor avoids dividing by zero.
        const float extent = std::max(std::max(local.width, local.height), 1e-6f);
        const float depth = ps->transform().position().z;
        Render::SpriteDraw d;
        d.depth = depth;
        d.order = r->sortingOrder;
        d.additive = r->additive;
        if (ps->trailsEnabled) {
            const Render::Sprite* ts = r->trailSprite.empty() ? sprite : Graphics::LoadSprite(r->trailSprite);
            if (ts) {
                const Rect tl = ts->LocalBounds();
                const float tw = std::max(tl.width, 1e-6f), th = std::max(tl.height, 1e-6f);
                d.sprite = ts;
                const Color tc = r->trailColor;
                for (int i = 0; i < ps->count; ++i) {
                    const int points = ps->TrailCount(i);
                    // The chain starts at the particle itself, then runs from the newest point to
                    // the oldest.
                    Vector2 head = ps->Position(i);
                    const Color c = ps->ColorOf(i);
                    d.tint = {c.r * tc.r, c.g * tc.g, c.b * tc.b, c.a * tc.a};
                    for (int k = 0; k < points; ++k) {
                        const Vector2 tail = ps->TrailPoint(i, k);
                        const Vector2 seg = head - tail;
                        const float len = seg.Magnitude();
                        const float u = float(k) / float(TrailPoints - 1);
                        // Without keys the width falls evenly from full at k 0 to nothing at k 7.
                        const float width = ps->trailWidth * ps->trailWidthOverTrail.Evaluate(u, 1 - u);
                        if (len > 1e-5f && width > 0) {
                            d.position = (head + tail) * 0.5f;
                            d.rotation = std::atan2(seg.y, seg.x) * Rad2Deg;
                            // The sprite's x side is stretched along the segment and its y side
                            // across it, so a segment of 0.5 with a sprite 2 wide scales x by
                            // 0.25.
                            d.scale = {len / tw, width / th};
                            list.Add(d);
                        }
                        // Also done when the segment was too short or thin to draw, so the next
                        // one starts from the right point.
                        head = tail;
                    }
                }
            }
        }
        // The same draw record serves the particles: depth, order and blending carry over, and
        // whatever the trails changed is set again.
        d.sprite = sprite;
        for (int i = 0; i < ps->count; ++i) {
            const float s = ps->Size(i) / extent;
            d.position = ps->Position(i);
            d.rotation = ps->rot[std::size_t(i)];
            d.scale = {s, s};
            d.tint = ps->ColorOf(i);
            list.Add(d);
        }
    }
}

} // namespace Engine
