// Archives from the zip writer read back with libzip, which checks the local
// headers against the central directory and every member's CRC.
#include "core/zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace numora {
namespace {

// Every member's name and bytes, or a failure when libzip refuses the archive.
std::map<std::string, std::string> Members(const std::string& archive) {
  std::map<std::string, std::string> members;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!zip) {
    if (source) zip_source_free(source);
    ADD_FAILURE() << "not a zip archive: " << zip_error_strerror(&error);
    zip_error_fini(&error);
    return members;
  }
  for (zip_int64_t k = 0; k < zip_get_num_entries(zip, 0); ++k) {
    zip_stat_t stat;
    zip_file_t* file = zip_stat_index(zip, k, 0, &stat) == 0 ? zip_fopen_index(zip, k, 0) : nullptr;
    if (!file) {
      ADD_FAILURE() << "cannot open member " << k;
      continue;
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    // Reading to the end checks the CRC.
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    char extra;
    EXPECT_EQ(read, static_cast<zip_int64_t>(stat.size)) << stat.name;
    EXPECT_EQ(zip_fread(file, &extra, 1), 0) << stat.name << ": " << zip_strerror(zip);
    zip_fclose(file);
    members[stat.name] = bytes;
  }
  zip_discard(zip);
  zip_error_fini(&error);
  return members;
}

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
    const std::map<std::string, std::string> members = Members(zip.Finish());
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
  EXPECT_TRUE(Members(zip.Finish()).empty());
  zip.Add("a", "first");
  EXPECT_EQ(Members(zip.Finish()), (std::map<std::string, std::string>{{"a", "first"}}));
  EXPECT_THROW(zip.Write("outside a member"), std::logic_error);
}

}  // namespace
}  // namespace numora
