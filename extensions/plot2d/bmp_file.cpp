/*
 * Serialises a picture in memory by appending to one byte vector: 54 header bytes, then the pixel
 * rows. The order of the calls is the file layout.
 */
#include "extensions/plot2d/bmp_file.h"

namespace numora::plot2d {

namespace {

// Low byte first, the byte order of the format.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<uint32_t>& pixels) {
  if (width < 0 || height < 0 || pixels.size() < static_cast<std::size_t>(width) * height) return {};
  // Rounds up to a multiple of 4: width 5 gives (15 + 3) & ~3 = 16, so one pad byte ends each row.
  const uint32_t row_bytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t image_bytes = row_bytes * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  out.reserve(54 + image_bytes);
  // File header.
  Put16(out, 19778);  // "BM"
  Put32(out, 54 + image_bytes);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, 54);
  // Information header.
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  // A positive height declares the rows bottom first, which the descending loop below matches.
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, 24);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int row = height - 1; row >= 0; --row) {
    const uint32_t* p = pixels.data() + static_cast<std::size_t>(row) * width;
    for (int x = 0; x < width; ++x) {
      // Low byte first turns 0xRRGGBB into blue, green, red.
      out.push_back(p[x] & 0xff);
      out.push_back((p[x] >> 8) & 0xff);
      out.push_back((p[x] >> 16) & 0xff);
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace numora::plot2d
