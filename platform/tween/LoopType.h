#pragma once

namespace engine {

// How a looping tween starts its next loop: again from the start, or back
// the way it came (every second loop runs backwards).
enum class LoopType { Restart, Yoyo };

}  // namespace engine
