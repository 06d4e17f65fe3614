/*
 * Creates and frees the libpng state for one image and installs the error handlers. Construction
 * can fail halfway, so callers check IsReady first, and the destructor copes with either pointer
 * being null.
 */
#include "displaykit/detail/PngStruct.h"

#include <png.h>

namespace displaykit::detail {

namespace {

[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
  // Jumps to the setjmp armed last through png_jmpbuf, so a stage must arm one before calling
  // libpng.
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

PngStruct::PngStruct(Direction direction) : direction_(direction) {
  png_ = direction == Direction::kRead
             ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning)
             : png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png_ != nullptr) {
    info_ = png_create_info_struct(png_);
  }
}

PngStruct::~PngStruct() {
  if (png_ == nullptr) {
    return;
  }
  png_infopp info = info_ != nullptr ? &info_ : nullptr;
  if (direction_ == Direction::kRead) {
    png_destroy_read_struct(&png_, info, nullptr);
  } else {
    png_destroy_write_struct(&png_, info);
  }
}

}  // namespace displaykit::detail
