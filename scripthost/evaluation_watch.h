// Watches script evaluations that happen outside a run (the plot library's
// timers and dialogs evaluate script functions on the GUI thread, where no
// box can be shown while they run): one thread that, when an evaluation
// outlasts its limit, interrupts it. The interruption happens while the
// watch's lock is held, so it can never reach past the end of the evaluation
// it was meant for.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace numora {

class EvaluationWatch {
 public:
  // `interrupt` stops the evaluation (the engine's interruption error); it
  // is called from the watch's thread.
  explicit EvaluationWatch(std::function<void()> interrupt);
  ~EvaluationWatch();  // ends the thread
  EvaluationWatch(const EvaluationWatch&) = delete;
  EvaluationWatch& operator=(const EvaluationWatch&) = delete;

  // An evaluation begins; it may take `limit`.
  void Begin(std::chrono::milliseconds limit);
  // It has ended; true when it was interrupted.
  bool End();

 private:
  void Run();

  std::function<void()> interrupt_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;
  bool fired_ = false;
  bool quit_ = false;
  uint64_t generation_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  std::thread thread_;
};

}  // namespace numora
