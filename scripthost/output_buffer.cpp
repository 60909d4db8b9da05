/*
 * Passes text from writing threads to one reader through a single string guarded by one mutex.
 * Append puts text at the end, Take moves head_ forward over the front, and the live content is
 * what lies between head_ and the end of text_. Two signals tie the sides together: wake_ tells
 * the reader that text has arrived, and room_ tells waiting writers that space, dropping or
 * closing has changed their condition. reader_asked_ records that a wake is outstanding, so a
 * burst of writes causes one call instead of many.
 */
#include "scripthost/output_buffer.h"

#include <algorithm>

namespace numora {

// A capacity of 0 becomes 1; with 0 the buffer would count as full even when empty, and Append
// would wait with nothing to take.
OutputBuffer::OutputBuffer(std::size_t capacity, std::function<void()> wake)
    : capacity_(std::max<std::size_t>(capacity, 1)), wake_(std::move(wake)) {}

// Long text goes in as pieces that fit. With capacity 4, ten characters enter as 4, 4 and 2,
// waiting for Take between them. If the buffer is closed or set to drop midway, the rest of the
// text is discarded.
void OutputBuffer::Append(std::u16string_view text) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!text.empty()) {
    if (closed_ || dropping_) return;
    if (SizeLocked() >= capacity_) {
      // After the wait the loop starts again instead of appending at once, because the wait also
      // ends on closing or dropping, which the test at the top handles.
      room_.wait(lock, [this] { return closed_ || dropping_ || SizeLocked() < capacity_; });
      continue;
    }
    const std::size_t n = std::min(text.size(), capacity_ - SizeLocked());
    // Taken characters are erased only once they make up at least half of the string, so small
    // takes don't each shift the whole remainder. With 10 characters stored and head_ at 5, the
    // erase moves 5.
    if (head_ > 0 && head_ >= text_.size() / 2) {
      text_.erase(0, head_);
      head_ = 0;
    }
    // n is at least 1 here, since text is not empty and the buffer is below capacity, so each pass
    // makes progress.
    text_.append(text.substr(0, n));
    text.remove_prefix(n);
    largest_ = std::max(largest_, SizeLocked());
    // The flag is set before the lock is released, so a second writer arriving during wake_ does
    // not call it again. Releasing the lock lets wake_ call into this buffer without deadlock. The
    // state may have changed by the time the lock is held again, which is why the loop tests
    // closed_ and dropping_ on each pass.
    if (!reader_asked_) {
      reader_asked_ = true;
      lock.unlock();
      if (wake_) wake_();
      lock.lock();
    }
  }
}

// An empty buffer gives an empty string and sets `more` to false, which covers a wake whose text
// was cleared before the reader came.
std::u16string OutputBuffer::Take(std::size_t max, bool& more) {
  std::u16string out;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t n = std::min(max, SizeLocked());
    out.assign(text_, head_, n);
    head_ += n;
    // Once everything is taken the string restarts at 0, which spares the next Append an erase.
    if (head_ == text_.size()) {
      text_.clear();
      head_ = 0;
    }
    more = SizeLocked() > 0;
    // While text is left the flag stays set, so later appends don't wake the reader; it has to
    // come back because `more` was true. When nothing is left, the next Append wakes it.
    reader_asked_ = more;
  }
  // All writers are woken, as several may be waiting and the space freed may serve more than one.
  room_.notify_all();
  return out;
}

// Turning dropping on also discards what is queued and clears the outstanding wake, so the first
// text after it is turned off wakes the reader again.
void OutputBuffer::SetDropping(bool dropping) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropping_ = dropping;
    if (dropping) {
      text_.clear();
      head_ = 0;
      reader_asked_ = false;
    }
  }
  room_.notify_all();
}

bool OutputBuffer::Dropping() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return dropping_;
}

void OutputBuffer::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    text_.clear();
    head_ = 0;
    reader_asked_ = false;
  }
  room_.notify_all();
}

// Only closed_ is reset: a buffer that was also set to drop goes on dropping. No notification is
// needed, because no writer waits for closed_ to become false.
void OutputBuffer::Open() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = false;
}

std::size_t OutputBuffer::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return SizeLocked();
}

std::size_t OutputBuffer::Largest() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return largest_;
}

}  // namespace numora
