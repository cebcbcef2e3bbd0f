/*
 * Names the clip types; the names end up in the pool keys, so changing one changes which pool is
 * used.
 */
#include "framework/audio/ClipType.h"

namespace GameCore::Audio {

std::string_view ToString(ClipType type) {
  switch (type) {
    case ClipType::Fx: return "Fx";
    case ClipType::Background: return "Background";
  }
  return "Unknown";
}

}  // namespace GameCore::Audio
