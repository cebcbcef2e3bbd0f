/*
 * Runs purchases as a small state machine around one pending product. InitiatePurchase either sets
 * it or schedules a refusal; completing or failing clears it and then delivers the outcome through
 * the events of buttons and listeners. The products and the registrations live in one state
 * reached through S(), which a reset hook replaces. Methods that need the catalogue go through
 * Initialize, which loads it once.
 */
#include "platform/services/store/Store.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/async/Timers.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/loop/Engine.h"
#include "platform/services/store/StoreButton.h"
#include "platform/services/store/StoreListener.h"

namespace engine {
namespace {

struct StoreState {
  Store::Settings settings;
  bool initialized = false;
  bool ready = false;
  // Held by pointer so that a Product keeps its address while the vector grows; callers, timers
  // and the pending field keep raw pointers to it.
  std::vector<std::unique_ptr<Product>> products;
  // Stand-ins for ids the catalogue lacks, so that a failure can name them.
  std::vector<std::unique_ptr<Product>> unknown;
  Product* pending = nullptr;
  int transactions = 0;
  std::vector<Ref<StoreButton>> buttons;
  std::vector<Ref<StoreListener>> listeners;
};

StoreState& S() {
  static StoreState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] { state = StoreState(); });
    return true;
  }();
  (void)hooked;
  return state;
}

Product* UnknownProduct(const std::string& id) {
  for (auto& p : S().unknown)
    if (p->definition().id == id) return p.get();
  ProductCatalogItem item;
  item.id = id;
  item.storeSpecificId = id;
  auto product = std::make_unique<Product>(item);
  Product* raw = product.get();
  S().unknown.push_back(std::move(product));
  return raw;
}

}  // namespace

void Store::Configure(const Settings& settings) {
  S().settings = settings;
  // Before initialisation the settings are only stored, and Initialize applies them; afterwards
  // availability takes effect at once.
  if (S().initialized) S().ready = settings.available;
}

const Store::Settings& Store::settings() { return S().settings; }

void Store::Initialize() {
  StoreState& s = S();
  if (s.initialized) return;
  s.initialized = true;
  const ProductCatalog catalog = ProductCatalog::LoadDefault();
  for (const ProductCatalogItem& item : catalog.allProducts()) s.products.push_back(std::make_unique<Product>(item));
  // Readiness depends on the setting alone: with an unreadable catalogue the store is ready but
  // empty, and purchases fail as ProductUnavailable.
  s.ready = s.settings.available;
  if (!s.ready) Log::Warning("[Store] In-app purchases are unavailable");
}

bool Store::IsInitialized() {
  Initialize();
  return S().ready;
}

const std::vector<std::unique_ptr<Product>>& Store::products() {
  Initialize();
  return S().products;
}

Product* Store::GetProduct(const std::string& productId) {
  for (const auto& p : products())
    if (p->definition().id == productId) return p.get();
  return nullptr;
}

Product* Store::pendingProduct() { return S().pending; }

void Store::InitiatePurchase(const std::string& productId) {
  StoreState& s = S();
  // This lookup must come before the ready check, because it initialises the store on first use;
  // otherwise the first purchase would find ready still false and be refused.
  Product* product = GetProduct(productId);
  // A refusal leaves the pending field alone, so a purchase already under way goes on undisturbed.
  auto refuse = [](Product* p, PurchaseFailureReason reason) {
    Timers::After(0, [p, reason] {
      Log::Warning("[Store] Purchase of " + p->definition().id + " failed: " + ToString(reason));
      DeliverFailed(p, reason);
    });
  };
  if (!s.ready) {
    refuse(product ? product : UnknownProduct(productId), PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  if (!product) {
    refuse(UnknownProduct(productId), PurchaseFailureReason::ProductUnavailable);
    return;
  }
  // This also refuses a second request for the product that is already pending.
  if (s.pending) {
    refuse(product, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  s.pending = product;
  Log::Info("[Store] Purchase started: " + productId);
  if (s.settings.autoComplete)
    Timers::After(0, [product] {
      // The purchase may have been completed or failed by hand before this timer runs; the pending
      // field is then null or another product, and nothing is done.
      if (S().pending == product) CompletePendingPurchase();
    });
}

bool Store::CompletePendingPurchase() {
  StoreState& s = S();
  Product* product = s.pending;
  if (!product) return false;
  // Cleared before delivery, so a handler can start the next purchase from inside its callback.
  s.pending = nullptr;
  // The counter rises first and is padded to eight digits, so the first id is "HS.00000001". Id
  // and receipt are both set before delivery so that handlers can read them.
  product->transactionId_ = Format("HS.{0:D8}", ++s.transactions);
  nlohmann::json receipt = {{"Store", "HeadlessStore"},
                            {"TransactionID", product->transactionId_},
                            {"Payload", product->definition().storeSpecificId}};
  product->receipt_ = receipt.dump();
  Log::Info("[Store] Purchase completed: " + product->definition().id);
  DeliverCompleted(product);
  return true;
}

bool Store::FailPendingPurchase(PurchaseFailureReason reason) {
  Product* product = S().pending;
  if (!product) return false;
  // As on completion, this is cleared before handlers run; the product's receipt and transaction
  // id stay as they were.
  S().pending = nullptr;
  Log::Info("[Store] Purchase failed: " + product->definition().id + " " + ToString(reason));
  DeliverFailed(product, reason);
  return true;
}

void Store::AddButton(StoreButton* button) { S().buttons.emplace_back(button); }
void Store::RemoveButton(StoreButton* button) {
  // References that no longer hold a button are swept out in the same pass.
  std::erase_if(S().buttons, [button](const Ref<StoreButton>& b) { return !b || b.get() == button; });
}
void Store::AddListener(StoreListener* listener) { S().listeners.emplace_back(listener); }
void Store::RemoveListener(StoreListener* listener) {
  std::erase_if(S().listeners, [listener](const Ref<StoreListener>& l) { return !l || l.get() == listener; });
}

void Store::DeliverCompleted(Product* product) {
  // The loops run over copies, because a handler may add or remove buttons and listeners, which
  // would invalidate iterators into the live lists. One added during delivery first hears the next
  // outcome.
  const auto buttons = S().buttons;
  const auto listeners = S().listeners;
  for (const auto& button : buttons)
    if (button && button->productId == product->definition().id) button->onPurchaseComplete.Invoke(product);
  for (const auto& listener : listeners)
    if (listener) listener->onPurchaseComplete.Invoke(product);
}

void Store::DeliverFailed(Product* product, PurchaseFailureReason reason) {
  const auto buttons = S().buttons;
  const auto listeners = S().listeners;
  for (const auto& button : buttons)
    if (button && button->productId == product->definition().id) button->onPurchaseFailed.Invoke(product, reason);
  for (const auto& listener : listeners)
    if (listener) listener->onPurchaseFailed.Invoke(product, reason);
}

}  // namespace engine
