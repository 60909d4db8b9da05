/*
 * Turns bytes of a numbered code page into UTF-8, mostly by table lookup instead of a converter
 * call per piece. The constructor picks a Qt converter for the number; Append copies pure ASCII
 * straight through, hands text of an unknown code page to DecodeText, and sends the rest to Impl.
 * Impl fetches its tables at the first non-ASCII piece, and decoders of the same code page share
 * them. A piece is decoded on its own, so a character must not be split between two calls.
 */
#include "platform/code_page_decoder.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/code_page.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

constexpr auto kStateless = QStringConverter::Flag::Stateless;

QStringDecoder DecoderFor(int code_page) {
  switch (code_page) {
    case 936:
    case 54936:
      return QStringDecoder("GB18030", kStateless);
    case 65001:
      return QStringDecoder(QStringConverter::Utf8, kStateless);
    case 20127:
      return QStringDecoder("US-ASCII", kStateless);
    case 28591:
      return QStringDecoder(QStringConverter::Latin1, kStateless);
    case 10000:
      return QStringDecoder("macintosh", kStateless);
    default:
      break;
  }
  // Zero and negative numbers get an invalid decoder, which Known reports as false.
  if (code_page <= 0) return QStringDecoder();
  // The converters know most Windows code pages under one of these names.
  for (const char* pattern : {"windows-%1", "cp%1", "ibm-%1"}) {
    const QByteArray name = QString::fromLatin1(pattern).arg(code_page).toLatin1();
    QStringDecoder decoder(name.constData(), kStateless);
    if (decoder.isValid()) return decoder;
  }
  return QStringDecoder();
}

// Code pages whose characters are one or two bytes long.
bool DoubleByte(int code_page) {
  return code_page == 932 || code_page == 936 || code_page == 949 || code_page == 950 || code_page == 1361;
}

// The characters of the bytes 0x80..0xFF alone and, in a double-byte code
// page, of each lead byte with each trail byte; 0 where there is none.
struct Tables {
  std::array<char16_t, 128> single{};
  std::vector<char16_t> pair;  // (lead - 0x80) * 256 + trail
};

// Accepts only a clean result of one UTF-16 unit; an error, U+FFFD or a surrogate pair gives 0,
// which later sends the bytes to the converter. The reset keeps a failed probe from marking the
// next one as failed.
char16_t DecodeOne(QStringDecoder& decoder, const char* bytes, qsizetype n) {
  const QString text = decoder.decode(QByteArrayView(bytes, n));
  const bool one = !decoder.hasError() && text.size() == 1 && text[0] != QChar::ReplacementCharacter;
  decoder.resetState();
  return one ? text[0].unicode() : 0;
}

Tables MakeTables(QStringDecoder& decoder, int code_page) {
  Tables t;
  char bytes[2];
  for (int b = 0x80; b <= 0xFF; ++b) {
    bytes[0] = static_cast<char>(b);
    t.single[b - 0x80] = DecodeOne(decoder, bytes, 1);
  }
  if (!DoubleByte(code_page)) return t;
  // Indexed by any second byte, so even FF FF (127 * 256 + 255 = 32767) stays inside.
  t.pair.assign(128 * 256, 0);
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    // A byte that is a character alone cannot lead a pair: Append tries the single table first.
    if (t.single[lead - 0x80] != 0) continue;
    bytes[0] = static_cast<char>(lead);
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      bytes[1] = static_cast<char>(trail);
      t.pair[(lead - 0x80) * 256 + trail] = DecodeOne(decoder, bytes, 2);
    }
  }
  return t;
}

// Made once per code page for the whole program.
std::shared_ptr<const Tables> TablesOf(QStringDecoder& decoder, int code_page) {
  // The lock is held while tables are built, so two threads never build the same ones. The decoder
  // passed must be the one for code_page, as the result is kept under that number.
  static std::mutex mutex;
  static std::map<int, std::shared_ptr<const Tables>> made;
  std::lock_guard lock(mutex);
  auto& tables = made[code_page];
  if (!tables) tables = std::make_shared<const Tables>(MakeTables(decoder, code_page));
  return tables;
}

}  // namespace

struct CodePageDecoder::Impl {
  QStringDecoder decoder;
  int code_page = 0;
  std::shared_ptr<const Tables> tables;  // taken the first time they are needed

  // Through the tables as far as they reach; the rest through the converter.
  void Append(std::string_view bytes, std::string& utf8) {
    if (!tables) tables = TablesOf(decoder, code_page);
    const Tables& t = *tables;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b < 0x80) {
        utf8.push_back(static_cast<char>(b));
        ++i;
        continue;
      }
      char16_t ch = t.single[b - 0x80];
      std::size_t length = 1;
      if (ch == 0 && !t.pair.empty() && i + 1 < n) {
        // For C2 B0 in 936 the index is 0x42 * 256 + 0xB0 = 17072, the entry of 掳.
        ch = t.pair[(b - 0x80) * 256 + static_cast<unsigned char>(bytes[i + 1])];
        length = 2;
      }
      // Four-byte GB18030 characters, all non-ASCII UTF-8 and undecodable bytes end here. The
      // converter takes everything left, since the length of this character is not known.
      if (ch == 0) {
        const std::string_view rest = bytes.substr(i);
        utf8 += QString(decoder.decode(QByteArrayView(rest.data(), static_cast<qsizetype>(rest.size())))).toStdString();
        decoder.resetState();
        return;
      }
      AppendUtf8(utf8, ch);
      i += length;
    }
  }
};

CodePageDecoder::CodePageDecoder(int code_page) : impl_(std::make_unique<Impl>()) {
  impl_->decoder = DecoderFor(code_page);
  // 54936 shares the tables of 936, and DoubleByte then gives it a pair table.
  impl_->code_page = code_page == 54936 ? 936 : code_page;
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
CodePageDecoder::~CodePageDecoder() = default;
CodePageDecoder::CodePageDecoder(CodePageDecoder&&) noexcept = default;
CodePageDecoder& CodePageDecoder::operator=(CodePageDecoder&&) noexcept = default;

bool CodePageDecoder::Known() const { return impl_->decoder.isValid(); }

void CodePageDecoder::Append(std::string_view bytes, std::string& utf8) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    utf8 += bytes;
    return;
  }
  // Each piece is guessed separately, so two pieces may be read in different encodings.
  if (!Known()) {
    utf8 += DecodeText(bytes);
    return;
  }
  impl_->Append(bytes, utf8);
}

}  // namespace numora
