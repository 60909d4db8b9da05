/*
 * Turns JPEG bytes in memory into packed RGB rows by driving libjpeg one scanline at a time. The
 * error hooks go in before the decompressor is created, so a failure in a later libjpeg step jumps
 * back to one cleanup branch that gives nullopt. Messages are dropped.
 */
#include "platform/jpeg_image.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>

namespace numora {

namespace {

// libjpeg ends the process on an error unless the handler jumps out.
struct ErrorManager {
  // Must stay the first member: OnError casts libjpeg's pointer to it back to the whole struct.
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1); }
void OnMessage(j_common_ptr) {}

}  // namespace

std::optional<RgbImage> DecodeJpeg(std::string_view data) {
  if (data.empty()) return std::nullopt;
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.output_message = OnMessage;
  // Only plain data lives across the jump: the image is built after it.
  RgbImage* image = new RgbImage;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    delete image;
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()),
               static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  // Set after the header is read, which picks a default, and before decompression starts; grey
  // pictures then also give the 3 bytes a pixel that the stride counts on.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image->width = static_cast<int>(info.output_width);
  image->height = static_cast<int>(info.output_height);
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
  image->pixels.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image->pixels.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  RgbImage result = std::move(*image);
  delete image;
  return result;
}

}  // namespace numora
