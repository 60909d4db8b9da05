// Archives from the zip writer read back with libzip, which checks the local
// headers against the central directory and every member's CRC.
#include "core/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "tests/support/zip_members.h"

namespace numora {
namespace {

// A text that compresses like a report: markup repeated around numbers.
std::string ReportLike(std::size_t cells) {
  std::mt19937_64 random(7);
  std::string text;
  for (std::size_t k = 0; k < cells; ++k)
    text += "<w:tc><w:p><w:r><w:t>" + std::to_string(random() % 100000) + "</w:t></w:r></w:p></w:tc>";
  return text;
}

TEST(ZipWriterTest, MembersReadBackWhateverPiecesTheyCameIn) {
  const std::string big = ReportLike(50'000);
  std::string noise(300'000, '\0');
  std::mt19937 random(3);
  for (char& c : noise) c = static_cast<char>(random());

  // With the Zip64 fields for every size and offset above 0, 100 and the
  // 32-bit limit.
  for (const std::uint64_t zip64_above : {std::uint64_t{0}, std::uint64_t{100}, std::uint64_t{0xFFFFFFFE}}) {
    ZipWriter zip(1, zip64_above);
    zip.Add("[Content_Types].xml", "<Types/>");
    zip.Add("empty", "");
    zip.Begin("word/document.xml");
    // Pieces of every size from 1 byte on, across the deflate buffer's growth.
    for (std::size_t at = 0, n = 1; at < big.size(); at += n, n = n * 3 + 1)
      zip.Write(std::string_view(big).substr(at, n));
    zip.Add("noise.bin", noise);  // does not deflate: stored blocks
    const std::map<std::string, std::string> members = ZipMembers(zip.Finish());
    EXPECT_EQ(members, (std::map<std::string, std::string>{
                           {"[Content_Types].xml", "<Types/>"},
                           {"empty", ""},
                           {"word/document.xml", big},
                           {"noise.bin", noise},
                       }))
        << "Zip64 above " << zip64_above;
  }
}

TEST(ZipWriterTest, AnArchiveWithoutMembersAndAWriterUsedAgain) {
  ZipWriter zip(6);
  EXPECT_TRUE(ZipMembers(zip.Finish()).empty());
  zip.Add("a", "first");
  EXPECT_EQ(ZipMembers(zip.Finish()), (std::map<std::string, std::string>{{"a", "first"}}));
  EXPECT_THROW(zip.Write("outside a member"), std::logic_error);
}

}  // namespace
}  // namespace numora
