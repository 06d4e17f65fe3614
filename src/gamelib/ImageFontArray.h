// The ImageFont objects of one table, in slots that start null.
#pragma once

#include "ImageFont.h"
#include "ImageFontArray.ptr"
#include "win/lang/DObjectArrayOf.h"

namespace gamelib {

class ImageFontArray : public zan::lang::DElementArray<ImageFont> {
 public:
  using DElementArray::DElementArray;
};

}  // namespace gamelib
