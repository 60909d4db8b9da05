// The way from the thread that runs a script to the result pane. Output is
// queued here and taken by the GUI thread in pieces of bounded size. The
// buffer never holds more than its capacity: a writer finding it full waits
// until the reader has taken enough. While set to drop, the buffer drops
// what is written; after Close it drops everything and lets waiting writers
// go, so nothing can wait for a reader that is gone.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace numora {

class OutputBuffer {
 public:
  // `wake` asks the reader to take (it must not wait for the reader); it is
  // called without the buffer's lock, once each time the buffer stops being
  // empty.
  OutputBuffer(std::size_t capacity, std::function<void()> wake);

  // Any thread but the reader's: queues the text, waiting while full.
  void Append(std::u16string_view text);
  // The reader: up to `max` characters, oldest first; `more` tells whether
  // some are left (the reader then takes again later: it is not woken anew).
  std::u16string Take(std::size_t max, bool& more);

  void SetDropping(bool dropping);
  bool Dropping() const;
  // Drops everything and from now on drops what is written; waiting writers
  // return. Open undoes it.
  void Close();
  void Open();

  std::size_t Size() const;
  // The most the buffer ever held (for the tests).
  std::size_t Largest() const;

 private:
  std::size_t SizeLocked() const { return text_.size() - head_; }

  const std::size_t capacity_;
  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::u16string text_;
  std::size_t head_ = 0;  // the first character not yet taken
  bool reader_asked_ = false;
  bool dropping_ = false;
  bool closed_ = false;
  std::size_t largest_ = 0;
};

}  // namespace numora
