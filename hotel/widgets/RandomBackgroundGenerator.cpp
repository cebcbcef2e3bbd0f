/*
 * On waking, hands one randomly drawn texture name to the object's raw image; an empty list or a
 * missing image leaves the picture unchanged.
 */
#include "hotel/widgets/RandomBackgroundGenerator.h"

#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/RawImage.h"

namespace UI {

void RandomBackgroundGenerator::Awake() {
  if (textures.empty()) return;
  auto* image = gameObject()->GetComponent<engine::ui::RawImage>();
  if (!image) return;
  image->SetTexture(textures[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(textures.size())))]);
}

}  // namespace UI
