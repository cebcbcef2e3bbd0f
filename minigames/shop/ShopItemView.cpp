/*
 * Runs what the shop's cards share: filling labels and images, greying a card out, the press
 * animation and copying. Awake hooks the button and records the materials that SetInteractable
 * later puts back. A tap goes from the button to OnButtonClicked, which animates and, on
 * completion, invokes onButtonClicked for the listeners. The setters test their references, so a
 * card built without one of the parts skips it.
 */
#include "minigames/shop/ShopItemView.h"

#include "economy/numbers/Extensions.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace UI::Windows::Shop::Items {

void ShopItemView::Awake() {
  if (engine::ui::Button* b = button.get()) b->onClick().AddListener(engine::Bind<&ShopItemView::OnButtonClicked>(this));
  _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<engine::ui::CanvasGroup>();
  _rectTransform = transform();
  // One entry for each grey-scale item, empty for a missing item or one without a custom material,
  // so that both lists share an index.
  for (const auto& item : grayScaleItems)
    _defaultMaterials.push_back(item && item->hasCustomMaterial() ? item->material() : std::string());
}

void ShopItemView::OnDestroy() {
  if (engine::ui::Button* b = button.get()) b->onClick().RemoveAllListeners();
}

void ShopItemView::SetPrice(const bignum::BigInteger& amount, Currency::CurrencyType currencyType) {
  if (engine::ui::Text* label = price.get()) label->SetText(Extensions::ToReadableString(amount));
  Currency = currencyType;
}

void ShopItemView::SetImage(engine::Sprite* sprite) {
  if (engine::ui::Image* picture = image.get()) picture->SetSprite(sprite);
}

engine::Sprite* ShopItemView::GetImage() const { return image ? image->sprite() : nullptr; }

void ShopItemView::SetText(const std::string& titleText, const std::string& descriptionText) {
  if (engine::ui::Text* label = title.get()) label->SetText(titleText);
  if (engine::ui::Text* label = description.get()) label->SetText(descriptionText);
}

void ShopItemView::SetCurrencyIcon(engine::Sprite* sprite) {
  if (engine::ui::Image* icon = currencyIcon.get()) icon->SetSprite(sprite);
}

bool ShopItemView::IsInteractable() const { return button && button->interactable(); }

// Materials go back by index; an item beyond those recorded in Awake gets an empty material name.
// Button and touches are switched together.
void ShopItemView::SetInteractable(bool active) {
  for (size_t i = 0; i < grayScaleItems.size(); ++i)
    if (engine::ui::Image* item = grayScaleItems[i].get())
      item->SetMaterial(active ? (i < _defaultMaterials.size() ? _defaultMaterials[i] : std::string()) : grayScaleMaterial);
  if (engine::ui::Button* b = button.get()) b->SetInteractable(active);
  SetTouchInteractivity(active);
}

void ShopItemView::SetTouchInteractivity(bool on) {
  if (engine::ui::Button* b = button.get())
    for (engine::ui::Graphic* graphic : b->gameObject()->GetComponentsInChildren<engine::ui::Graphic>(true))
      graphic->SetRaycastTarget(on);
}

void ShopItemView::OnButtonClicked() {
  // Touches are off until the purchase has been raised.
  if (_pressed) return;
  // The flag is needed beside the raycasts: a wallet change during the animation may call
  // SetInteractable, which turns them on again.
  _pressed = true;
  SetTouchInteractivity(false);
  engine::Transform* self = transform();
  self->SetLocalScale(engine::Vector3::one() * startScale);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Insert(0, engine::TransformTweens::Scale(self, 0.f, animationDuration).SetEase(engine::Ease::InBack));
  // With the defaults the shrink ends at 0.35 and the fade at 0.1 + 0.45 = 0.55, so the fade
  // decides when the purchase is raised.
  if (engine::ui::CanvasGroup* group = _canvasGroup.get())
    sequence.Insert(fadeStartTime, engine::ui::UITweens::Fade(group, endFade, fadeDuration));
  sequence.SetEase(engine::Ease::InOutSine);
  // Scale, alpha and flag are restored before the listeners run, since a listener may refill or
  // destroy this card. Touches follow the button's present state, which may have changed
  // meanwhile.
  sequence.OnComplete(engine::Action<>::Owned(this, [this] {
    transform()->SetLocalScale(engine::Vector3::one());
    if (engine::ui::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(1);
    _pressed = false;
    SetTouchInteractivity(IsInteractable());
    onButtonClicked.Invoke();
  }));
  sequence.SetTarget(this);
}

// Carries over what is shown, not the listeners or a subclass's data. A copied ShopItemUpgradeView
// therefore holds no upgrade, its UpdateUI returns early, and it keeps the button state set here.
ShopItemView* ShopItemView::Clone(engine::Transform* parent) {
  engine::GameObject* copy = engine::Instantiate(engine::Resources::Load<engine::Prefab>(TemplatePath()), parent);
  ShopItemView* view = copy ? copy->GetComponent<ShopItemView>() : nullptr;
  if (!view) return nullptr;
  view->SetText(title ? title->text() : std::string(), description ? description->text() : std::string());
  if (view->price && price) view->price->SetText(price->text());
  view->Currency = Currency;
  view->SetImage(GetImage());
  view->SetCurrencyIcon(currencyIcon ? currencyIcon->sprite() : nullptr);
  view->SetInteractable(IsInteractable());
  return view;
}

}  // namespace UI::Windows::Shop::Items
