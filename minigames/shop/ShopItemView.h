#pragma once
// A card of the shop: title, description, image, price with its currency
// icon and a buy button. A tap plays the press animation (the view shrinks
// and fades, touches off) and only then raises onButtonClicked, where the
// page does the purchase. Views are pooled scene objects.
#include <string>
#include <vector>

#include "framework/pool/ScenePoolObject.h"
#include "framework/shared/CurrencyType.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows::Shop::Items {

class ShopItemView : public GameCore::Pool::ScenePoolObject {
 public:
  static constexpr const char* ShopItemsConfigPath = "DefaultConfigs/Shop/ShopViewConfig";

  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> description;
  engine::Ref<engine::ui::Text> price;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Image> currencyIcon;
  engine::Ref<engine::ui::Button> button;
  std::string grayScaleMaterial;
  std::vector<engine::Ref<engine::ui::Image>> grayScaleItems;
  float endFade = 0.3f;
  float animationDuration = 0.35f;
  float fadeDuration = 0.45f;
  float fadeStartTime = 0.1f;
  float startScale = 1.04f;

  // Raised after the press animation.
  engine::Event<> onButtonClicked;
  Currency::CurrencyType Currency = Currency::CurrencyType::A;

  void SetPrice(const bignum::BigInteger& amount, Currency::CurrencyType currencyType);
  void SetImage(engine::Sprite* sprite);
  engine::Sprite* GetImage() const;
  void SetText(const std::string& titleText, const std::string& descriptionText);
  void SetCurrencyIcon(engine::Sprite* sprite);
  bool IsInteractable() const;

  // A new view showing the same, under `parent` (at the top without one); not pooled.
  virtual ShopItemView* Clone(engine::Transform* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void SetInteractable(bool active);
  void SetTouchInteractivity(bool on);
  void OnButtonClicked();
  // The template a copy is made from.
  virtual const char* TemplatePath() const = 0;

 private:
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _rectTransform;
  std::vector<std::string> _defaultMaterials;
  bool _pressed = false;
};

}  // namespace UI::Windows::Shop::Items
