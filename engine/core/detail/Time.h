#pragma once
// Frame times add up in floating point: 60 steps of 1/60 s may sum to a hair under one second.
// Deadlines within this tolerance count as reached, so a 1 s action or timer ends on frame 60.

namespace qe::detail {

inline constexpr double kTimeEpsilon = 1e-5;

} // namespace qe::detail
