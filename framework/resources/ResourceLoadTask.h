/*
 * Turns a resource path into a coroutine that yields the loaded asset. The static LoadAsync wraps
 * the member one for callers that need no task object of their own.
 */
#pragma once
// An awaitable load of a built-in resource: the engine's asynchronous load,
// polled every 10 ms for at most 10000 polls; null with a warning when
// nothing loads.
#include <string>
#include <string_view>

#include "platform/engine/async/Task.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/resources/Resources.h"

namespace GamesCore {

template <class T>
class ResourceLoadTask {
 public:
  static constexpr int PollLimit = 10000;
  static constexpr double PollSeconds = 0.01;

  explicit ResourceLoadTask(std::string path) : _path(std::move(path)) {}

  engine::Task<T*> LoadAsync() const {
    // Copied into the coroutine frame, so nothing after the first suspension depends on this
    // object still existing.
    const std::string path = _path;
    auto request = engine::Resources::LoadAsync<T>(path);
    int counter = 0;
    // The delay comes before the first check, so even an immediate load takes one poll. The limit
    // amounts to 10000 * 0.01 = 100 seconds of requested delay.
    do {
      co_await engine::Delay(PollSeconds);
      ++counter;
    } while (!request.isDone() && counter < PollLimit);
    T* asset = request.asset();
    if (request.isDone() && !asset)
      engine::Log::Warning(engine::Format("Asset of type {0}  cant load by path {1}!", ShortName(), path));
    co_return asset;
  }

  static engine::Task<T*> LoadAsync(std::string path) { co_return co_await ResourceLoadTask<T>(std::move(path)).LoadAsync(); }

  const std::string& path() const { return _path; }

 private:
  static std::string ShortName() {
    const std::string& full = engine::TypeName<T>();
    const size_t cut = full.find_last_of('.');
    // "Game.Audio.Clip" has its last dot at index 10, so the text from 11 on, "Clip", is returned.
    return cut == std::string::npos ? full : full.substr(cut + 1);
  }

  const std::string _path;
};

}  // namespace GamesCore
