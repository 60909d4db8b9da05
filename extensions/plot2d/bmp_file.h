// A picture as a Windows bitmap file: 24 bits per pixel, no palette, no
// compression, rows bottom first, each padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace numora::plot2d {

// pixels: width * height values 0xRRGGBB, top row first.
std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace numora::plot2d
