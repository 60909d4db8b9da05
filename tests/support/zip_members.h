#pragma once

// A written zip archive read back with libzip, which checks the local headers
// against the central directory and, read to the end, every member's CRC.
// The tests that use it link libzip.

#include <gtest/gtest.h>
#include <zip.h>

#include <cstddef>
#include <map>
#include <string>

namespace numora {

// Every member's name and bytes; fails the test when libzip refuses the
// archive or a member.
inline std::map<std::string, std::string> ZipMembers(const std::string& archive) {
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

// The bytes of the member of that name; fails the test when the archive is
// refused or has no such member.
inline std::string ZipMember(const std::string& archive, const std::string& name) {
  const std::map<std::string, std::string> members = ZipMembers(archive);
  const auto member = members.find(name);
  if (member == members.end()) {
    ADD_FAILURE() << "no member " << name;
    return {};
  }
  return member->second;
}

}  // namespace numora
