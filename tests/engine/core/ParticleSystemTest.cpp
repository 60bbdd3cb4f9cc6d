/*
 * Follows particle effects from the plist text to the recorded draw calls: parsing, loading
 * through files, emission, seeding, drawing and self-removal. Most tests step update() by hand
 * with a chosen dt, so the expected counts can be worked out; the last one goes through the
 * director's ticks instead. Positions and colours are read from the calls the null device records
 * during a visit. Files that could not be used turn up in the fixture's list of missing ones.
 */
#include "engine/core/ParticleSystem.h"

#include "DrawFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <cstdlib>

namespace qe {
namespace {

// Sets only some of the settings, so the parse test can also see a default survive. The blend pair
// 770 and 1 has to come out as additive, and the texture name carries no directory.
constexpr const char* kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist>
<plist version="1.0">
<dict>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>0.25</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>360</real>
  <key>speed</key><real>120.5</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-300</real>
  <key>particleLifespan</key><real>0.8</real>
  <key>startParticleSize</key><real>24</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>FinishParticleSizeVariance</key><real>3</real>
  <key>startColorRed</key><real>0.5</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>startColorVarianceBlue</key><real>0.25</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>spark.png</string>
  <key>flipped</key><true/>
</dict>
</plist>)";

// One particle per 1/8 s (16 living 2 s), all from the emission point, straight up.
EmitterConfig steadyConfig() {
    EmitterConfig c;
    c.maxParticles = 16;
    c.life = 2;
    c.speed = 10;
    c.angle = 90;
    c.startSize = 4;
    return c;
}

class ParticleSystemTest : public testing::DrawFixture {
protected:
    // Steps a system by hand `steps` times.
    static void run(ParticleSystem* system, float dt, int steps) {
        for (int i = 0; i < steps; ++i)
            system->update(dt);
    }
    // Where and how the system's particles are drawn now.
    std::vector<NullRenderDevice::DrawCall> drawn(Node* node) {
        // The device shows a frame only after it has ended, so the visit must sit between these
        // two calls. The result is a copy that later frames leave alone.
        device().beginFrame();
        node->visit(device(), Affine::identity(), 255, Color3B::white());
        device().endFrame();
        return device().lastFrame();
    }
};

TEST(EmitterConfigParse, ReadsTheUsualKeys) {
    EmitterConfig c;
    ASSERT_TRUE(parseEmitterConfig(kSample, c));
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 0.25f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.angleVar, 360);
    EXPECT_FLOAT_EQ(c.speed, 120.5f);
    EXPECT_EQ(c.gravity, Vec2(0, -300));
    EXPECT_FLOAT_EQ(c.life, 0.8f);
    EXPECT_FLOAT_EQ(c.startSize, 24);
    EXPECT_FLOAT_EQ(c.endSize, -1);
    // The key for this one starts with a capital F, unlike its neighbours.
    EXPECT_FLOAT_EQ(c.endSizeVar, 3);
    // The colour arrays run red, green, blue, alpha, so startColorVarianceBlue lands in index 2
    // and finishColorAlpha in index 3.
    EXPECT_FLOAT_EQ(c.startColor[0], 0.5f);
    EXPECT_FLOAT_EQ(c.startColor[1], 1) << "absent keys keep their defaults";
    EXPECT_FLOAT_EQ(c.startColorVar[2], 0.25f);
    EXPECT_FLOAT_EQ(c.endColor[3], 0);
    EXPECT_TRUE(c.additive);
    EXPECT_EQ(c.textureFile, "spark.png");
}

TEST(EmitterConfigParse, RejectsWhatIsNoEmitter) {
    // Refused in turn: text that is cut off, a root without a dict, a dict with nothing but a
    // speed, and empty input.
    const char* bad[] = {
        "<plist><dict><key>maxParticles</key><integer>4</integer>", // cut off
        "<plist><array/></plist>",
        "<plist><dict><key>speed</key><real>4</real></dict></plist>",
        "",
    };
    for (const char* xml : bad) {
        SCOPED_TRACE(xml);
        EmitterConfig c;
        // A marker to detect partial writes. The third input does contain a speed, 4, which must
        // not reach the config when parsing fails.
        c.speed = 7;
        EXPECT_FALSE(parseEmitterConfig(xml, c));
        EXPECT_EQ(c.speed, 7) << "left as it was";
    }
}

