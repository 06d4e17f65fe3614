/*
 * Exercises the reference counting on which the object model rests. Objects carry their own count,
 * counted pointers raise and lower it, and the release that takes it to zero destroys the object.
 * Small test classes add to a counter in their destructors, so each test can tell when an object
 * died and whether it died once. The remaining tests cover null pointers, equality, default texts
 * and interface pointers that count on the object behind the interface.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/util/DEnumerationPtr.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"

using namespace zan::lang;

namespace {

// An object that reports its destruction, so lifetimes can be observed.
class Tracked : public DObject {
 public:
  // The counter belongs to the test and must outlive the object, because the destructor writes to
  // it.
  explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
  ~Tracked() override { ++*destroyed_; }

 private:
  int* destroyed_;
};
using TrackedPtr = DCountedPtr<Tracked>;

// A callee that follows the calling convention by taking its argument by value.
void consume(TrackedPtr held, bool raise) {
  // The caller's pointer and this parameter each hold a reference.
  EXPECT_GE(held->referenceCount(), 2);
  if (raise) throwException(kIOException);
}

class Enumerator : public DObject, public zan::util::DEnumeration {
 public:
  // Passing this names the object as the owner of the interface, so interface pointers raise and
  // lower this object's count.
  Enumerator(int* destroyed) : DEnumeration(this), destroyed_(destroyed) {}
  ~Enumerator() override { ++*destroyed_; }
  bool hasMoreElements() override { return false; }
  DObjectPtr nextElement() override { throwException(kNoSuchElementException); }

 private:
  int* destroyed_;
};

}  // namespace

TEST(CountedPointer, CountsFollowPointersAndTheLastReleaseDestroys) {
  int destroyed = 0;
  {
    TrackedPtr a = new Tracked(&destroyed);
    EXPECT_EQ(a->referenceCount(), 1);
    TrackedPtr b = a;
    EXPECT_EQ(a->referenceCount(), 2);
    // Converting to the base type adds a reference to the same object; it does not start a second
    // count.
    DObjectPtr base = b;
    EXPECT_EQ(a->referenceCount(), 3);
    b.release();
    base.release();
    EXPECT_EQ(a->referenceCount(), 1);
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(CountedPointer, AssigningTheHeldObjectKeepsItAlive) {
  int destroyed = 0;
  TrackedPtr only = new Tracked(&destroyed);
  // With a count of 1, releasing the old object before taking the new one would destroy it during
  // the assignment. All three forms must survive that.
  only.assign(only.rawGet());
  only = only;
  only.assignPtr(only);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(only->referenceCount(), 1);
}

TEST(CountedPointer, ReleasingTwiceIsHarmless) {
  int destroyed = 0;
  TrackedPtr p = new Tracked(&destroyed);
  p.release();
  p.release();
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(destroyed, 1);
}

TEST(CountedPointer, AnUnownedObjectSurvivesARelease) {
  int destroyed = 0;
  // An object on the stack has a count of 0. A release must neither take it below zero nor delete
  // memory that did not come from new.
  Tracked local(&destroyed);
  releaseReference(&local);
  EXPECT_EQ(local.referenceCount(), 0);
  EXPECT_EQ(destroyed, 0);
}

TEST(CountedPointer, MoveHandsTheReferenceOver) {
  int destroyed = 0;
  TrackedPtr a = new Tracked(&destroyed);
  // A move leaves the source null and the count at 1, also when the target is a pointer to the
  // base type.
  TrackedPtr b = std::move(a);
  EXPECT_TRUE(a.isNull());
  EXPECT_EQ(b->referenceCount(), 1);
  DObjectPtr base = std::move(b);
  EXPECT_EQ(base->referenceCount(), 1);
  base = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST(CountedPointer, CalleeReleasesItsArgumentOnEveryPath) {
  int destroyed = 0;
  TrackedPtr p = new Tracked(&destroyed);
  consume(p, false);
  EXPECT_EQ(p->referenceCount(), 1);
  try {
    consume(p, true);
    FAIL() << "expected an exception";
  } catch (DExceptionBase* raw) {
    CaughtException e(raw);
    EXPECT_EQ(e->code, kIOException);
  }
  // Stack unwinding destroyed the parameter, so the count is back to 1 just as after the normal
  // return.
  EXPECT_EQ(p->referenceCount(), 1);
  p.release();
  EXPECT_EQ(destroyed, 1);
}

TEST(CountedPointer, CyclesAreTheOwnersToBreak) {
  struct Node : DObject {
    explicit Node(int* d) : destroyed(d) {}
    ~Node() override { ++*destroyed; }
    int* destroyed;
    DObjectPtr next;
  };
  int destroyed = 0;
  DCountedPtr<Node> a = new Node(&destroyed);
  DCountedPtr<Node> b = new Node(&destroyed);
  a->next = b;
  b->next = a;
  // Taken before the releases, since no counted pointer outside the cycle is left afterwards. It
  // stays valid because b's next still holds a.
  Node* rawA = a.rawGet();
  a.release();
  b.release();
  EXPECT_EQ(destroyed, 0) << "a cycle keeps itself alive";
  // This takes b to zero; destroying b releases its own next, which in turn takes a to zero.
  rawA->next.release();  // breaking the cycle frees both
  EXPECT_EQ(destroyed, 2);
}

TEST(CountedPointer, NullDereferenceRaisesNullPointerException) {
  TrackedPtr empty;
  // rawGet may be used on a null pointer; the arrow operator is what raises.
  EXPECT_NO_THROW(empty.rawGet());
  try {
    empty->referenceCount();
    FAIL() << "expected an exception";
  } catch (DExceptionBase* raw) {
    CaughtException e(raw);
    EXPECT_EQ(e->code, 0x5000080u);
    EXPECT_EQ(e->message[0], 0);
  }
}

TEST(CountedPointer, EqualsComparesNullsAndAsksTheObject) {
  int destroyed = 0;
  TrackedPtr a = new Tracked(&destroyed);
  TrackedPtr b = new Tracked(&destroyed);
  TrackedPtr none1, none2;
  EXPECT_TRUE(none1.equals(none2));
  EXPECT_FALSE(none1.equals(a));
  EXPECT_FALSE(a.equals(none1));
  EXPECT_TRUE(a.equals(a));
  EXPECT_FALSE(a.equals(b));
  EXPECT_EQ(a->referenceCount(), 1) << "equals releases the reference it was handed";
  DStringPtr x = new DString(u"same");
  DStringPtr y = new DString(u"same");
  // The two strings are separate objects, so identity alone would answer false.
  EXPECT_TRUE(x.equals(y)) << "a subclass's equality is used";
}

TEST(DObjectTest, HashCodeIsNonNegativeAndToStringShowsIt) {
  int destroyed = 0;
  for (int i = 0; i < 16; ++i) {
    TrackedPtr p = new Tracked(&destroyed);
    int32_t hash = p->hashCode();
    EXPECT_GE(hash, 0);
    char expected[32];
    // Tracked does not override the class name, so the text starts with DObject; the hash follows
    // in lower-case hexadecimal without leading zeros.
    std::snprintf(expected, sizeof expected, "DObject@%x", static_cast<unsigned>(hash));
    DStringPtr text = p->toString();
    std::string narrow(text->view().begin(), text->view().end());
    EXPECT_EQ(narrow, expected);
  }
}

TEST(DObjectTest, EqualsIsIdentityAndClassNameIsDObject) {
  int destroyed = 0;
  TrackedPtr a = new Tracked(&destroyed);
  TrackedPtr b = new Tracked(&destroyed);
  EXPECT_TRUE(a->equals(a));
  EXPECT_FALSE(a->equals(b));
  EXPECT_FALSE(a->equals(nullptr));
  EXPECT_STREQ(a->getClassName(), "DObject");
  DStringPtr s = new DString(u"x");
  // DString reports the base name as well, so the class name cannot be used to recognise a string.
  EXPECT_STREQ(s->getClassName(), "DObject");
}

TEST(InterfacePointer, CountsOnTheOwnerAndRaisesWhenNull) {
  int destroyed = 0;
  auto* enumerator = new Enumerator(&destroyed);
  {
    zan::util::DEnumerationPtr e(enumerator);
    // The interface pointer takes the first reference to the new object, and the last of the two
    // to go destroys it.
    EXPECT_EQ(enumerator->referenceCount(), 1);
    zan::util::DEnumerationPtr copy = e;
    EXPECT_EQ(enumerator->referenceCount(), 2);
    EXPECT_FALSE(copy->hasMoreElements());
  }
  EXPECT_EQ(destroyed, 1);
  zan::util::DEnumerationPtr none;
  try {
    // Unlike rawGet on a counted pointer, get on an empty interface pointer raises.
    none.get();
    FAIL() << "expected an exception";
  } catch (DExceptionBase* raw) {
    CaughtException e(raw);
    EXPECT_EQ(e->code, kNullPointerException);
  }
}
