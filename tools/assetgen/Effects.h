#pragma once

#include "Canvas.h"

// Frame animations, lights and particle textures. Looping animations (start button, speed board)
// end one step before their first frame, so frame 0 follows the last one without a jump.
namespace assetgen {

inline constexpr int kStartEffectFrames = 8;
inline constexpr int kSpeedBoardFrames = 8;
inline constexpr int kClassicEffectFrames = 4;

void drawStartEffect(Canvas& c, int frame);      // halo and sparkles around the start button
void drawSpeedBoardEffect(Canvas& c, int frame); // the board behind the chosen speed
void drawClassicRowEffect(Canvas& c, int frame); // a full row flashing away
void drawClearLight(Canvas& c);                  // the turning light behind "clear"
void drawParticleDot(Canvas& c);                 // white, tinted by the particle colours
void drawParticleStar(Canvas& c);

} // namespace assetgen
