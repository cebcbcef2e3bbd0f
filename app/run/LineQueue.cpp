/*
 * A queue in which each method holds the lock for its whole body, so one thread can push while
 * another pops. Popping does not wait for a line.
 */
#include "app/run/LineQueue.h"

namespace App {

void LineQueue::Push(std::string line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
}

void LineQueue::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

std::optional<std::string> LineQueue::TryPop() {
  std::lock_guard lock(mutex_);
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

// Lines pushed before Close still have to be popped, so closed alone is not the end.
bool LineQueue::Finished() const {
  std::lock_guard lock(mutex_);
  return closed_ && lines_.empty();
}

}  // namespace App
