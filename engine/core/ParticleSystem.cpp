/*
 * Reads emitter settings from property-list XML, then emits, moves and draws the particles they
 * describe. Settings pass from the file's text through the parser into a configuration cached by
 * full path, and each system works on its own copy. Entering the scene schedules the per-frame
 * update, which emits at the configured rate, ages and moves the live particles, and drops the
 * dead ones. Drawing changes no particle: visit stores the parent's transform, and draw combines
 * it with the system's scale and rotation and the emission point of each particle. Stopping ends
 * emission only, so a system counts as active until its last particle has died.
 */
#include "engine/core/ParticleSystem.h"

#include "engine/core/Assets.h"
#include "engine/core/ParseFloat.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture.h"
#include "engine/core/detail/Create.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <pugixml.hpp>
#include <string_view>

namespace qe {

namespace {

constexpr float kRadPerDeg = std::numbers::pi_v<float> / 180;

std::string lowerCase(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

// Seeds successive systems from a counter, scrambled so that neighbouring seeds do not give
// visibly related sequences (the generator's output is linear in its seed).
std::uint32_t nextSeed() {
    // Incremented before use, so the first value scrambled is 1; the steps below would turn 0 into
    // 0.
    static std::uint32_t counter = 0;
    std::uint32_t x = ++counter;
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Uniform in [-1, 1].
float spread(std::minstd_rand& rng) {
    constexpr double lo = std::minstd_rand::min(), hi = std::minstd_rand::max();
    // Worked out in double, as a float cannot hold the generator's full range of integers exactly.
    // The smallest draw gives -1, the largest 1.
    return static_cast<float>((static_cast<double>(rng()) - lo) / (hi - lo) * 2 - 1);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::uint8_t toByte(float v) {
    // Rounds to nearest: 254.5 becomes 255. The clamp comes first, so the sum is at most 255.5 and
    // the cast stays in range.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

} // namespace

// Writes out only on success; on any failure the caller's configuration is left as it was.
bool parseEmitterConfig(const std::string& xml, EmitterConfig& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    // The settings may sit in a dict under a plist root or in a dict that is itself the root.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) return false;

    // Keys compare without case: files in the wild spell some of them with a capital.
    std::map<std::string, std::string> values;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        // A key directly followed by another key, or by nothing, has no value and is skipped. When
        // a key occurs twice, the later value wins.
        if (!value || std::string_view(value.name()) == "key") continue;
        const std::string_view type = value.name();
        // Booleans are elements without text, so they are stored as digits that the number reader
        // below accepts.
        values[lowerCase(key.text().as_string())] = type == "true"    ? "1"
                                                    : type == "false" ? "0"
                                                                      : value.text().as_string();
    }
    if (!values.contains("maxparticles")) return false;

    // Leaves the field at its default when the key is missing or its text does not start with a
    // number; text after the number is ignored.
    auto number = [&](const std::string& key, float& field) {
        auto it = values.find(lowerCase(key));
        if (it == values.end()) return;
        const std::string& text = it->second;
        if (const auto parsed = parseFloat(text)) field = parsed->value;
    };

    EmitterConfig c;
    float maxParticles = 0, blendDestination = 0;
    number("maxParticles", maxParticles);
    c.maxParticles = static_cast<int>(std::lround(maxParticles));
    const std::pair<const char*, float*> fields[] = {
        {"duration", &c.duration},
        {"angle", &c.angle},
        {"angleVariance", &c.angleVar},
        {"speed", &c.speed},
        {"speedVariance", &c.speedVar},
        {"gravityx", &c.gravity.x},
        {"gravityy", &c.gravity.y},
        {"sourcePositionVariancex", &c.sourcePosVar.x},
        {"sourcePositionVariancey", &c.sourcePosVar.y},
        {"radialAcceleration", &c.radialAccel},
        {"radialAccelVariance", &c.radialAccelVar},
        {"tangentialAcceleration", &c.tangentialAccel},
        {"tangentialAccelVariance", &c.tangentialAccelVar},
        {"particleLifespan", &c.life},
        {"particleLifespanVariance", &c.lifeVar},
        {"startParticleSize", &c.startSize},
        {"startParticleSizeVariance", &c.startSizeVar},
        {"finishParticleSize", &c.endSize},
        {"finishParticleSizeVariance", &c.endSizeVar},
        {"rotationStart", &c.startSpin},
        {"rotationStartVariance", &c.startSpinVar},
        {"rotationEnd", &c.endSpin},
        {"rotationEndVariance", &c.endSpinVar},
        {"blendFuncDestination", &blendDestination},
    };
    for (const auto& [key, field] : fields)
        number(key, *field);
    const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        const std::string channel = channels[i];
        number("startColor" + channel, c.startColor[i]);
        number("startColorVariance" + channel, c.startColorVar[i]);
        number("finishColor" + channel, c.endColor[i]);
        number("finishColorVariance" + channel, c.endColorVar[i]);
    }
    constexpr float kGlOne = 1; // the GL blend factor ONE
    // The exact comparison works because 1 is exact in a float. Without the key the value stays 0,
    // which means normal alpha blending.
    c.additive = blendDestination == kGlOne;
    if (auto it = values.find("texturefilename"); it != values.end()) c.textureFile = it->second;
    out = std::move(c);
    return true;
}

ParticleSystem::ParticleSystem(const EmitterConfig& config) : m_config(config) {
    // The clamp must come before the reserve below. Since update emits only while there is room,
    // the particle vector then never has to reallocate.
    m_config.maxParticles = std::clamp(m_config.maxParticles, 0, kMaxParticles);
    m_rng.seed(nextSeed());
    m_particles.reserve(static_cast<std::size_t>(m_config.maxParticles));
    if (!m_config.textureFile.empty()) {
        m_texture = TextureCache::instance().get(m_config.textureFile);
        m_texture->retain();
    }
    m_active = m_config.maxParticles > 0;
}

ParticleSystem::~ParticleSystem() {
    if (m_texture) m_texture->release();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    // Each file is read and parsed once; effects started again and again share the result. A
    // file that cannot be read or parsed is tried (and reported) anew each time.
    static std::map<std::string, EmitterConfig> parsed;
    const std::string path = Assets::fullPath(plistFile);
    if (const auto it = parsed.find(path); it != parsed.end()) return create(it->second);
    EmitterConfig config;
    const auto text = Assets::readText(plistFile);
    if (!text || !parseEmitterConfig(*text, config)) {
        Assets::reportUnusable(plistFile);
        // The configuration still has its defaults here, with maxParticles 0, so the system never
        // becomes active.
        return create(config);
    }
    if (const auto slash = plistFile.rfind('/');
        slash != std::string::npos && !config.textureFile.empty()) {
        // "fx/fire.plist" naming "spark.png" gives "fx/spark.png". This is done before caching, so
        // reused settings already hold the resolved name.
        config.textureFile = plistFile.substr(0, slash + 1) + config.textureFile;
    }
    return create(parsed.emplace(path, config).first->second);
}

ParticleSystem* ParticleSystem::create(const EmitterConfig& config) {
    return detail::autoreleased(new ParticleSystem(config));
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    m_active = m_config.maxParticles > 0;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

bool ParticleSystem::isActive() const {
    return m_active || !m_particles.empty();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The order and number of random draws decide what a given seed produces; adding, dropping or
// swapping a draw changes the effect for that seed.
void ParticleSystem::emit() {
    const EmitterConfig& c = m_config;
    auto r = [this] { return spread(m_rng); };
    Particle p{};
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * r());
    // Turns a total change into a change per second: alpha going from 1 to 0 over 2 seconds
    // changes by -0.5 per second. A particle with no lifetime gets 0 instead of a division by
    // zero, and update removes it in the same frame.
    const float perLife = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    p.startPos = position();
    p.pos = {c.sourcePosVar.x * r(), c.sourcePosVar.y * r()};
    const float angle = (c.angle + c.angleVar * r()) * kRadPerDeg;
    const float speed = c.speed + c.speedVar * r();
    p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVar * r();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * r();
    for (int i = 0; i < 4; ++i) {
        const float start = clamp01(c.startColor[i] + c.startColorVar[i] * r());
        const float end = clamp01(c.endColor[i] + c.endColorVar[i] * r());
        p.color[i] = start;
        p.deltaColor[i] = (end - start) * perLife;
    }
    const float startSize = std::max(0.0f, c.startSize + c.startSizeVar * r());
    const float endSize =
        c.endSize == -1 ? startSize : std::max(0.0f, c.endSize + c.endSizeVar * r());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * perLife;
    const float startSpin = c.startSpin + c.startSpinVar * r();
    const float endSpin = c.endSpin + c.endSpinVar * r();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perLife;
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    const auto capacity = static_cast<std::size_t>(m_config.maxParticles);
    if (m_active) { // so maxParticles > 0
        if (m_config.life > 0) {
            // Seconds between emissions: life 2 with 100 particles gives 0.02. A frame of 0.05
            // then emits two and carries 0.01 over to the next frame.
            const float interval = m_config.life / static_cast<float>(m_config.maxParticles);
            // A full system does not save up emissions for later.
            if (m_particles.size() < capacity) m_emitCounter += dt;
            while (m_particles.size() < capacity && m_emitCounter >= interval) {
                emit();
                m_emitCounter -= interval;
            }
        }
        m_elapsed += dt;
        // Checked after emitting, so the frame that reaches the duration still emits its share.
        if (m_config.duration >= 0 && m_elapsed >= m_config.duration) stopSystem();
    }

    // Particles emitted just above are stepped too, by the whole frame time.
    for (Particle& p : m_particles) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        const float distance = p.pos.length();
        // At the emission point there is no outward direction, so both accelerations are zero
        // there and only gravity acts. The tangent is the outward direction turned a quarter
        // counter-clockwise: (1, 0) gives (0, 1).
        const Vec2 radial = distance > 0 ? p.pos / distance : Vec2{};
        const Vec2 tangential{-radial.y, radial.x};
        p.dir += (radial * p.radialAccel + tangential * p.tangentialAccel + m_config.gravity) * dt;
        // Uses the velocity just updated, so the order of these two lines affects the path.
        p.pos += p.dir * dt;
        for (int i = 0; i < 4; ++i)
            p.color[i] += p.deltaColor[i] * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Keeps the survivors in order, so older particles are still drawn before newer ones.
    std::erase_if(m_particles, [](const Particle& p) { return p.timeToLive <= 0; });

    if (m_autoRemove && !isActive() && parent()) {
        // Removal may drop the last owner; keep this alive until the frame's end.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::visit(Renderer& renderer, const Affine& parentWorld,
                           std::uint8_t parentOpacity, Color3B parentColor) {
    // Must be stored before the base call, which leads to draw; draw's own world transform already
    // includes the system's current position, which must not move emitted particles.
    m_parentWorld = parentWorld;
    Node::visit(renderer, parentWorld, parentOpacity, parentColor);
}

void ParticleSystem::draw(Renderer& renderer, const Affine& /*world*/, std::uint8_t opacity,
                          Color3B color) {
    // The system's scale and rotation, without its position: each particle is placed at the
    // position the system had when it was emitted.
    const Affine toParent = nodeToParentTransform();
    const BlendMode blend = m_config.additive ? BlendMode::Additive : BlendMode::Alpha;
    for (const Particle& p : m_particles) {
        const float alpha = clamp01(p.color[3]) * static_cast<float>(opacity);
        // An alpha below 0.5 would round to 0 in toByte, so nothing visible is skipped.
        if (p.size <= 0 || alpha < 0.5f) continue;
        const Affine emitter{toParent.a, toParent.b,   toParent.c,
                             toParent.d, p.startPos.x, p.startPos.y};
        // A square of the particle's size centred on it, turned clockwise about its centre.
        const float cs = std::cos(p.rotation * kRadPerDeg), sn = std::sin(p.rotation * kRadPerDeg);
        const float h = p.size / 2;
        // The offset brings the square's centre (h, h) onto the particle's position. For size 10
        // at the origin, the corner lands at (-5, -5) unrotated and at (-5, 5) after 90 degrees
        // clockwise.
        const Affine square{cs, -sn, sn, cs, p.pos.x - h * (cs + sn), p.pos.y + h * (sn - cs)};
        // Applied from right to left: the square is placed around the emission point, then scaled
        // and turned with the system, then taken through the parent.
        const Affine world = m_parentWorld * emitter * square;
        // Colours are clamped here because update adds to them without a limit. The 0 to 1
        // channels times the tint's bytes give 0 to 255, while alpha already includes the opacity.
        const Color4B tint{toByte(clamp01(p.color[0]) * color.r),
                           toByte(clamp01(p.color[1]) * color.g),
                           toByte(clamp01(p.color[2]) * color.b), toByte(alpha)};
        if (m_texture)
            renderer.drawPicture(m_texture->id(), m_texture->rect(), world, {p.size, p.size}, tint,
                                 blend);
        else
            renderer.fillRect(world, {p.size, p.size}, tint);
    }
}

} // namespace qe
