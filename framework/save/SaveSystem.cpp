/*
 * Gathers containers from the registered saveables, serialises them on the calling thread and
 * hands the bytes to a Writer that stores them on the background worker. _saveContainer starts
 * empty, is filled by Load and replaced by Save; FindSave and GetSaveTime read whichever is
 * current. Save is steered by three flags: _deleted refuses it, _held postpones it and _deferred
 * remembers that one was asked for. The Writer guards its own state with a mutex and is shared
 * with its posted job, so it can outlive the SaveSystem.
 */
#include "framework/save/SaveSystem.h"

#include <condition_variable>
#include <cstdio>
#include <filesystem>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/DurableFile.h"
#include "platform/engine/async/MainThread.h"
#include "platform/engine/async/Worker.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/Object.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"

namespace Managers::SaveSystem {

namespace fs = std::filesystem;

// Writes on the background worker, one file at a time; when saves come faster
// than the disk, the waiting bytes are replaced by the newest.
class SaveSystem::Writer : public std::enable_shared_from_this<Writer> {
 public:
  void Queue(std::string path, std::vector<uint8_t> bytes, engine::TaskCompletionSource<> done) {
    std::unique_lock lock(mutex_);
    if (closed_) {
      // Unlocked first, so that code resumed by the result can call Queue again without
      // deadlocking.
      lock.unlock();
      done.TrySetResult();
      return;
    }
    // The replaced save's caller still gets its completion, once newer bytes are written. With A
    // being written, B then C queued: B's bytes are dropped, C is written, then B and C both
    // complete.
    if (pending_) waiting_.push_back(std::move(pending_->done));
    pending_ = Pending{std::move(path), std::move(bytes), std::move(done)};
    // The drain already posted will pick up the new job, so at most one drain exists at a time and
    // writes never overlap.
    if (running_) return;
    running_ = true;
    engine::Worker::Post([self = shared_from_this()] { self->Drain(); });
  }

  // Drops the save still waiting and refuses later ones; returns once no
  // write touches the file any more (a write already under way is finished).
  void Close() {
    std::vector<engine::TaskCompletionSource<>> dropped;
    {
      std::unique_lock lock(mutex_);
      closed_ = true;
      // Collected here and completed after the lock is released, so that no caller waits forever
      // on a dropped save.
      if (pending_) dropped.push_back(std::move(pending_->done));
      pending_.reset();
      for (auto& w : waiting_) dropped.push_back(std::move(w));
      waiting_.clear();
      // The wait gives up the mutex, which Drain needs to clear writing_. Calling Close from
      // within the drain itself would therefore never return.
      idle_.wait(lock, [this] { return !writing_; });
    }
    for (auto& d : dropped) d.TrySetResult();
  }

 private:
  struct Pending {
    std::string path;
    std::vector<uint8_t> bytes;
    engine::TaskCompletionSource<> done;
  };

  void Drain() {
    for (;;) {
      std::optional<Pending> job;
      std::vector<engine::TaskCompletionSource<>> replaced;
      {
        std::lock_guard lock(mutex_);
        // Finding no job and clearing running_ happen under one lock, so a concurrent Queue either
        // has its job seen here or posts a new drain.
        if (!pending_) {
          running_ = false;
          return;
        }
        job = std::move(pending_);
        // A moved-from optional still counts as engaged; without the reset the same job would be
        // taken again.
        pending_.reset();
        replaced.swap(waiting_);
        // Set before the lock is released, so Close either drops the job or waits for its write.
        writing_ = true;
      }
      // Written without the lock, so Queue does not wait for the disk.
      WriteWhole(job->path, job->bytes);
      {
        std::lock_guard lock(mutex_);
        writing_ = false;
      }
      idle_.notify_all();
      for (auto& r : replaced) r.TrySetResult();
      job->done.TrySetResult();
    }
  }

  static void WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (!engine::DurableFile::Replace(path, bytes, &error)) engine::Log::Warning("[SaveSystem] Save write failed: " + error);
  }

  std::mutex mutex_;
  std::condition_variable idle_;
  std::optional<Pending> pending_;
  std::vector<engine::TaskCompletionSource<>> waiting_;
  bool running_ = false;  // a drain is posted or under way
  bool writing_ = false;  // a file is being written now
  bool closed_ = false;
};

SaveSystem::SaveSystem() : _saveContainer(std::make_shared<SaveContainer>()), writer_(std::make_shared<Writer>()) {}
SaveSystem::~SaveSystem() { DropDeferredSave(); }

void SaveSystem::DropDeferredSave() {
  if (!_deferred) return;
  // Clearing the flag makes the destructor silent after an explicit drop.
  _deferred = false;
  engine::Log::Warning("[SaveSystem] Deferred save dropped: the game closed before start-up had created every saveable.");
}

void SaveSystem::HoldSaves() { _held = true; }

void SaveSystem::ReleaseSaves() {
  // Both flags are cleared before Save runs; with _held still set it would only defer again.
  _held = false;
  if (!_deferred) return;
  _deferred = false;
  Save();
}

std::string SaveSystem::SavePath() { return (fs::path(engine::Application::persistentDataPath()) / FileName).string(); }

