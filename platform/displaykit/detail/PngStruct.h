// The libpng state of one image, read or written, with its info block; both are freed together.
// libpng reports an error by longjmp to the setjmp of the stage that called it (see the header
// comments of PngDecoder.cpp and PngWriter.cpp), and its warnings are dropped.
#pragma once

struct png_struct_def;
struct png_info_def;

namespace displaykit::detail {

class PngStruct {
 public:
  enum class Direction { kRead, kWrite };

  explicit PngStruct(Direction direction);
  ~PngStruct();
  PngStruct(const PngStruct&) = delete;
  PngStruct& operator=(const PngStruct&) = delete;

  // False when libpng could not make the state or its info block (memory ran out).
  bool IsReady() const { return png_ != nullptr && info_ != nullptr; }
  png_struct_def* png() const { return png_; }
  png_info_def* info() const { return info_; }

 private:
  const Direction direction_;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
};

}  // namespace displaykit::detail
