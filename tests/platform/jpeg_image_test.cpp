#include "platform/jpeg_image.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_files.h"

namespace numora {
namespace {

using testing::ReadBytes;

TEST(JpegImage, DecodesColourPicturesAndRefusesDamagedData) {
  const std::string jpeg = ReadBytes(std::string(NUMORA_PICTURES_DIR) + "/definite_integral_formula.jpg");
  ASSERT_GT(jpeg.size(), 100u);
  const auto image = DecodeJpeg(jpeg);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 120);
  EXPECT_EQ(image->height, 160);
  ASSERT_EQ(image->pixels.size(), 120u * 160u * 3u);
  // White paper in the corner, black ink at the sign's centre.
  EXPECT_GT(image->pixels[0], 240);
  int darkest = 255;
  for (std::size_t k = 0; k < image->pixels.size(); k += 3)
    darkest = std::min<int>(darkest, image->pixels[k]);
  EXPECT_LT(darkest, 40);

  EXPECT_FALSE(DecodeJpeg(""));
  EXPECT_FALSE(DecodeJpeg("not a picture at all"));
  EXPECT_FALSE(DecodeJpeg(jpeg.substr(0, 20)));  // the header cut short
}

}  // namespace
}  // namespace numora
