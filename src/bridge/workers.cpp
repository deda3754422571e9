/*
 * Runs each job on its own thread and keeps a list entry until that thread is joined. A finishing
 * thread marks its entry done, lowers the count and wakes waiters under one mutex; the join is
 * left to a later start, a stop that saw every job end, or the destructor. Stopping is permanent,
 * and jobs are asked to end, not forced.
 */
#include "bridge/workers.h"

#include <cstdio>
#include <exception>

namespace talvora::bridge {

Workers::~Workers() {
  if (!stop(std::chrono::seconds(5))) {
    // Destroying the threads' state under them would be worse than waiting.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return running_ == 0; });
  }
  std::lock_guard lock(mutex_);
  for (Entry& entry : entries_) {
    if (entry.thread.joinable()) entry.thread.join();
  }
  entries_.clear();
}

void Workers::reap_finished() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->done) {
      // Joining with the mutex held cannot deadlock: `done` is set under that mutex as the
      // thread's last use of it.
      if (it->thread.joinable()) it->thread.join();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Workers::start(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  reap_finished();
  // The thread keeps a reference to its entry, which std::list leaves valid while others are added
  // or erased.
  Entry& entry = entries_.emplace_back();
  ++running_;
  try {
    entry.thread = std::thread([this, &entry, job = std::move(job)] {
      try {
        job();
      } catch (const std::exception& error) {
        std::fprintf(stderr, "talvora: a worker job failed: %s\n", error.what());
      } catch (...) {
        std::fprintf(stderr, "talvora: a worker job failed\n");
      }
      std::lock_guard done_lock(mutex_);
      entry.done = true;
      --running_;
      changed_.notify_all();
    });
  } catch (const std::system_error&) {
    // No thread exists to lower the count, so it is undone here; otherwise stop would wait for a
    // job that never ran.
    --running_;
    entries_.pop_back();
    return false;
  }
  return true;
}

bool Workers::stop(std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  stop_.request_stop();
  const bool ended = changed_.wait_for(lock, bound, [this] { return running_ == 0; });
  if (ended) reap_finished();
  return ended;
}

std::size_t Workers::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

}  // namespace talvora::bridge
