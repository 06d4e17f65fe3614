// Object array of widgets.
#pragma once

#include "GUIWidget.h"
#include "GUIWidgetArray.ptr"
#include "win/lang/DObjectArrayOf.h"

namespace gamelib {

class GUIWidgetArray : public zan::lang::DElementArray<GUIWidget> {
 public:
  using DElementArray::DElementArray;
};

}  // namespace gamelib