TEST_F(ParticleSystemTest, FileTextureIsRelativeToTheFile) {
    writeAsset("fx/burst.plist", kSample);
    writePng("fx/spark.png", 16, 16);
    ParticleSystem* system = ParticleSystem::create("fx/burst.plist");
    // The plist says just "spark.png"; its own directory, fx, is put in front.
    EXPECT_EQ(system->config().textureFile, "fx/spark.png");
    EXPECT_EQ(system->config().maxParticles, 40);
    EXPECT_TRUE(system->isActive());
    EXPECT_TRUE(missing.empty());
}

TEST_F(ParticleSystemTest, FileIsParsedOnceAndItsSettingsShared) {
    const std::string file = writeAsset("fx/once.plist", kSample);
    writePng("fx/spark.png", 16, 16);
    const EmitterConfig first = ParticleSystem::create("fx/once.plist")->config();
    // Gone from the disk: a second effect of the file still has its settings, unreported.
    std::filesystem::remove(file);
    // With the file gone, the settings can only come from what the first create() kept.
    const EmitterConfig second = ParticleSystem::create("fx/once.plist")->config();
    EXPECT_EQ(second.maxParticles, first.maxParticles);
    EXPECT_EQ(second.textureFile, first.textureFile);
    EXPECT_TRUE(missing.empty());
}

TEST_F(ParticleSystemTest, MissingOrBadFileEmitsNothingAndIsReported) {
    writeAsset("broken.plist", "<plist><dict>");
    for (const char* file : {"particles-absent.plist", "broken.plist"}) {
        SCOPED_TRACE(file);
        // A failed load still gives an object, not null: an inactive system that can be updated
        // and asked for its count.
        ParticleSystem* system = ParticleSystem::create(file);
        run(system, 0.1f, 20);
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_FALSE(system->isActive());
    }
    // Each file is listed once, however many updates its system went through.
    EXPECT_EQ(missing, (std::vector<std::string>{"particles-absent.plist", "broken.plist"}));
}

TEST_F(ParticleSystemTest, EmitsMaxParticlesPerLifeSecond) {
    struct Case {
        float dt;
        int steps, count;
    };
    // The rate is 16 / 2 s = 8 a second. Four steps of 0.25 s give 8, and three of 0.0625 s give 8
    // * 0.1875 = 1.5, of which one whole particle is born and the half is carried. These steps are
    // exact in binary, so rounding cannot shift a count.
    const Case cases[] = {
        {0.125f, 1, 1},
        {0.125f, 8, 8},
        {0.25f, 4, 8},
        {0.0625f, 3, 1},
        // From 2 s on, one dies as one is born: the one emitted this step and 14 before it.
        {0.125f, 24, 15},
    };
    for (const auto& c : cases) {
        ParticleSystem* system = ParticleSystem::create(steadyConfig());
        run(system, c.dt, c.steps);
        EXPECT_EQ(system->particleCount(), c.count) << c.dt << " x " << c.steps;
    }
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    EmitterConfig c = steadyConfig();
    c.maxParticles = 10;
    c.life = 1;
    c.lifeVar = 1; // some live twice as long as the rate assumes
    ParticleSystem* system = ParticleSystem::create(c);
    // A fixed seed makes the random lifetimes, and so the result, the same on each run.
    system->seed(3);
    int most = 0;
    for (int i = 0; i < 600; ++i) {
        system->update(1.0f / 60);
        most = std::max(most, system->particleCount());
    }
    // Tested for equality: ten seconds must reach the limit as well as never pass it.
    EXPECT_EQ(most, 10);
}

