#pragma once

#include "Palette.h"

#include <string>
#include <vector>

namespace assetgen {

// A gravity-mode particle emitter as the particle files describe it. Times in seconds, angles
// in degrees (90 = up), speeds and sizes in units (per second), colours 0..1.
struct Emitter {
    int maxParticles = 0;
    double duration = 0; // -1: forever
    double angle = 90, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, tangentialAcceleration = 0;
    double lifespan = 1, lifespanVariance = 0;
    double startSize = 0, startSizeVariance = 0, finishSize = 0, finishSizeVariance = 0;
    Rgba startColour, startColourVariance{0, 0, 0, 0}, finishColour,
        finishColourVariance{0, 0, 0, 0};
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    bool additive = false; // blend 770/1 (additive) instead of 770/771
    std::string texture;
};

struct ParticleFile {
    std::string name;
    Emitter emitter;
};

// "pub1.plist" .. "pub7.plist" (a burst in each cell colour) and "star.plist".
std::vector<ParticleFile> particleTable();

// The emitter as an XML property list.
std::string plistText(const Emitter& e);

} // namespace assetgen
