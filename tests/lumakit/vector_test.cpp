/*
 * Pins down the growable object vector: how capacity grows, which indexes raise, how elements are
 * compared, and when references are taken and released. Most tests build a vector of integer
 * objects, change it and compare its values as plain numbers. Reference counts serve as the
 * evidence of ownership, so the tests that read them hold exactly one pointer of their own. The
 * enumerator is covered as a live view that shares the vector rather than a snapshot.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/util/DVector.h"
#include "common/util/DVectorArray.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/lang/DInteger.h"
#include "win/lang/DObjectArray.h"
#include "win/lang/DString.h"

using namespace zan::lang;
using zan::util::DEnumerationPtr;
using zan::util::DVector;
using zan::util::DVectorArray;
using zan::util::DVectorArrayPtr;
using zan::util::DVectorPtr;

namespace {

using test_support::codeOf;

using test_support::number;

// The cast is static, so this suits only vectors filled with DInteger objects and without null
// elements.
std::vector<int32_t> valuesOf(const DVectorPtr& vector) {
  std::vector<int32_t> values;
  for (int32_t i = 0; i < vector->size(); ++i) {
    values.push_back(staticCast<DInteger>(vector->elementAt(i))->intValue());
  }
  return values;
}

DVectorPtr vectorOf(std::initializer_list<int32_t> values) {
  DVectorPtr vector = new DVector();
  for (int32_t value : values) vector->addElement(number(value));
  return vector;
}

}  // namespace

TEST(DVectorTest, GrowsFromSixteenByDoubling) {
  DVectorPtr vector = new DVector();
  EXPECT_EQ(vector->capacity(), 16);
  EXPECT_EQ(vector->size(), 0);
  for (int32_t i = 0; i < 16; ++i) vector->addElement(number(i));
  EXPECT_EQ(vector->capacity(), 16);
  vector->addElement(number(16));
  EXPECT_EQ(vector->capacity(), 32);
  EXPECT_EQ(vector->size(), 17);
  for (int32_t i = 0; i < 17; ++i) {
    EXPECT_EQ(staticCast<DInteger>(vector->elementAt(i))->intValue(), i);
  }
  // Growth takes the larger of twice the capacity and the request: 32 gives 64 for 40, and 64
  // gives 200 for 200, as 128 is too small. A request below the capacity changes nothing.
  vector->ensureCapacity(40);
  EXPECT_EQ(vector->capacity(), 64) << "double beats the request";
  vector->ensureCapacity(200);
  EXPECT_EQ(vector->capacity(), 200) << "the request beats double";
  vector->ensureCapacity(10);
  EXPECT_EQ(vector->capacity(), 200);
  EXPECT_EQ(vector->size(), 17);
}

TEST(DVectorTest, NullElementsAreStored) {
  DVectorPtr vector = new DVector();
  vector->addElement(nullptr);
  EXPECT_EQ(vector->size(), 1);
  EXPECT_TRUE(vector->elementAt(0).isNull());
}

TEST(DVectorTest, IndexErrorsChangeNothing) {
  DVectorPtr vector = vectorOf({1, 2, 3});
  // Index 3 is the size and still lies inside the 16 allocated slots, so the check must go by
  // size, not capacity.
  for (int32_t index : {-1, 3, 16, INT32_MIN}) {
    EXPECT_EQ(codeOf([&] { vector->elementAt(index); }), kArrayIndexOutOfBoundsException);
    EXPECT_EQ(codeOf([&] { vector->removeElementAt(index); }), kArrayIndexOutOfBoundsException);
  }
  EXPECT_EQ(valuesOf(vector), (std::vector<int32_t>{1, 2, 3}));
}

TEST(DVectorTest, RemoveElementAtMovesTheRestDown) {
  struct Case {
    int32_t index;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {{0, {20, 30}}, {1, {10, 30}}, {2, {10, 20}}};
  for (const Case& c : cases) {
    DVectorPtr vector = vectorOf({10, 20, 30});
    // This pointer keeps the element alive past the removal, so a count of 1 afterwards is this
    // pointer alone.
    DObjectPtr removed = vector->elementAt(c.index);
    vector->removeElementAt(c.index);
    EXPECT_EQ(valuesOf(vector), c.expected);
    EXPECT_EQ(removed->referenceCount(), 1) << "the vector let go of the removed element";
  }
}

TEST(DVectorTest, RemoveAllElementsKeepsTheCapacity) {
  DVectorPtr vector = new DVector();
  DObjectPtr held = number(5);
  // The same object is stored 20 times: 20 references plus the local one make 21. The 17th add
  // also doubles the capacity to 32, which survives the clearing.
  for (int32_t i = 0; i < 20; ++i) vector->addElement(held);
  EXPECT_EQ(held->referenceCount(), 21);
  vector->removeAllElements();
  EXPECT_EQ(vector->size(), 0);
  EXPECT_EQ(vector->capacity(), 32);
  EXPECT_EQ(held->referenceCount(), 1);
  vector->addElement(number(1));
  EXPECT_EQ(valuesOf(vector), (std::vector<int32_t>{1}));
}

TEST(DVectorTest, IndexOfAndRemoveElementUseTheElementsEquals) {
  DVectorPtr vector = vectorOf({4, 5, 4});
  EXPECT_EQ(vector->indexOf(number(4)), 0);
  EXPECT_EQ(vector->indexOf(number(5)), 1);
  EXPECT_EQ(vector->indexOf(number(6)), -1);
  // Only the first match goes: {4, 5, 4} becomes {5, 4}.
  EXPECT_TRUE(vector->removeElement(number(4)));
  EXPECT_EQ(valuesOf(vector), (std::vector<int32_t>{5, 4}));
  EXPECT_FALSE(vector->removeElement(number(9)));
  EXPECT_EQ(vector->size(), 2);

  DVectorPtr texts = new DVector();
  texts->addElement(new DString(u"7"));
  // The stored element's equals is called with the argument, so the element's type decides how the
  // two compare.
  EXPECT_EQ(texts->indexOf(number(7)), 0) << "a string element compares by the argument's text";
}

TEST(DVectorTest, NullElementMetOnTheWayRaises) {
  DVectorPtr vector = new DVector();
  vector->addElement(number(1));
  vector->addElement(nullptr);
  vector->addElement(number(2));
  EXPECT_EQ(vector->indexOf(number(1)), 0) << "found before the null element";
  // The search calls equals on each element in turn and raises at the null in slot 1, before it
  // reaches the 2. removeElement fails in the same search, so nothing is removed.
  EXPECT_EQ(codeOf([&] { vector->indexOf(number(2)); }), kNullPointerException);
  EXPECT_EQ(codeOf([&] { vector->removeElement(number(2)); }), kNullPointerException);
  EXPECT_EQ(vector->size(), 3);
}

TEST(DVectorTest, CopyIntoFillsUpToTheShorterLength) {
  struct Case {
    int32_t arrayLength;
    int32_t copied;
  };
  // The number copied is the smaller of array length and vector size. A short array is no error,
  // and the spare slots of a long one stay null.
  for (Case c : {Case{2, 2}, Case{3, 3}, Case{5, 3}, Case{0, 0}}) {
    DVectorPtr vector = vectorOf({1, 2, 3});
    DObjectArrayPtr array = new DObjectArray(c.arrayLength);
    vector->copyInto(array);
    for (int32_t i = 0; i < c.arrayLength; ++i) {
      if (i < c.copied) {
        EXPECT_EQ(array->elementAt(i), vector->elementAt(i));
      } else {
        EXPECT_TRUE(array->elementAt(i).isNull());
      }
    }
  }
  EXPECT_EQ(codeOf([] { vectorOf({1})->copyInto(nullptr); }), kNullPointerException);
}

TEST(DVectorTest, EnumerationSeesLaterChanges) {
  DVectorPtr vector = vectorOf({1, 2});
  DEnumerationPtr elements = vector->elements();
  EXPECT_EQ(vector->referenceCount(), 2) << "the enumerator keeps its vector";
  ASSERT_TRUE(elements->hasMoreElements());
  EXPECT_EQ(staticCast<DInteger>(elements->nextElement())->intValue(), 1);
  // The enumerator compares its position with the vector's current size, so an element added
  // midway is still met: 2, then 3.
  vector->addElement(number(3));
  std::vector<int32_t> rest;
  while (elements->hasMoreElements()) {
    rest.push_back(staticCast<DInteger>(elements->nextElement())->intValue());
  }
  EXPECT_EQ(rest, (std::vector<int32_t>{2, 3}));
  EXPECT_TRUE(elements->nextElement().isNull()) << "past the end";

  // Clearing the vector ends a running enumeration quietly: no more elements and a null, not an
  // exception.
  DEnumerationPtr shrinking = vector->elements();
  vector->removeAllElements();
  EXPECT_FALSE(shrinking->hasMoreElements());
  EXPECT_TRUE(shrinking->nextElement().isNull());
}

TEST(DVectorTest, AnEnumeratorOutlivesItsOtherOwners) {
  // The temporary vector pointer is gone after this statement; the enumerator's own reference is
  // what keeps the elements valid.
  DEnumerationPtr elements = vectorOf({8})->elements();
  ASSERT_TRUE(elements->hasMoreElements());
  EXPECT_EQ(staticCast<DInteger>(elements->nextElement())->intValue(), 8);
}

TEST(DVectorTest, VectorArrayHoldsVectors) {
  DVectorArrayPtr array = new DVectorArray(2);
  array->set(0, vectorOf({1}));
  EXPECT_EQ(array->get(0)->size(), 1);
  EXPECT_TRUE(array->get(1).isNull());
  // DVector reports the base class's name, so the class name cannot be used to recognise a vector.
  EXPECT_STREQ(DVectorPtr(new DVector())->getClassName(), "DObject");
}
