/*
 * Holds one process-wide record with a text revision, a string manager, a default font and a table
 * of named objects, and answers the static getters from it. The setters fill the record and reset
 * empties it. Names are turned to lower case both when stored and when looked up. The table is
 * created by the first object stored, so lookups before that answer null.
 */
#include "GUITextServices.h"

#include <utility>

#include "common/util/DHashtable.h"

namespace gamelib {

using zan::lang::DObjectPtr;
using zan::lang::DStringPtr;
using zan::util::DHashtable;
using zan::util::DHashtablePtr;

namespace {

struct LocalEngine {
  int32_t revision = 0;
  StringManagerPtr strings;
  ImageFontPtr font;
  DHashtablePtr objects;
};

// The record is made on first use and not deleted, so the references in it are not released while
// other statics are destroyed at exit.
LocalEngine& local() {
  static LocalEngine* engine = new LocalEngine();
  return *engine;
}

}  // namespace

int32_t GUITextServices::textRevision() { return local().revision; }

StringManagerPtr GUITextServices::stringManager() { return local().strings; }

ImageFontPtr GUITextServices::defaultFont() { return local().font; }

DObjectPtr GUITextServices::getObject(DStringPtr name) {
  if (!local().objects || !name) return nullptr;
  return local().objects->get(DObjectPtr(name->toLowerCase()));
}

bool GUITextServices::isAnimation(const DObjectPtr& /*object*/) { return false; }

void GUITextServices::animationExtent(const DObjectPtr& /*object*/, int32_t& width,
                                      int32_t& height) {
  width = 0;
  height = 0;
}

void GUITextServices::drawAnimation(const DObjectPtr& /*object*/,
                                    zan::microedition::lcdui::DGraphicsPtr /*graphics*/,
                                    int32_t /*x*/, int32_t /*y*/) {}

void GUITextServices::setTextRevision(int32_t revision) { local().revision = revision; }

void GUITextServices::setStringManager(StringManagerPtr manager) {
  local().strings = std::move(manager);
}

void GUITextServices::setDefaultFont(ImageFontPtr font) { local().font = std::move(font); }

void GUITextServices::setObject(DStringPtr name, DObjectPtr object) {
  LocalEngine& engine = local();
  DObjectPtr key(name->toLowerCase());
  // A null object removes the name, so "Logo" stored and then set to null under "LOGO" is gone.
  if (!object) {
    if (engine.objects) engine.objects->remove(key);
    return;
  }
  if (!engine.objects) {
    engine.objects = new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
  }
  engine.objects->put(key, std::move(object));
}

// Assigning a fresh record sets the revision to 0 and drops the references and the table.
void GUITextServices::reset() { local() = LocalEngine(); }

}  // namespace gamelib
