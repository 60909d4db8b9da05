#include "platform/code_page.h"

#include <langinfo.h>
#include <locale.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/encoding_guess.h"
#include "platform/errors.h"

namespace numora {

namespace {

std::mutex g_mutex;
std::optional<std::string> g_code_page_override;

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
  const QString text = FromUtf8(utf8);
  const std::string bytes = Encode(text, code_page);
  // A text the code page cannot hold is written as UTF-8 rather than with
  // its characters replaced; reading takes valid UTF-8 first, so it comes
  // back whole.
  QStringDecoder back(code_page.c_str(),
                      QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  if (back.isValid() && QString(back.decode(View(bytes))) != text) return Utf8FileBytes(utf8);
  return bytes;
}

std::string Utf8FileBytes(std::string_view utf8) {
  if (!utf8.starts_with(kUtf8Bom)) return std::string(utf8);
  std::string bytes(kUtf8Bom);
  bytes.append(utf8);
  return bytes;
}

int GbkByteCount(std::string_view utf8) { return static_cast<int>(Encode(FromUtf8(utf8), "GB18030").size()); }

std::string ReadFileBytes(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) throw FileError::CannotOpen(path, errno);
  std::string bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
  if (std::ferror(f.get())) throw FileError("Read error on file \"" + path + "\"");
  return bytes;
}

std::string ReadTextFile(const std::string& path) { return DecodeText(ReadFileBytes(path)); }

void WriteTextFile(const std::string& path, std::string_view utf8) {
  const std::string bytes = EncodeText(utf8);
  FILE* raw = std::fopen(path.c_str(), "wb");
  if (!raw) throw FileError::CannotCreate(path, errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
  const int err = errno;
  const bool closed = std::fclose(raw) == 0;
  if (!written || !closed) throw FileError("Write error on file \"" + path + "\". " + std::strerror(err));
}

}  // namespace numora