bool SaveSystem::Load() {
  const std::string path = SavePath();
  engine::Log::Info("Try load saveContainer from path : " + path);
  std::error_code ec;
  // Left by a write that never finished: the file itself is whole.
  fs::remove(engine::DurableFile::TempPath(path), ec);
  std::vector<uint8_t> bytes;
  std::string error;
  const auto status = engine::DurableFile::Read(path, MaxFileBytes, bytes, &error);
  // No file is the normal first start and nothing is set aside. Other failures are thrown below,
  // so unreadable and unparsable files share one recovery path.
  if (status == engine::DurableFile::ReadStatus::Missing) return false;
  engine::Log::Info("File exist");
  engine::Log::Info("Try parse file.");
  try {
    if (status != engine::DurableFile::ReadStatus::Read) throw serial::SerializationException(error);
    auto root = serial::NrbfReader::Read<SaveContainer>(bytes);
    if (!root) throw engine::InvalidCastException("The file holds no save container.");
    _saveContainer = std::move(root);
    engine::Log::Info("Parse file complete. Status : True");
    engine::Log::Info("Load saveContainer finish.");
    return true;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Deserialize fail : ") + e.what());
    _saveContainer = std::make_shared<SaveContainer>();
    SetAside(path);
    return false;
  }
}

// Kept aside, so that the next save does not destroy what may still be mended.
void SaveSystem::SetAside(const std::string& path) {
  const std::string aside = path + CorruptSuffix;
  std::error_code ec;
  // The rename replaces an earlier set-aside file, so only the latest one is kept. Errors come
  // back in `ec` and do not stop the start.
  fs::rename(path, aside, ec);
  if (ec)
    engine::Log::Warning("[SaveSystem] The unreadable save could not be moved to " + aside + " (" + ec.message() +
                         "); a new game starts in memory.");
}

void SaveSystem::DeleteSave() {
  _deleted = true;
  _deferred = false;
  // Must precede the removal: a write finishing afterwards would put the file back.
  writer_->Close();
  const std::string path = SavePath();
  std::error_code ignored;
  for (const std::string& file : {path, engine::DurableFile::TempPath(path), path + CorruptSuffix})
    fs::remove_all(file, ignored);
  RemoveAllSaveables();
  engine::Log::Info("[SaveSystem] Save deleted; no save is written any more.");
}

void SaveSystem::Save() {
  if (_deleted) return;
  if (_held) {
    if (!_deferred) engine::Log::Info("[SaveSystem] Save deferred until start-up has created every saveable.");
    _deferred = true;
    return;
  }
  // Returning here leaves the file on disk as it is, where going on would replace it with an empty
  // container.
  if (_saveables.empty()) {
    engine::Log::Info("[SaveSystem] Save do not containst any objects to save!");
    return;
  }
  auto container = std::make_shared<SaveContainer>();
  for (const auto& entry : _saveables)
    if (ISaveable* saveable = entry.Get()) container->containers.push_back(saveable->GetSaveContainer());
  container->saveTime = engine::DateTime::Now();
  WriteToFile(container);
  // Happens without waiting for the disk and even if the write fails, so TryGetSave and
  // GetSaveTime answer from the newest snapshot.
  _saveContainer = std::move(container);
}

// Not a coroutine: a write that completes after the main loop has stopped
// (the save at quit) leaves no suspended frame behind.
engine::Task<> SaveSystem::WriteToFile(std::shared_ptr<SaveContainer> container) {
  if (_deleted) return engine::Task<>::CompletedTask();
  std::vector<uint8_t> bytes;
  try {
    // The bytes are the snapshot: the live containers may change right after.
    bytes = serial::NrbfWriter::Write(*container);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[SaveSystem] Save failed: ") + e.what());
    return engine::Task<>::CompletedTask();
  }
  engine::TaskCompletionSource<> done;
  // Taken before `done` is moved into the queue.
  engine::Task<> written = done.GetTask();
  writer_->Queue(SavePath(), std::move(bytes), std::move(done));
  return written;
}

void SaveSystem::AddSaveable(ISaveable* saveable) {
  if (!saveable) return;
  _saveables.emplace_back(saveable);
}

void SaveSystem::RemoveSaveable(ISaveable* saveable) {
  for (auto it = _saveables.begin(); it != _saveables.end(); ++it)
    if (it->Raw() == saveable) {
      // Erasing ends the loop because the iterator is no longer valid; a saveable added twice
      // needs two removals.
      _saveables.erase(it);
      return;
    }
}

void SaveSystem::RemoveAllSaveables() { _saveables = {}; }

// Until a Load succeeds or a Save builds a container, this is the default value of saveTime.
engine::DateTime SaveSystem::GetSaveTime() const { return _saveContainer->saveTime; }

serial::ObjectRef SaveSystem::FindSave(const std::type_info& type) const {
  for (const serial::ObjectRef& ref : _saveContainer->containers) {
    const auto& object = ref.object();
    if (!object) continue;
    const serial::Object& held = *object;
    // Compares the object's runtime type, so a container derived from the requested class does not
    // match. Null entries were skipped above.
    if (typeid(held) == type) return ref;
  }
  return nullptr;
}

}  // namespace Managers::SaveSystem
