// Text encodings of files. The encoding of a file read is decided for the
// whole file (encoding_guess.h): UTF-8 or GB18030, so files written by the
// Windows-era program open, and a UTF-8 byte-order mark is skipped only in a
// file read as UTF-8. Text is written in the system code page (the locale's
// character set). Inside the program text is UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/encoding_guess.h"

namespace numora {

// Bytes of a text file to UTF-8.
std::string DecodeText(std::string_view bytes);

// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The bytes of a UTF-8 file holding the text: the text itself, after a
// byte-order mark when DecodeText would not read the text alone back as it
// is (it starts with U+FEFF, or it would be taken for GBK: "°" alone in a
// cell, which is also GBK "掳").
std::string Utf8FileBytes(std::string_view utf8);

// The same decision for a UTF-8 file written piece by piece: Add() every
// piece written, then NeedsMark() once; when it says so, the file is written
// again after a byte-order mark.
class Utf8ReadBack {
 public:
  void Add(std::string_view piece);
  bool NeedsMark();

 private:
  EncodingEvidence evidence_;
};

// UTF-8 to the system code page. A text the code page cannot hold whole, or
// whose bytes would be read back as something else, stays UTF-8 (nothing is
// replaced by '?'); DecodeText reads it back as it was.
std::string EncodeText(std::string_view utf8);

// Name of the system code page as the converters know it ("UTF-8",
// "GB18030", ...). A locale without a usable character set (the plain
// C/POSIX locale's ASCII, or one the converters do not know) gives "UTF-8",
// so no Chinese text is ever lost on writing.
std::string SystemCodePage();

// Tests: pretend the system code page is this one (nullopt: the locale's).
void SetSystemCodePage(std::optional<std::string> name);

// Number of bytes of the text in GBK, counted by encoding to GB18030.
int GbkByteCount(std::string_view utf8);

// A whole file's bytes, as they are. Throws FileError when the file cannot
// be opened or read, when it is not a regular file (a folder, a FIFO, a
// device: refused at once, nothing waited for or read), and when another
// program shortens it while it is read.
std::string ReadFileBytes(const std::string& path);

// The same, showing each block to `observe` as it is read: the block, the
// bytes read so far (the block included) and the file's size. The blocks
// are at most kFileBlockBytes; the first comes before memory for the whole
// file is taken. An exception thrown by the observer ends the read.
inline constexpr std::size_t kFileBlockBytes = std::size_t{1} << 20;
using FileBlockObserver = std::function<void(std::string_view block, std::uint64_t done, std::uint64_t size)>;
std::string ReadFileBytes(const std::string& path, const FileBlockObserver& observe);

// The same for a reader that takes at most `max_bytes`: nothing, and nothing
// read, when the file is larger; nothing either when it grows beyond that
// while it is read (read no further than one byte past the bound).
std::optional<std::string> ReadFileBytesWithin(const std::string& path, std::uint64_t max_bytes,
                                               const FileBlockObserver& observe = {});

// Tests: called with the path of every file read above once its size is
// taken and before its bytes are read (another program changing the file
// meanwhile). Empty: none.
void SetReadStartHookForTests(std::function<void(const std::string& path)> hook);

// Whole text files. Read: decoded as above. Write: encoded as EncodeText
// does, replacing the file whole or not at all (atomic_file.h). Both throw
// FileError when the file cannot be opened, created, read or written.
std::string ReadTextFile(const std::string& path);
void WriteTextFile(const std::string& path, std::string_view utf8);

}  // namespace numora
