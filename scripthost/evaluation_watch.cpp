/*
 * Times evaluations on one thread, started by the first Begin and kept until destruction. Begin
 * and End each raise the generation, which ends Run's timed wait, so a deadline fires only for the
 * evaluation it was set for. All shared state is guarded by the mutex.
 */
#include "scripthost/evaluation_watch.h"

namespace numora {

EvaluationWatch::EvaluationWatch(std::function<void()> interrupt) : interrupt_(std::move(interrupt)) {}

EvaluationWatch::~EvaluationWatch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  // Joined outside the lock, because Run needs the mutex to see the quit flag.
  if (thread_.joinable()) thread_.join();
}

void EvaluationWatch::Begin(std::chrono::milliseconds limit) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
    fired_ = false;
    ++generation_;
    deadline_ = std::chrono::steady_clock::now() + limit;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

bool EvaluationWatch::End() {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = false;
  ++generation_;
  changed_.notify_all();
  return fired_;
}

void EvaluationWatch::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // A fired watch sleeps until the next Begin, so each evaluation is interrupted at most once.
    changed_.wait(lock, [this] { return quit_ || (armed_ && !fired_); });
    if (quit_) return;
    const uint64_t watching = generation_;
    const auto deadline = deadline_;
    changed_.wait_until(lock, deadline, [&] { return quit_ || generation_ != watching; });
    if (quit_) return;
    if (generation_ != watching || !armed_) continue;
    fired_ = true;
    // Called with the mutex held: the callback must not call Begin or End, or it would deadlock.
    if (interrupt_) interrupt_();
  }
}

}  // namespace numora