TEST_F(ParticleSystemTest, SeededRunsRepeatAndLeaveRandAlone) {
    EmitterConfig c = steadyConfig();
    c.angleVar = 180;
    c.speedVar = 5;
    c.sourcePosVar = {3, 3};
    c.gravity = {0, -20};
    c.radialAccel = 5;
    c.tangentialAccelVar = 8;
    // Runs a system for one second and returns where its particles are drawn. (2, 2) is the centre
    // of a particle at its start size of 4.
    auto positions = [&](ParticleSystem* system) {
        run(system, 1.0f / 30, 30);
        std::vector<Vec2> out;
        for (const auto& call : drawn(system))
            out.push_back(call.world.apply({2, 2}));
        return out;
    };

    // The C generator is run twice from the same seed, once with a particle run between two draws
    // and once without. Had the particles used rand(), the second numbers would differ.
    std::srand(77);
    const int first = std::rand();
    ParticleSystem* a = ParticleSystem::create(c);
    a->seed(42);
    const auto seeded = positions(a);
    const int second = std::rand();
    std::srand(77);
    EXPECT_EQ(std::rand(), first);
    EXPECT_EQ(std::rand(), second) << "the particles drew from the game's rand()";

    // Eight are due in one second, the last right at the end, where rounding of 1/30 may leave it
    // out. The check also keeps two empty lists from passing as equal.
    ASSERT_GE(seeded.size(), 7u);
    ParticleSystem* b = ParticleSystem::create(c);
    b->seed(42);
    EXPECT_EQ(positions(b), seeded);
    // Unseeded systems differ from each other.
    EXPECT_NE(positions(ParticleSystem::create(c)), positions(ParticleSystem::create(c)));
}

TEST_F(ParticleSystemTest, ParticlesStayWhereEmittedAndFollowTheSystemsScale) {
    EmitterConfig c;
    c.maxParticles = 2;
    c.life = 2; // one particle per second
    c.startSize = 10;
    // Equal start and end values hold the spin, and below the red channel, constant, so the
    // particle's age does not affect the checks.
    c.startSpin = c.endSpin = 90;
    c.startColor[0] = c.endColor[0] = 0.5f;
    c.endColor[3] = 1;
    c.additive = true;
    c.duration = 0; // one burst
    c.textureFile = "dot.png";
    device().setFakePicture("dot.png", {4, 4});
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    ParticleSystem* system = ParticleSystem::create(c);
    system->setPosition(20, 30);
    parent->addChild(system);
    // At one particle a second, a single step of 1 s gives exactly one, even though a duration of
    // 0 ends the emission with it.
    system->update(1);
    ASSERT_EQ(system->particleCount(), 1);

    // Moved after the particle was born, which must not drag it along: it stays at the parent's
    // 100 plus the old 20, so at (120, 30).
    system->setPosition(500, 500);
    system->setScale(2);
    const auto calls = drawn(parent);
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    EXPECT_EQ(call.size, Size(10, 10));
    EXPECT_EQ(call.src, Rect(0, 0, 4, 4));
    EXPECT_EQ(call.blend, BlendMode::Additive);
    // Red is 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(call.color, (Color4B{128, 255, 255, 255}));
    const Vec2 centre = call.world.apply({5, 5});
    EXPECT_NEAR(centre.x, 120, 1e-3);
    EXPECT_NEAR(centre.y, 30, 1e-3);
    // Turned a quarter clockwise and scaled twice: the square's x edge points down, 20 long.
    const Vec2 edge = call.world.apply({10, 0}) - call.world.apply({0, 0});
    EXPECT_NEAR(edge.x, 0, 1e-3);
    EXPECT_NEAR(edge.y, -20, 1e-3);
}

TEST_F(ParticleSystemTest, BurstRunsFromTheFrameLoopAndRemovesItself) {
    EmitterConfig c = steadyConfig();
    c.duration = 0.5f;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    ParticleSystem* system = ParticleSystem::create(c);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);

    // Eight ticks make one second, but emission stops after 0.5 s: 8 a second for half of it is 4.
    // They live 2 s, so the system still counts as active and stays in the scene.
    for (int i = 0; i < 8; ++i)
        Director::instance().tick(0.125f);
    EXPECT_EQ(system->particleCount(), 4) << "emits for 0.5 s only";
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(scene->children().size(), 1u);

    // Up to 3 s in total. The last particle was born at 0.5 s and is dead by 2.5 s. The system may
    // be destroyed by then, so only the scene is asked.
    for (int i = 0; i < 16; ++i)
        Director::instance().tick(0.125f);
    EXPECT_TRUE(scene->children().empty()) << "gone once the last particle died";
}

} // namespace
} // namespace qe
