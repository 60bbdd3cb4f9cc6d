/*
 * Describes two kinds of particle burst as Emitter values and turns an emitter into property list
 * text. particleTable pairs the filled emitters with their file names, and plistText passes one
 * emitter through a PlistWriter, which collects key and value pairs in a string and wraps them in
 * the XML header and footer at the end. The two steps share no state, so an emitter can be
 * adjusted between them.
 */
#include "Particles.h"

#include <cstdio>

namespace assetgen {

namespace {

// These are OpenGL's numeric blend factors, written into the file as plain integers, so no GL
// header is needed here.
constexpr int kGlSrcAlpha = 770;
constexpr int kGlOne = 1;
constexpr int kGlOneMinusSrcAlpha = 771;

// A burst of the cell colour: emitted all at once (0.1 s), falling back under gravity.
Emitter cellBurst(int colour) {
    // The colour indexes kCellColours directly without a check, so it must be 1..7: 0 would give
    // the black filler entry and 8 would read past the array.
    Emitter e;
    e.maxParticles = 28;
    e.duration = 0.1;
    e.angle = 90;
    e.angleVariance = 180;
    e.speed = 190;
    e.speedVariance = 70;
    e.gravityY = -420;
    e.lifespan = 0.65;
    e.lifespanVariance = 0.2;
    e.startSize = 20;
    e.startSizeVariance = 6;
    e.finishSize = 4;
    e.finishSizeVariance = 2;
    e.startColour = lighter(kCellColours[colour], 0.15);
    e.startColourVariance = {0.08, 0.08, 0.08, 0};
    // Keeping the red, green and blue of the cell colour and dropping alpha to 0 makes particles
    // fade out instead of turning dark.
    e.finishColour = withAlpha(kCellColours[colour], 0);
    e.sourceVarianceX = 14;
    e.sourceVarianceY = 14;
    e.texture = "particle_dot.png";
    return e;
}

Emitter starBurst() {
    Emitter e;
    e.maxParticles = 70;
    e.duration = 0.15;
    e.angle = 90;
    e.angleVariance = 180;
    e.speed = 330;
    e.speedVariance = 120;
    e.gravityY = -260;
    e.tangentialAcceleration = 30;
    e.lifespan = 1.3;
    e.lifespanVariance = 0.4;
    e.startSize = 40;
    e.startSizeVariance = 14;
    e.finishSize = 12;
    e.finishSizeVariance = 4;
    e.startColour = lighter(kSun, 0.3);
    e.startColourVariance = {0.1, 0.15, 0.4, 0};
    e.finishColour = withAlpha(kOrange, 0);
    e.sourceVarianceX = 20;
    e.sourceVarianceY = 20;
    e.rotationStart = 0;
    e.rotationStartVariance = 180;
    e.rotationEnd = 360;
    e.rotationEndVariance = 180;
    // Makes plistText write the blend pair 770/1, so overlapping stars brighten each other;
    // cellBurst keeps the default 770/771.
    e.additive = true;
    e.texture = "particle_star.png";
    return e;
}

class PlistWriter {
public:
    void real(const char* key, double value) {
        // Six significant digits without trailing zeros: 190 becomes "190" and the channel 0x85 /
        // 255 becomes "0.521569". The longest such text is far shorter than the 64 characters.
        char number[64];
        std::snprintf(number, sizeof number, "%.6g", value);
        entry(key, "real", number);
    }
    void integer(const char* key, int value) { entry(key, "integer", std::to_string(value)); }
    void string(const char* key, const std::string& value) { entry(key, "string", value); }
    void colour(const char* prefix, Rgba c) {
        const std::string p = prefix;
        real((p + "Red").c_str(), c.r);
        real((p + "Green").c_str(), c.g);
        real((p + "Blue").c_str(), c.b);
        real((p + "Alpha").c_str(), c.a);
    }
    std::string finish() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n<dict>\n" +
               body + "</dict>\n</plist>\n";
    }

private:
    // Entries appear in call order. Keys and values go in verbatim, so they must be plain text
    // without & or <, as the ones passed here are.
    void entry(const char* key, const char* type, const std::string& value) {
        body += "    <key>" + std::string(key) + "</key>\n    <" + type + ">" + value + "</" +
                type + ">\n";
    }
    std::string body;
};

} // namespace

std::vector<ParticleFile> particleTable() {
    std::vector<ParticleFile> files;
    for (int colour = 1; colour <= 7; ++colour)
        files.push_back({"pub" + std::to_string(colour) + ".plist", cellBurst(colour)});
    files.push_back({"star.plist", starBurst()});
    return files;
}

std::string plistText(const Emitter& e) {
    PlistWriter w;
    w.integer("maxParticles", e.maxParticles);
    w.real("duration", e.duration);
    w.integer("emitterType", 0);
    w.real("angle", e.angle);
    w.real("angleVariance", e.angleVariance);
    w.real("speed", e.speed);
    w.real("speedVariance", e.speedVariance);
    w.real("gravityx", e.gravityX);
    w.real("gravityy", e.gravityY);
    w.real("radialAcceleration", e.radialAcceleration);
    w.real("tangentialAcceleration", e.tangentialAcceleration);
    w.real("particleLifespan", e.lifespan);
    w.real("particleLifespanVariance", e.lifespanVariance);
    w.real("startParticleSize", e.startSize);
    w.real("startParticleSizeVariance", e.startSizeVariance);
    w.real("finishParticleSize", e.finishSize);
    w.real("finishParticleSizeVariance", e.finishSizeVariance);
    w.colour("startColor", e.startColour);
    w.colour("startColorVariance", e.startColourVariance);
    w.colour("finishColor", e.finishColour);
    w.colour("finishColorVariance", e.finishColourVariance);
    w.real("sourcePositionVariancex", e.sourceVarianceX);
    w.real("sourcePositionVariancey", e.sourceVarianceY);
    w.real("rotationStart", e.rotationStart);
    w.real("rotationStartVariance", e.rotationStartVariance);
    w.real("rotationEnd", e.rotationEnd);
    w.real("rotationEndVariance", e.rotationEndVariance);
    w.integer("blendFuncSource", kGlSrcAlpha);
    w.integer("blendFuncDestination", e.additive ? kGlOne : kGlOneMinusSrcAlpha);
    // This must equal the name of a row in pictureTable, or the particle file would point at a
    // picture that is not generated.
    w.string("textureFileName", e.texture);
    return w.finish();
}

} // namespace assetgen
