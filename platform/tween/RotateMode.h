#pragma once

namespace engine {

// How a rotation tween reaches its Euler angles from the angles it reads at
// its start (each 0 to 360).
// Fast: the shorter way round. Each axis turns by the difference to the end
// angle (an end above 360 taken modulo 360), turned the other way round once
// when it exceeds half a turn; so from 205.7 to -360 it turns by -205.7, on in
// the direction it was going, and from 0 to 205.7 by -154.3.
// FastBeyond360: by the whole difference, so a turn to 720 from 0 spins twice.
// With SetRelative either mode turns by the angles given.
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace engine
