// Files written whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the target only when everything was written. A
// failed write leaves the previous file as it was.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class QSaveFile;

namespace numora {

// Replaces the file with the bytes. Throws FileError when the file cannot be
// created or written.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same for a file written piece by piece: Write() as often as needed,
// then Commit(), which replaces the target. Destroyed without Commit() the
// target stays as it was. Throws FileError as above.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  void Commit();

 private:
  [[noreturn]] void Fail();

  std::string path_;
  std::unique_ptr<QSaveFile> file_;
};

}  // namespace numora
