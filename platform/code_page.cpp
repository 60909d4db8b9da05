#include "platform/code_page.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include "platform/atomic_file.h"
#include "platform/encoding_guess.h"
#include "platform/errors.h"

namespace numora {

namespace {

std::mutex g_mutex;

constexpr const char* kNotARegularFile = "Not a regular file";
constexpr const char* kFileChanged = "The file was shortened while it was read";
std::optional<std::string> g_code_page_override;
std::function<void(const std::string&)> g_read_start_hook;

QByteArrayView View(std::string_view s) { return QByteArrayView(s.data(), static_cast<qsizetype>(s.size())); }

std::string LocaleCodeSet() {
  locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return {};
  std::string name = nl_langinfo_l(CODESET, loc);
  freelocale(loc);
  return name;
}

bool IsAsciiName(const std::string& name) {
  return name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII" || name == "646";
}

std::string ChooseCodePage(const std::string& requested) {
  if (IsAsciiName(requested)) return "UTF-8";
  QStringEncoder probe(requested.c_str());
  return probe.isValid() ? requested : "UTF-8";
}

std::string Encode(const QString& text, const std::string& code_page) {
  QStringEncoder encoder(code_page.c_str(),
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  if (!encoder.isValid()) encoder = QStringEncoder(QStringConverter::Utf8);
  // Some converters drop a leading U+FEFF as a byte-order mark: it is text
  // here, so it is encoded after a letter that is then taken off again.
  if (text.startsWith(QChar(0xFEFF))) {
    const QByteArray bytes = encoder.encode(QLatin1Char('A') + text);
    if (bytes.startsWith('A')) return std::string(bytes.constData() + 1, static_cast<size_t>(bytes.size() - 1));
  }
  const QByteArray bytes = encoder.encode(text);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// UTF-8 to QString keeping a leading U+FEFF (QString::fromUtf8 drops it);
// what is not UTF-8 is replaced.
QString FromUtf8(std::string_view utf8) {
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(View(utf8));
}

}  // namespace

std::string SystemCodePage() {
  std::lock_guard lock(g_mutex);
  if (g_code_page_override) return ChooseCodePage(*g_code_page_override);
  static const std::string from_locale = ChooseCodePage(LocaleCodeSet());
  return from_locale;
}

void SetSystemCodePage(std::optional<std::string> name) {
  std::lock_guard lock(g_mutex);
  g_code_page_override = std::move(name);
}

bool IsGbCodePage(const std::string& name) {
  return name == "GB18030" || name == "GBK" || name == "GB2312" || name == "gb18030" || name == "gbk" ||
         name == "gb2312";
}

std::string DecodeText(std::string_view bytes) {
  const EncodingGuess guess = GuessEncoding(bytes, IsGbCodePage(SystemCodePage()));
  bytes.remove_prefix(guess.bom);
  if (guess.name == "UTF-8") {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return FromUtf8(bytes).toStdString();
  }
  // Any leading U+FEFF is text here: only a UTF-8 file has a byte-order mark.
  QStringDecoder decoder(guess.name.c_str(),
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  if (!decoder.isValid()) return FromUtf8(bytes).toStdString();
  const QString text = decoder.decode(View(bytes));
  return text.toStdString();
}

std::string EncodeText(std::string_view utf8) {
  const std::string code_page = SystemCodePage();
  if (code_page == "UTF-8") return Utf8FileBytes(utf8);
  const std::string bytes = Encode(FromUtf8(utf8), code_page);
  // A text the code page cannot hold, or whose bytes would be read as
  // another encoding, is written as UTF-8 rather than changed.
  if (DecodeText(bytes) != utf8) return Utf8FileBytes(utf8);
  return bytes;
}

void Utf8ReadBack::Add(std::string_view piece) { evidence_.Add(piece); }

bool Utf8ReadBack::NeedsMark() {
  const EncodingGuess guess = evidence_.Guess(IsGbCodePage(SystemCodePage()));
  return guess.name != "UTF-8" || guess.bom != 0;
}

std::string Utf8FileBytes(std::string_view utf8) {
  Utf8ReadBack check;
  check.Add(utf8);
  if (!check.NeedsMark()) return std::string(utf8);
  std::string bytes(kUtf8Bom);
  bytes.append(utf8);
  return bytes;
}

int GbkByteCount(std::string_view utf8) { return static_cast<int>(Encode(FromUtf8(utf8), "GB18030").size()); }

std::string ReadFileBytes(const std::string& path) { return ReadFileBytes(path, {}); }

std::string ReadFileBytes(const std::string& path, const FileBlockObserver& observe) {
  return *ReadFileBytesWithin(path, std::numeric_limits<std::uint64_t>::max(), observe);
}

void SetReadStartHookForTests(std::function<void(const std::string& path)> hook) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_read_start_hook = std::move(hook);
}

std::optional<std::string> ReadFileBytesWithin(const std::string& path, std::uint64_t max_bytes,
                                               const FileBlockObserver& observe) {
  // Opened without waiting, so a FIFO without a writer is refused at once
  // rather than waited for.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw FileError::CannotOpen(path, errno);
  const std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
    ::close(*f);
    delete f;
  });
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw FileError::CannotOpen(path, errno);
  if (S_ISDIR(info.st_mode)) throw FileError::CannotOpen(path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw FileError("Cannot open file \"" + path + "\". " + kNotARegularFile);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > max_bytes) return std::nullopt;
  std::function<void(const std::string&)> hook;
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    hook = g_read_start_hook;
  }
  if (hook) hook(path);
  // Read in blocks, the first before memory for the whole file is taken, so
  // an observer refusing the file from its first block refuses it at once.
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, kFileBlockBytes)), '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (done < size) {
        bytes.resize(static_cast<std::size_t>(size));  // the rest of the file
      } else {
        // A file that grew: read on to its end, or one byte past the bound.
        if (done > max_bytes) return std::nullopt;
        const std::uint64_t room = max_bytes - done;
        bytes.resize(done + static_cast<std::size_t>(room < 65536 ? room + 1 : 65536));
      }
    }
    const std::size_t block = std::min(bytes.size() - done, kFileBlockBytes);
    const ssize_t n = ::read(fd, bytes.data() + done, block);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError("Read error on file \"" + path + "\". " + std::strerror(errno));
    }
    if (observe) observe(std::string_view(bytes.data() + done, static_cast<std::size_t>(n)), done + n, size);
    done += static_cast<std::size_t>(n);
  }
  // Shortened by another program while it was read: what was read is not
  // the file.
  if (done < size) throw FileError("Read error on file \"" + path + "\". " + kFileChanged);
  if (done > max_bytes) return std::nullopt;
  bytes.resize(done);
  return bytes;
}

std::string ReadTextFile(const std::string& path) { return DecodeText(ReadFileBytes(path)); }

void WriteTextFile(const std::string& path, std::string_view utf8) { WriteFileAtomically(path, EncodeText(utf8)); }

}  // namespace numora
