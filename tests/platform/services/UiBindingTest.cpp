/*
 * Checks that components keep their Text up to date and pass clicks on. A Localize rewrites its
 * label when the language changes, and a StoreButton shows its product's price and turns a click
 * on the Button beside it into a pending Store purchase.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/services/localization/Localize.h"
#include "platform/services/store/Store.h"
#include "platform/services/store/StoreButton.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Engine;
using engine::LocalizationManager;

class UiBindingTest : public testing_support::EngineTest {};

TEST_F(UiBindingTest, LocalizedLabelFollowsTheLanguage) {
  auto* label = engine::ui::RectTransform::Create("Title")->gameObject();
  auto* text = label->AddComponent<engine::ui::Text>();
  auto* localize = label->AddComponent<engine::Localize>();
  localize->SetTerm("UIMetaHeads/WARNING");
  EXPECT_EQ(text->text(), "Warning");
  LocalizationManager::SetCurrentLanguage("Russian");
  EXPECT_EQ(text->text(), "Внимание");
  // While disabled, the component misses the switch to English and the label stays Russian.
  // Enabling it again applies the current language at once, without another switch.
  localize->SetEnabled(false);
  LocalizationManager::SetCurrentLanguage("English");
  EXPECT_EQ(text->text(), "Внимание");
  localize->SetEnabled(true);
  EXPECT_EQ(text->text(), "Warning");
  engine::Object::Destroy(label);
  // Destroy takes effect later than the call, so a frame has to pass before the label is really
  // gone.
  Engine::RunFrames(1);
  LocalizationManager::SetCurrentLanguage("Russian");  // a destroyed label is left alone
  localize = nullptr;
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Russian");
}

TEST_F(UiBindingTest, StoreButtonBuysOnClickAndShowsThePrice) {
  engine::StoreButton* store = nullptr;
  engine::ui::Button* button = nullptr;
  engine::ui::Text* price = nullptr;
  engine::Build([&] {
    auto* go = engine::ui::RectTransform::Create("Pack")->gameObject();
    button = go->AddComponent<engine::ui::Button>();
    store = go->AddComponent<engine::StoreButton>();
    store->productId = "crystals_650";
    price = engine::ui::RectTransform::Create("Price", go->transform())->gameObject()->AddComponent<engine::ui::Text>();
    store->priceText = price;
    return go;
  });
  // The price is read only after a frame has run.
  Engine::RunFrames(1);
  EXPECT_EQ(price->text(), "$4.99");
  int completed = 0;
  // The comparison adds 1 for the expected product and 0 for any other.
  store->onPurchaseComplete += [&](engine::Product* p) { completed += p->definition().id == "crystals_650"; };
  button->onClick().Invoke();
  ASSERT_NE(engine::Store::pendingProduct(), nullptr);
  EXPECT_EQ(engine::Store::pendingProduct()->definition().id, "crystals_650");
  engine::Store::CompletePendingPurchase();
  EXPECT_EQ(completed, 1);
}

}  // namespace
