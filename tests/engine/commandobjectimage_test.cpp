// The images of buttons that insert drawing objects: the object the command makes, set up with
// its default settings without asking the user, drawn into the button.
#include "engine/commandobjectimage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/dialogpelmora.h"
#include "engine/inserttables.h"
#include "model/drawcontext.h"
#include "model/geometry.h"
#include "model/samplesetup.h"
#include "model/typetable.h"
#include "objects/geometry/picturedialogs.h"

namespace commandobjectimage_test {

namespace {

// A picture dialog that would pick a file: it must never be asked for a sample.
class CAskedPictureDialogs : public CPictureDialogs {
 public:
  BOOL RunOpenPictureDialog(LPCSTR, CString& strPath) override {
    ++m_nAsked;
    strPath = "/nonexistent/picture.png";
    return TRUE;
  }
  int m_nAsked = 0;
};

struct Inked {
  int pixels = 0;  // pixels with any coverage
  int solid = 0;   // fully covered pixels
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Inked Measure(const std::vector<DWORD>& px, int cx) {
  Inked k;
  for (size_t i = 0; i < px.size(); ++i) {
    const DWORD a = px[i] >> 24;
    // Premultiplied: no channel above the alpha.
    for (int ch = 0; ch < 3; ++ch) EXPECT_LE((px[i] >> (8 * ch)) & 0xFF, a) << i;
    if (a == 0) continue;
    ++k.pixels;
    k.solid += a == 255;
    const int x = int(i % cx), y = int(i / cx);
    k.left = std::min(k.left, x);
    k.right = std::max(k.right, x);
    k.top = std::min(k.top, y);
    k.bottom = std::max(k.bottom, y);
  }
  return k;
}

// Built kinds draw at the button size and at the large-icon size, inside the button with a
// free pixel around, centred on the longer side's axis.
TEST(CommandObjectImage, BuiltObjectsDrawIntoTheButton) {
  const struct {
    UINT command;
    LONG type;
  } cases[] = {{36001, 1001}, {36003, 1003}, {36010, 1100}, {36011, 1101}, {36600, 1090}, {36602, 1081}};
  for (const auto& c : cases) {
    ASSERT_EQ(GetCommandObjectType(c.command), c.type);
    ASSERT_NE(LookupObjectClass(c.type), nullptr) << c.type;
    for (int k : {1, 2}) {
      const int cx = 16 * k, cy = 15 * k;
      std::vector<DWORD> px(size_t(cx) * cy, 0);
      ASSERT_TRUE(DrawCommandObjectImage(c.command, cx, cy, px.data())) << c.command;
      const Inked ink = Measure(px, cx);
      EXPECT_GE(ink.pixels, 4 * k * k) << c.command;
      EXPECT_GT(ink.solid, 0) << c.command << " has no sharp ink";
      EXPECT_GE(ink.left, 1) << c.command;
      EXPECT_GE(ink.top, 1) << c.command;
      EXPECT_LE(ink.right, cx - 2) << c.command;
      EXPECT_LE(ink.bottom, cy - 2) << c.command;
      // The object nearly fills the button along one side at least.
      EXPECT_TRUE(4 * (ink.right - ink.left + 1) >= 3 * cx || 4 * (ink.bottom - ink.top + 1) >= 3 * cy)
          << c.command << " at " << cx;
    }
  }
}

// The electron-transfer equation's button: the new, empty equation shows its two arrows as
// brackets, one over and one under the place of its text, with free rows between them. The
// dashed border of an empty equation and the boxes of its empty labels help only while editing;
// at 16 pixels they would close the arrows into a dotted square.
TEST(CommandObjectImage, TransferEquationShowsItsArrowsWithoutEditingMarks) {
  ASSERT_EQ(GetCommandObjectType(36902), 4601);
  for (int k : {1, 2}) {
    const int cx = 16 * k, cy = 15 * k;
    std::vector<DWORD> px(size_t(cx) * cy, 0);
    ASSERT_TRUE(DrawCommandObjectImage(36902, cx, cy, px.data()));
    const Inked ink = Measure(px, cx);
    ASSERT_LT(ink.top, ink.bottom);
    const auto alpha = [&](int x, int y) { return px[size_t(y) * cx + x] >> 24; };
    // The bridges: the first and the last row of ink, each a solid line across half the button.
    for (int y : {ink.top, ink.bottom}) {
      int nRun = 0, nLongest = 0;
      for (int x = 0; x < cx; ++x) {
        nRun = alpha(x, y) == 255 ? nRun + 1 : 0;
        nLongest = std::max(nLongest, nRun);
      }
      EXPECT_GE(2 * nLongest, cx) << "row " << y << " at " << cx;
    }
    // Between them, rows without any ink where the text will stand.
    int nFree = 0, nMostFree = 0;
    for (int y = ink.top; y <= ink.bottom; ++y) {
      bool bFree = true;
      for (int x = 0; x < cx; ++x) bFree = bFree && alpha(x, y) == 0;
      nFree = bFree ? nFree + 1 : 0;
      nMostFree = std::max(nMostFree, nFree);
    }
    EXPECT_GE(nMostFree, 2 * k) << "at " << cx;
  }
}

// Drawing the images (as the toolbars do when they load, perhaps during a drag) leaves the
// pointer's drag state as it was: the handle being dragged and the last mouse point.
TEST(CommandObjectImage, DrawingTheImagesLeavesTheDragAsItWas) {
  CDialogPelmora doc(nullptr, 0, 0, 400, 300);
  CDragState& drag = doc.GetSelection().GetDragState();
  drag.m_nHandle = 2;
  drag.m_ptLast = POINT{7, 9};
  for (UINT nCommand : {36001u, 36600u, 36602u}) {
    std::vector<DWORD> px(16 * 15, 0);
    EXPECT_TRUE(DrawCommandObjectImage(nCommand, 16, 15, px.data())) << nCommand;
    EXPECT_EQ(drag.m_nHandle, 2) << nCommand;
    EXPECT_EQ(drag.m_ptLast.x, 7) << nCommand;
    EXPECT_EQ(drag.m_ptLast.y, 9) << nCommand;
  }
}

// Commands without an object image: no object, a type whose class is not part of the program,
// the net of the selected solid, and a picture, which needs its file: its dialog is not asked
// even when the program installed one, and the pixels stay as they were.
TEST(CommandObjectImage, CommandsWithoutAnObjectImage) {
  CAskedPictureDialogs dialogs;
  CPictureDialogs* pOld = SetPictureDialogs(&dialogs);
  // A construction whose class is not part of the program.
  UINT nNotBuilt = 0;
  for (const tagInsertCommandEntry& e : g_ConstructionTable)
    if (nNotBuilt == 0 && e.nTypeId != 0 && LookupObjectClass(LONG(e.nTypeId)) == nullptr) nNotBuilt = e.nCommand;
  ASSERT_NE(nNotBuilt, 0u);
  for (UINT nCommand : {57600u, 37001u, 40660u, 40911u, nNotBuilt}) {
    std::vector<DWORD> px(16 * 15, 0x12345678);
    EXPECT_FALSE(DrawCommandObjectImage(nCommand, 16, 15, px.data())) << nCommand;
    for (DWORD p : px) ASSERT_EQ(p, 0x12345678u) << nCommand;
  }
  EXPECT_EQ(GetCommandObjectType(40911), 994);
  EXPECT_NE(LookupObjectClass(994), nullptr);
  EXPECT_EQ(GetCommandObjectType(40660), 0);
  EXPECT_EQ(GetCommandObjectType(57600), 0);
  EXPECT_EQ(dialogs.m_nAsked, 0);
  // Outside a sample the installed dialog is the one asked.
  EXPECT_FALSE(IsSampleSetup());
  EXPECT_EQ(GetPictureDialogs(), &dialogs);
  {
    CSampleSetupScope sample;
    CSampleSetupScope nested;
    EXPECT_TRUE(IsSampleSetup());
    EXPECT_NE(GetPictureDialogs(), &dialogs);
  }
  EXPECT_FALSE(IsSampleSetup());
  SetPictureDialogs(pOld);
}

}  // namespace

}  // namespace commandobjectimage_test
