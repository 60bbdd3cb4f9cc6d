#pragma once
// Gravity-mode particle emitters described by property-list files (XML plists with the usual
// emitter keys: maxParticles, duration, angle(+Variance), speed(+Variance), gravityx/y,
// radial/tangentialAcceleration(+Variance), particleLifespan(+Variance),
// start/finishParticleSize(+Variance), start/finishColor{Red,Green,Blue,Alpha}(+Variance...),
// sourcePositionVariancex/y, rotationStart/End(+Variance), blendFuncSource/Destination,
// textureFileName relative to the plist).
//
// Particles are emitted in the system's parent space at the system's position (they stay
// where they were emitted when the system moves); the system's scale and rotation apply to
// them, so a scaled system draws a scaled effect. Emission rate = maxParticles / life per
// second; duration -1 emits forever, else emission stops after duration seconds.
// Randomness comes from the system's own generator, never from the C library's rand(): the
// game's random sequence is the game's. An unreadable file gives a system that emits nothing,
// logs once and is reported as unusable. maxParticles is capped at kMaxParticles; a system that
// can hold no particle is never active.

#include "engine/core/Node.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qe {

class Texture;

struct EmitterConfig {
    int maxParticles = 0;
    float duration = -1;           // seconds; -1 emits forever
    float angle = 0, angleVar = 0; // degrees, counter-clockwise from +x
    float speed = 0, speedVar = 0;
    Vec2 gravity, sourcePosVar;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float life = 1, lifeVar = 0;
    float startSize = 0, startSizeVar = 0, endSize = -1, endSizeVar = 0; // endSize -1: = start
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {}, endColor[4] = {1, 1, 1, 0},
          endColorVar[4] = {};
    bool additive = false; // blend source alpha / one instead of normal alpha blending
    std::string textureFile;
};

// Parses a plist file's text; false on malformed XML or a missing emitter.
bool parseEmitterConfig(const std::string& xml, EmitterConfig& out);

class ParticleSystem : public Node {
public:
    // textureFileName in the file is taken relative to the file's folder; config().textureFile
    // then holds the resolved asset name.
    // The file is parsed once per program run (by its full path) and its settings reused.
    static ParticleSystem* create(const std::string& plistFile);
    // textureFile relative to the asset folder; empty draws plain squares of the colour.
    static ParticleSystem* create(const EmitterConfig& config);
    ~ParticleSystem() override;
    static constexpr int kMaxParticles = 10000;

    // Seeds this system's generator (systems are seeded from a process-wide counter otherwise).
    void seed(std::uint32_t s) { m_rng.seed(s); }
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    void resetSystem();
    // True while emitting or while particles are alive.
    bool isActive() const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Remove the system from its parent once it is no longer active.
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    const EmitterConfig& config() const { return m_config; }

    // Steps emission and particles; scheduled as the per-frame update when the system enters.
    void update(float dt) override;
    void onEnter() override;
    // Keeps the parent's transform: particles are drawn in the parent's space.
    void visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity,
               Color3B parentColor) override;
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity,
              Color3B color) override;

    // pos and dir are in the file's units relative to the emission point; startPos is the
    // system's position (parent space) when the particle was emitted.
    struct Particle {
        Vec2 pos, startPos, dir;
        float radialAccel, tangentialAccel;
        float color[4], deltaColor[4];
        float size, deltaSize, rotation, deltaRotation;
        float timeToLive;
    };

private:
    explicit ParticleSystem(const EmitterConfig& config);
    void emit();
    EmitterConfig m_config;
    Texture* m_texture = nullptr;
    std::vector<Particle> m_particles;
    std::minstd_rand m_rng;
    float m_elapsed = 0, m_emitCounter = 0;
    Affine m_parentWorld;
    bool m_active = true, m_autoRemove = false;
};

} // namespace qe
