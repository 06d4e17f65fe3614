/*
 * Checks the counted arrays: element access and bounds, lengths, release order, two-dimensional
 * rows, class names and object copying. Small helper classes make hidden effects visible, as
 * Marker objects log their ids to a vector when destroyed and NamedObject supplies a name for
 * arrays to build on. The markers function fills an array whose slots hold the sole references,
 * and idAt reads the ids back, so tests can follow elements through copies and releases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "lumakit/support/FrameworkTestSupport.h"
#include "win/lang/DObjectArray2d.h"
#include "win/lang/DStringArray.h"
#include "win/lang/DbyteArray.h"
#include "win/lang/DbyteArray2d.h"
#include "win/lang/DintArray.h"
#include "win/lang/DintArray2d.h"
#include "win/lang/DshortArray.h"
#include "win/lang/DshortArray2d.h"

using namespace zan::lang;

using namespace test_support;

namespace {

// Appends its id to a vector it does not own, so that vector has to outlive the marker. The tests
// declare the vector before the arrays, because locals are destroyed in reverse order.
class Marker : public DObject {
 public:
  Marker(int id, std::vector<int>* destroyed) : id(id), destroyed_(destroyed) {}
  ~Marker() override { destroyed_->push_back(id); }
  const int id;

 private:
  std::vector<int>* destroyed_;
};

class MarkerArray : public DElementArray<Marker> {
 public:
  using DElementArray::DElementArray;
};

// Answers a short name of its own, which shows up in the name of an array that holds it: "Cell"
// gives "CellArray".
class NamedObject : public DObject {
 public:
  const char* getClassName() const override { return "Cell"; }
};
class NamedArray : public DElementArray<NamedObject> {
 public:
  using DElementArray::DElementArray;
};

// Answers -1 for a null slot. The cast is unchecked, so the array may hold nothing but Marker
// objects.
int idAt(const DObjectArrayPtr& array, int index) {
  auto* marker = static_cast<Marker*>(array->elementAt(index).rawGet());
  return marker == nullptr ? -1 : marker->id;
}

// Nothing else keeps a reference to the new markers, so overwriting a slot or releasing the array
// destroys them at once.
DObjectArrayPtr markers(int n, std::vector<int>* destroyed) {
  DObjectArrayPtr array = new DObjectArray(n);
  for (int i = 0; i < n; ++i) array->elementAt(i) = new Marker(i, destroyed);
  return array;
}

}  // namespace

TEST(TypedArrays, ZeroFilledAndLengthKeptAsGiven) {
  DbyteArrayPtr bytes = new DbyteArray(5);
  DshortArrayPtr shorts = new DshortArray(3);
  DintArrayPtr ints = new DintArray(4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bytes->elementAt(i), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shorts->elementAt(i), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ints->elementAt(i), 0);
  // A length of 0 or less allocates no elements, yet length() answers the number given, -3
  // included. Code that loops up to length() therefore does nothing for such an array.
  for (int length : {0, -3}) {
    DbyteArrayPtr empty = new DbyteArray(length);
    EXPECT_EQ(empty->length(), length);
    EXPECT_EQ(empty->data(), nullptr);
    EXPECT_EQ(codeOf([&] { empty->elementAt(0); }), kArrayIndexOutOfBoundsException);
  }
}

TEST(TypedArrays, EveryAccessorChecksItsBounds) {
  DbyteArrayPtr bytes = new DbyteArray(2);
  DshortArrayPtr shorts = new DshortArray(2);
  DintArrayPtr ints = new DintArray(2);
  DObjectArrayPtr objects = new DObjectArray(2);
  DStringArrayPtr strings = new DStringArray(2);
  // Each entry wraps one accessor, so the same indices can be tried on every one of them.
  const std::function<void(int)> accessors[] = {
      [&](int i) { bytes->elementAt(i); }, [&](int i) { shorts->elementAt(i); },
      [&](int i) { ints->elementAt(i); },  [&](int i) { objects->elementAt(i); },
      [&](int i) { strings->get(i); },     [&](int i) { strings->set(i, nullptr); },
  };
  for (const auto& access : accessors) {
    // With two elements, 2 is the first index past the end. The largest and smallest int catch a
    // check that looks at one side only or overflows.
    for (int bad : {-1, 2, 0x7FFFFFFF, static_cast<int>(0x80000000)}) {
      EXPECT_EQ(codeOf([&] { access(bad); }), kArrayIndexOutOfBoundsException) << bad;
    }
    // A code of 0 means that nothing was raised.
    EXPECT_EQ(codeOf([&] { access(0); }), 0u);
    EXPECT_EQ(codeOf([&] { access(1); }), 0u);
  }
}

TEST(TypedArrays, LengthsWhoseByteSizeOverflowAreRefused) {
  // 0x40000000 ints of 4 bytes make 2^32 bytes, which would wrap to 0 in a 32-bit size and leave
  // an array far too small for its length.
  EXPECT_EQ(codeOf([] { DintArrayPtr a = new DintArray(0x40000000); }),
            kArrayIndexOutOfBoundsException);
  EXPECT_EQ(codeOf([] { DObjectArrayPtr a = new DObjectArray(0x20000000); }),
            kArrayIndexOutOfBoundsException);
  EXPECT_EQ(codeOf([] { DObjectArrayPtr a = new DObjectArray(0x7FFFFFFF); }),
            kArrayIndexOutOfBoundsException);
}

TEST(TypedArrays, WidthsAreFixed) {
  DbyteArrayPtr bytes = new DbyteArray(1);
  bytes->elementAt(0) = 0xFF;
  // The stored bits are all ones, and the cast to the signed type of the same width reads them as
  // -1.
  EXPECT_EQ(static_cast<int8_t>(bytes->elementAt(0)), -1);
  DshortArrayPtr shorts = new DshortArray(1);
  shorts->elementAt(0) = 0xFFFF;
  EXPECT_EQ(static_cast<int16_t>(shorts->elementAt(0)), -1);
  DintArrayPtr ints = new DintArray(1);
  ints->elementAt(0) = -2;
  EXPECT_EQ(ints->elementAt(0), -2);
}

TEST(ObjectArrays, ReleaseTheirElementsFromIndexZeroUpward) {
  std::vector<int> destroyed;
  {
    DObjectArrayPtr array = markers(3, &destroyed);
    // The extra reference keeps marker 1 alive when the array goes, so releasing the array
    // destroys 0 and then 2. Marker 1 follows when kept leaves the block.
    DObjectPtr kept = array->elementAt(1);
    array.release();
    EXPECT_EQ(destroyed, (std::vector<int>{0, 2}));
  }
  EXPECT_EQ(destroyed, (std::vector<int>{0, 2, 1}));
}

TEST(ObjectArrays, StoreHoldsPointerSizedSlots) {
  std::vector<int> destroyed;
  DCountedPtr<MarkerArray> array = new MarkerArray(2);
  DCountedPtr<Marker> m = new Marker(7, &destroyed);
  array->set(1, m);
  EXPECT_EQ(array->get(1).rawGet(), m.rawGet());
  EXPECT_EQ(array->get(0).rawGet(), nullptr);
  // One reference is held by m and one by slot 1.
  EXPECT_EQ(m->referenceCount(), 2);
}

TEST(TwoDimensionalArrays, RowsAreMadeAsSaid) {
  DintArray2dPtr grid = new DintArray2d(3, 4);
  ASSERT_EQ(grid->length(), 3);
  for (int r = 0; r < 3; ++r) {
    ASSERT_FALSE(grid->get(r).isNull());
    EXPECT_EQ(grid->get(r)->length(), 4);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid->get(r)->elementAt(c), 0);
  }
  // Given the row count alone, the constructor leaves the rows null, and they must be set before
  // use. Rows set by hand may differ in length.
  DintArray2dPtr rowsOnly = new DintArray2d(3);
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(rowsOnly->get(r).isNull());
  DbyteArray2dPtr ragged = new DbyteArray2d(2);
  ragged->set(0, new DbyteArray(1));
  ragged->set(1, new DbyteArray(5));
  EXPECT_EQ(ragged->get(1)->length(), 5);
  DObjectArray2dPtr objects = new DObjectArray2d(2, 3);
  EXPECT_EQ(objects->get(1)->length(), 3);
  EXPECT_TRUE(objects->get(1)->elementAt(2).isNull());
}

TEST(ClassNames, FixedAndComposedNames) {
  EXPECT_STREQ(DbyteArrayPtr(new DbyteArray(1))->getClassName(), "DbyteArray");
  EXPECT_STREQ(DshortArrayPtr(new DshortArray(1))->getClassName(), "DshortArray");
  EXPECT_STREQ(DintArrayPtr(new DintArray(1))->getClassName(), "DintArray");
  EXPECT_STREQ(DbyteArray2dPtr(new DbyteArray2d(1))->getClassName(), "DbyteArray2d");
  EXPECT_STREQ(DshortArray2dPtr(new DshortArray2d(1))->getClassName(), "DshortArray2d");
  EXPECT_STREQ(DintArray2dPtr(new DintArray2d(1))->getClassName(), "DintArray2d");
  // An object array with nothing but null slots answers the plain "DObject", and so does a string
  // array.
  EXPECT_STREQ(DObjectArrayPtr(new DObjectArray(1))->getClassName(), "DObject");
  EXPECT_STREQ(DStringArrayPtr(new DStringArray(1))->getClassName(), "DObject");

  // The composed name comes from an element, so an array without one falls back to "DObjectArray".
  // Filling slot 0 is enough, though slot 1 stays null.
  DCountedPtr<NamedArray> empty = new NamedArray(0);
  EXPECT_STREQ(empty->getClassName(), "DObjectArray");
  DCountedPtr<NamedArray> cells = new NamedArray(2);
  cells->set(0, new NamedObject);
  EXPECT_STREQ(cells->getClassName(), "CellArray");

  using Board = DElementArray2d<NamedArray>;
  // A two-dimensional array adds "2d" to the name its row answers, so the name changes from
  // "DObjectArray2d" to "CellArray2d" once the first row has an element. With no rows the fallback
  // name is used.
  DCountedPtr<Board> board = new Board(2, 2);
  EXPECT_STREQ(board->getClassName(), "DObjectArray2d") << "rows answer DObjectArray when empty";
  board->get(0)->set(0, new NamedObject);
  EXPECT_STREQ(board->getClassName(), "CellArray2d");
  DCountedPtr<Board> none = new Board(0, 0);
  EXPECT_STREQ(none->getClassName(), "DObjectArray2d");
}

TEST(ArrayCopy, CopiesAsTheRulesSay) {
  std::vector<int> destroyed;
  DObjectArrayPtr array = markers(7, &destroyed);
  // Source slots 2 to 5 overlap target slots 3 to 6. Copying upward in place would spread marker 2
  // over all four, so the old values must survive until they are read. Marker 6 loses its last
  // reference and is destroyed.
  arraycopyObjects(array, 2, array, 3, 4);
  std::vector<int> ids;
  for (int i = 0; i < 7; ++i) ids.push_back(idAt(array, i));
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 2, 3, 4, 5}));
  EXPECT_EQ(destroyed, (std::vector<int>{6}));

  DObjectArrayPtr source = markers(3, &destroyed);
  DObjectArrayPtr target = new DObjectArray(6);
  arraycopyObjects(source, 1, target, 0, 5);  // passes the source's end: stops there
  // The source has two elements from index 1 on, so two slots are filled out of the five asked for
  // and the third stays null.
  EXPECT_EQ(idAt(target, 0), 1);
  EXPECT_EQ(idAt(target, 1), 2);
  EXPECT_EQ(idAt(target, 2), -1);
  EXPECT_EQ(source->elementAt(1)->referenceCount(), 2) << "source and target share elements";
}

TEST(ArrayCopy, BadArgumentsRaiseBeforeCopying) {
  std::vector<int> destroyed;
  DObjectArrayPtr a = markers(3, &destroyed);
  DObjectArrayPtr b = new DObjectArray(3);
  struct Case {
    int srcPos, dstPos, len;
    uint32_t code;
  };
  // A position equal to the length, 3, is accepted and copies nothing, even with a count of 5.
  // Position 4 is refused.
  const Case cases[] = {
      {-1, 0, 1, kIndexOutOfBoundsException}, {0, -1, 1, kIndexOutOfBoundsException},
      {0, 0, -1, kIndexOutOfBoundsException}, {4, 0, 1, kIndexOutOfBoundsException},
      {0, 4, 1, kIndexOutOfBoundsException},  {3, 3, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codeOf([&] { arraycopyObjects(a, c.srcPos, b, c.dstPos, c.len); }), c.code);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(b->elementAt(i).isNull());
  }
  EXPECT_EQ(codeOf([&] { arraycopyObjects(nullptr, 0, b, 0, 1); }), kNullPointerException);
  EXPECT_EQ(codeOf([&] { arraycopyObjects(a, 0, nullptr, 0, 1); }), kNullPointerException);
  // Within one array, reading past the end raises before the destination changes.
  EXPECT_EQ(codeOf([&] { arraycopyObjects(a, 2, a, 0, 3); }), kArrayIndexOutOfBoundsException);
  EXPECT_EQ(idAt(a, 0), 0);
  // A count of 1 shows that the refused copy left no stray reference behind.
  EXPECT_EQ(a->elementAt(0)->referenceCount(), 1);
}
