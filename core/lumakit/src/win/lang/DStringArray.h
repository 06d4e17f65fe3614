// Array of strings.
#pragma once

#include "win/lang/DObjectArrayOf.h"
#include "win/lang/DString.h"
#include "win/lang/DStringArray.ptr"

namespace zan::lang {

// Takes its constructors and all of its behaviour from the object array template, with DString
// elements.
class DStringArray : public DObjectArrayOf<DString> {
 public:
  using DObjectArrayOf::DObjectArrayOf;
};

}  // namespace zan::lang
