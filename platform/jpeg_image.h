// JPEG pictures decoded with libjpeg into plain RGB pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace numora {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows top to bottom, 3 bytes (R, G, B) a pixel
};

// Decodes JPEG data (grey or colour); nullopt for data that is not a JPEG
// picture or is damaged.
std::optional<RgbImage> DecodeJpeg(std::string_view data);

}  // namespace numora
