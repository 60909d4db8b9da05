// Files written whole or not at all, the one way the program writes a file:
// the bytes go to a temporary file beside the target, which replaces the
// target only when everything was written and flushed to the disk. A failed
// write, or a program killed while writing, leaves the previous file as it
// was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace numora {

// Replaces the file with the bytes. Throws FileError when the file cannot be
// created or written; its message ends with the system's reason ("No space
// left on device" on a full disk).
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same for a file written piece by piece: Write() as often as needed,
// then Commit(), which replaces the target. Destroyed without Commit() the
// target stays as it was and the temporary file is removed. Throws FileError
// as above.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  void Commit();

 private:
  [[noreturn]] void Fail(int errno_value);

  std::string path_;    // as given, for messages
  std::string target_;  // the file replaced (a symbolic link's target)
  std::string temp_;    // the temporary file beside it ("" once renamed)
  int fd_ = -1;
  std::uint64_t written_ = 0;
};

// Tests: every writer finds the disk full after this many bytes of a file
// (nullopt: the disk's own space).
void SetDiskSpaceForTests(std::optional<std::uint64_t> bytes);

// Writes a UTF-8 text made piece by piece: `format(take)` calls `take` with
// each piece in order. The text is written as it is made; when it would not
// read back as it is (Utf8ReadBack), it is made and written once more, after
// a byte-order mark.
template <class Format>
void WriteUtf8TextAtomically(const std::string& path, Format&& format) {
  {
    AtomicFileWriter file(path);
    Utf8ReadBack check;
    format([&](std::string_view piece) {
      file.Write(piece);
      check.Add(piece);
    });
    if (!check.NeedsMark()) return file.Commit();
  }
  AtomicFileWriter file(path);
  file.Write(kUtf8Bom);
  format([&](std::string_view piece) { file.Write(piece); });
  file.Commit();
}

}  // namespace numora
