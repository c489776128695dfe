/*
 * Checks a few basics of the platform layer: record widths, MulDiv rounding, rectangle arithmetic
 * and exceptions thrown as pointers. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/core/geometry.h"

namespace smoke_test {

TEST(TypesTest, StoredRecordsKeepTheirWidths) {
  EXPECT_EQ(sizeof(WORD), 2u);
  EXPECT_EQ(sizeof(DWORD), 4u);
  EXPECT_EQ(sizeof(LONG), 4u);
  EXPECT_EQ(sizeof(LOGFONTA), 60u);
}

// 5*3/2 is 7.5 and gives 8, and -7.5 gives -8. A zero divisor or a result beyond 32 bits gives -1.
// The last row is 1000*96/2540 = 37.8, rounded to 38.
TEST(TypesTest, MulDivRoundsHalfAwayFromZero) {
  struct { int a, b, c, want; } cases[] = {
      {5, 3, 2, 8}, {-5, 3, 2, -8}, {10, 1, 4, 3}, {-10, 1, 4, -3}, {1, 1, 0, -1}, {0x7FFFFFFF, 2, 1, -1},
      {2540, 96, 2540, 96}, {1000, 96, 2540, 38},
  };
  for (auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GeometryTest, RectIntersectionAndUnion) {
  CRect a(0, 0, 10, 10), b(5, 5, 20, 20), c(30, 30, 40, 40);
  EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
  EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
  EXPECT_TRUE((a & c).IsRectNull());
  EXPECT_TRUE(a.PtInRect(CPoint(0, 0)));
  EXPECT_FALSE(a.PtInRect(CPoint(10, 5)));
  // The plain-record forms may write into one of their inputs.
  RECT t{11, 10, 50, 60}, box{0, 0, 40, 40}, u{0, 0, 0, 0};
  EXPECT_TRUE(IntersectRect(&t, &t, &box));
  EXPECT_EQ(CRect(t), CRect(11, 10, 40, 40));
  EXPECT_TRUE(UnionRect(&u, &u, &t));
  EXPECT_EQ(CRect(u), CRect(11, 10, 40, 40));
  EXPECT_EQ(max(3, 7), 7);
  EXPECT_EQ(min(-2, 5L), -2);
  CRect d;
  // The cut spans the full height of a, so what remains is still one rectangle, from x = 4 to 10.
  EXPECT_TRUE(d.SubtractRect(&a, CRect(0, 0, 4, 10)));
  EXPECT_EQ(d, CRect(4, 0, 10, 10));
}

TEST(ExceptionTest, InvalidArgumentIsThrownAsPointer) {
  try {
    AfxThrowInvalidArgException();
    FAIL();
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
    EXPECT_FALSE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    // The catcher owns the thrown object and has to release it with Delete.
    e->Delete();
  }
}

}  // namespace smoke_test
