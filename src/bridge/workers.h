// Threads the host owns for jobs that may block: bridge jobs, notifications,
// the second launch's message, the sign-in wait, downloads. Quitting asks
// them to stop and waits a short time, so no job outlives the services it
// uses.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace talvora::bridge {

class Workers {
 public:
  Workers() = default;
  // Stops what still runs (see `stop`); a job that will not end keeps the
  // destructor waiting, so call `stop` first and act on its answer.
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Runs `job` on a thread of its own (jobs may wait for minutes, so a
  // small pool could starve). Once stopping began the job is dropped and
  // the answer is false.
  bool start(std::function<void()> job);

  // Set once `stop` is called: long waits check it and give up.
  std::stop_token stop_token() const { return stop_.get_token(); }

  // Asks every job to stop and waits up to `bound` for all of them to end.
  // True when none runs any more; false when one ignored the request.
  bool stop(std::chrono::milliseconds bound);

  std::size_t running() const;

 private:
  struct Entry {
    std::thread thread;
    bool done = false;
  };
  void reap_finished();  // with mutex_ held

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::stop_source stop_;
  bool stopping_ = false;
  std::size_t running_ = 0;
  std::list<Entry> entries_;
};

}  // namespace talvora::bridge
