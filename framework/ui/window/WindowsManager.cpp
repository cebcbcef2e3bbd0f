/*
 * Keeps one map entry per key and fills it in two steps: the key is reserved first, the window is
 * stored once its template has loaded and been instantiated. Other code can run during the load
 * and while the new window wakes, so each load has its own number and goes on only while the entry
 * still carries it. Close erases the entry before it signals, and that signal is what moves a
 * WindowSequence forward.
 */
#include "framework/ui/window/WindowsManager.h"

#include <utility>

#include "framework/registry/ManagersHolder.h"
#include "framework/resources/ResourceLoadTask.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/ui/layers/SceneLayers.h"
#include "framework/ui/window/UIWindow.h"
#include "framework/ui/window/WindowSequence.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/events/Input.h"

namespace GameCore::UI::WindowSystem {

std::string WindowsManager::WindowPath(const std::string& windowKey) {
  return std::string(WindowsPath) + "/" + windowKey;
}

void WindowsManager::Awake() {
  ManagersHolder::AddManager(static_cast<IGameManager*>(this));
  engine::Log::Info("WindowsManager Init end!");
}

void WindowsManager::Open(const std::string& windowKey, WindowArgs args) { OpenAsync(windowKey, std::move(args)); }

// Key and arguments are taken by value because the coroutine outlives the call: a reference could
// dangle by the time the load completes.
engine::Task<> WindowsManager::OpenAsync(std::string windowKey, WindowArgs args) {
  const bool open = co_await InstantiateWindow(windowKey, std::move(args));
  if (open) FireOpened(windowKey);
}

engine::Task<bool> WindowsManager::InstantiateWindow(std::string windowKey, WindowArgs args) {
  // The arguments of a repeated Open are dropped here; the window, or the load under way, keeps
  // the first ones.
  if (_windows.count(windowKey)) co_return true;
  const uint64_t load = ++loads_;
  // Reserved before the wait, so an Open of the same key during the load starts no second one.
  _windows[windowKey] = Entry{nullptr, load};

  const std::string path = WindowPath(windowKey);
  engine::Prefab* prefab = co_await GamesCore::ResourceLoadTask<engine::Prefab>(path).LoadAsync();

  // Closed while loading (and perhaps opened again since): this load is dropped.
  auto pending = _windows.find(windowKey);
  // Say Open takes load 1, Close erases the entry and a new Open takes load 2. When load 1 resumes
  // it finds 2 in the entry and gives up, leaving the entry to load 2.
  if (pending == _windows.end() || pending->second.load != load) co_return false;
  if (!prefab) {
    _windows.erase(pending);
    engine::Log::Error("The Object you want to instantiate is null.");
    co_return false;
  }

  engine::GameObject* instance = engine::Instantiate(prefab, transform());
  UIWindow* window = instance ? instance->GetComponent<UIWindow>() : nullptr;
  // Waking the window may have opened or closed windows: look the key up again.
  auto entry = _windows.find(windowKey);
  const bool stillWanted = entry != _windows.end() && entry->second.load == load;
  if (!window || !stillWanted) {
    if (instance) engine::Object::Destroy(instance);
    if (!window) {
      // Erased only when the entry is still this load's; otherwise it may belong to a newer Open
      // of the key.
      if (stillWanted) _windows.erase(entry);
      engine::Log::Error(engine::Format("Window template {0} has no UIWindow.", path));
    }
    co_return false;
  }
  // Stored before Init, so GetWindow already finds the window while Init runs.
  entry->second.window = window;
  PlaceOnLayer(window);
  window->Init(this, args);
  co_return true;
}

void WindowsManager::PlaceOnLayer(UIWindow* window) const {
  if (window->layer == SceneLayer::Windows) return;
  // Without SceneLayers above, or without a holder for the layer, the window stays a child of the
  // manager.
  auto* layers = GetComponentInParent<SceneLayers>();
  if (engine::Transform* holder = layers ? layers->Get(window->layer) : nullptr)
    window->transform()->SetParent(holder, false);
}

void WindowsManager::FireOpened(const std::string& windowKey) {
  if (ISignalSystem* bus = _signalSystem.Value()) {
    WindowOpenedSignal signal;
    signal.WindowKey = windowKey;
    bus->Fire(signal);
  }
}

void WindowsManager::Close(const std::string& windowKey) {
  auto it = _windows.find(windowKey);
  if (it == _windows.end())
    throw engine::KeyNotFoundException(
        engine::Format("The given key '{0}' was not present in the dictionary.", windowKey));
  UIWindow* window = it->second.window.get();
  // Erased before the signal, so a handler finds the key free and may open it again at once.
  _windows.erase(it);
  // windowKey may be a member of this very window, as when UIWindow::Close calls in. Reading it
  // for the signal below relies on the destruction waiting for the end of the frame.
  if (window) engine::Object::Destroy(window->gameObject());
  if (ISignalSystem* bus = _signalSystem.Value()) {
    WindowClosedSignal signal;
    signal.WindowKey = windowKey;
    bus->Fire(signal);
  }
}

// The same as Close: no history of earlier windows is kept to return to.
void WindowsManager::Back(const std::string& windowKey) { Close(windowKey); }

bool WindowsManager::IsOpen(const std::string& windowKey) const { return _windows.count(windowKey) > 0; }

bool WindowsManager::IsOpenAnyWindow() const { return !_windows.empty(); }

std::shared_ptr<IWindowSequence> WindowsManager::CreateSequence() { return WindowSequence::Create(this); }

UIWindow* WindowsManager::GetWindow(const std::string& windowKey) const {
  auto it = _windows.find(windowKey);
  return it == _windows.end() ? nullptr : it->second.window.get();
}

UIWindow* WindowsManager::TopWindow() const {
  // The open window drawn last: on the highest layer, then the latest sibling.
  UIWindow* window = nullptr;
  std::pair<int, int> highest{-1, -1};
  for (const auto& [key, entry] : _windows) {
    UIWindow* open = entry.window.get();
    if (!open) continue;
    engine::GameObject* go = open->gameObject();
    if (!go->activeInHierarchy() || go->IsBeingDestroyed()) continue;
    // A direct child of the manager ranks as an ordinary window whatever layer its template names,
    // since PlaceOnLayer may have found nowhere to move it.
    const SceneLayer layer = open->transform()->parent() == transform() ? SceneLayer::Windows : open->layer;
    const std::pair<int, int> rank{static_cast<int>(layer), open->transform()->GetSiblingIndex()};
    // Pairs compare the layer first, then the sibling index: {1, 4} beats {1, 2}, and {2, 0} beats
    // both. The map itself keeps no order of opening.
    if (rank > highest) {
      highest = rank;
      window = open;
    }
  }
  if (!window) return nullptr;
  // A window shown inside it (a help popup) is on top of it.
  UIWindow* top = window;
  // The search also returns the window itself, hence the first test; of several active inner
  // windows the last one found wins.
  for (UIWindow* inner : window->gameObject()->GetComponentsInChildren<UIWindow>())
    if (inner != window && inner->isActiveAndEnabled()) top = inner;
  return top;
}

void WindowsManager::Update() {
  if (!engine::ui::Input::GetBackButtonDown()) return;
  IWindowManager* registered = nullptr;
  // Managers of two scenes may both be updating; this test lets only the registered one answer, so
  // one press does not go Back in both.
  if (!ManagersHolder::TryGetManager<IWindowManager>(registered) || registered != this) return;
  // A top window that takes no Back uses up the press: it is not passed to the window beneath.
  if (UIWindow* window = TopWindow(); window && window->takesBackButton) window->Back();
}

std::string WindowsManager::LoadingKey() const {
  // With several loads under way, which key comes back is unspecified, as the map is unordered.
  for (const auto& [key, entry] : _windows)
    if (!entry.window) return key;
  return {};
}

}  // namespace GameCore::UI::WindowSystem
