// View and drawing-mode commands: the drawing-mode switches (set, clear, toggle), the click
// multi-selection modes, rotate mode, mirroring and turning a selected picture (re-encoded
// bytes, swapped frame, refused formats, text laid out again around it, undo and redo of the
// exact bytes) and the zoom dialog's choices.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/dialoghooks.h"
#include "engine/docfile.h"
#include "engine/imageencoder.h"
#include "engine/inputmodes.h"
#include "engine/paint.h"
#include "engine/pelmoraview.h"
#include "engine/tolvex.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/aroundblock.h"
#include "model/descriptors.h"
#include "model/geometry.h"
#include "model/paraarea.h"
#include "objects/geometry/picture.h"
#include "platform/app/wnd.h"
#include "platform/core/com.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/metafile.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/engine/type_row_util.h"
#include "tests/support/objects/geometry/picture_bytes.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/seedcorpus.h"

// Runs view commands on a real engine and checks what they leave behind: picture bytes, frames,
// mirror flags, the undo count, scroll positions and the number of paints. The fixture puts the
// engine on a popup window that counts its WM_PAINT messages and zeroes the count after the first
// paint, so Paints() gives the redraws since setup. Picture and rotate commands act on the current
// selection, so a test adds an object, selects it and then issues the command. The drawing
// switches, the multi-selection mode and the rotation centre are globals that outlive a test, so
// the tests give them a known value before checking a change. Dialog answers and message boxes are
// handled by scoped objects that live for one block, loop pass or test.
class CPelmora;

namespace viewcommands_test {

namespace {

using Bytes = std::vector<BYTE>;
using Picture = CDrawObject_Geometry_Picture;

// ---- Test pictures ----

using picturetest::MakeEmf;

// A w x h PNG at 96 dots per inch.
Bytes MakePng(int w, int h) { return picturetest::MakePicture(w, h); }

// Copies the bytes out, so the result can still be compared after a command has replaced the
// picture's own data.
Bytes BytesOf(const Picture* p) { return Bytes(p->GetData(), p->GetData() + p->GetDataSize()); }

// Pixel size of the picture's bytes as decoded afresh.
CSize DecodedSize(const Bytes& bytes) {
  // Goes through a new stream and a new bitmap, so the result depends on the encoded bytes alone
  // and not on the image the picture object already holds.
  IStream* stream = nullptr;
  // With a null handle and TRUE the stream allocates its own memory and frees it on the last
  // Release.
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  ULONG put = 0;
  stream->Write(bytes.data(), (ULONG)bytes.size(), &put);
  LARGE_INTEGER zero{};
  // Writing leaves the position at the end of the stream, so it goes back to the start before
  // decoding.
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  CSize size(0, 0);
  {
    // The bitmap has its own scope because GDI+ may read from the stream for as long as the bitmap
    // lives; it must be gone before the Release below.
    Gdiplus::Bitmap bmp(stream);
    // Bytes that do not decode leave the size at 0 x 0, which then fails the comparison with the
    // expected size.
    if (bmp.GetLastStatus() == Gdiplus::Ok) size = CSize((int)bmp.GetWidth(), (int)bmp.GetHeight());
  }
  stream->Release();
  return size;
}

CRect RectOf(const CDrawObject* p) {
  CRect rc;
  p->GetRect(rc);
  return rc;
}

// ---- Test objects ----

// A rectangle whose rotation centre and angle are its own choice, and which may refuse to
// rotate.
class CTurnRect : public enginetest::CRowClass<CTurnRect, CGeometryObject> {
 public:
  // Four corner points, clockwise from the top left, relative to the object's own origin. Float
  // turns them into document points after anchoring.
  CTurnRect() : CRowClass(4, 1000, 500) {
    m_nLayoutMode = LAYOUT_IN_FRONT;
    m_pPoints[0] = POINT{0, 0};
    m_pPoints[1] = POINT{1000, 0};
    m_pPoints[2] = POINT{1000, 500};
    m_pPoints[3] = POINT{0, 500};
  }
  BOOL CanRotate() const override { return bRotatable; }
  // The answers are fixed and unrelated to the shape. A 1000 x 500 rectangle placed at (1000,
  // 1000) has its middle at (1500, 1250), so finding (1234, 5678) proves that the object was
  // asked. The centre pointer may be null when only the angle is wanted.
  double GetRotationCentre(POINT* pCentre) const override {
    if (pCentre != nullptr) *pCentre = POINT{1234, 5678};
    return 0.75;
  }
  // Tests write this directly to make the object refuse rotation.
  BOOL bRotatable = TRUE;
};

// ---- Fixture ----

// A view that counts its paints.
class CCountingView : public CWnd {
 public:
  int nPaints = 0;
  afx_msg void OnPaint() {
    // Constructing the paint DC validates the update region. Without it the window would stay
    // invalid and WM_PAINT would keep coming, which would spoil the count.
    CPaintDC dc(this);
    ++nPaints;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

// The editor's engine with one font and a laid-out paragraph of text in an 800 x 600 view.
class ViewCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    // The window comes first because the engine is constructed with a pointer to it.
    m_view = std::make_unique<CCountingView>();
    ASSERT_TRUE(m_view->CreateEx(0, AfxRegisterWndClass(0), "doc", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                 nullptr));
    m_engine = std::make_unique<CTolvex>(m_view.get(), 0, 0, 800, 600);
    // The font and the paragraph descriptor go into the style tables before InitAfterInsert and
    // the layout, so that both steps find entry 0 there.
    auto* pFont = new CFontDescr;
    pFont->m_lf.lfCharSet = 134;
    pFont->m_lf.lfWeight = 400;
    pFont->m_nSize = 210;
    E().GetStyles().Fonts().Add(pFont);
    E().GetStyles().Paras().Add(new CParaDescr);
    E().InitAfterInsert(nullptr);
    E().LayoutLines(-1000000, 0);
    E().RecalcLayout();
    ::UpdateWindow(m_view->GetSafeHwnd());
    // UpdateWindow has just delivered the pending paint synchronously, so the count can restart
    // here and later paints belong to the test.
    m_view->nPaints = 0;
  }
  // The model is checked while the engine still exists, then the engine goes before the window it
  // points to. The null checks cover a SetUp that stopped at its assertion, before the engine was
  // made.
  void TearDown() override {
    if (m_engine) {
      EXPECT_MODEL_VALID(*m_engine);
    }
    m_engine.reset();
    if (m_view) m_view->DestroyWindow();
  }

  // Dereferences without a check. That holds in test bodies because GoogleTest skips the body when
  // SetUp fails fatally.
  CPelmora& E() { return *m_engine; }
  int Paints() const { return m_view->nPaints; }

  // An object floating in front of the text with its top-left corner at the document point.
  template <class T>
  T* Float(T* p, int x, int y, BYTE nMode = LAYOUT_IN_FRONT) {
    // Mode and parent are set before the object joins the engine, and the points become absolute
    // last, once AnchorObjectAt has placed it. The nMode argument replaces whatever mode the
    // object's constructor chose. Callers pass a newly allocated object and do not delete it.
    p->m_nLayoutMode = nMode;
    p->m_pParent = &E();
    E().AddFloatingObject(p);
    E().AnchorObjectAt(x, y, p);
    p->MakeAbsolutePoints();
    return p;
  }

  // A picture of the bytes (frame of their natural size) with the extension.
  static Picture* NewPicture(const Bytes& bytes, LPCSTR pszExtension) {
    auto* p = new Picture(4, PICTURE_NEW_WIDTH, PICTURE_NEW_HEIGHT);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(p->LoadFromMemory(bytes.data(), (DWORD)bytes.size()));
    // The extension is set separately from the bytes, so the caller has to pass one that matches
    // them.
    p->SetExtension(pszExtension);
    return p;
  }

  // A selected PNG picture of 60 x 30 pixels floating in front of the text.
  Picture* SelectedPng() {
    // Each call adds another picture at the same point and moves the selection to it. Pictures
    // from earlier calls stay in the document.
    Picture* p = Float(NewPicture(MakePng(60, 30), ".png"), 2000, 3000);
    E().GetSelection().SetSelected(p);
    return p;
  }

  // Declared before the engine, so that default destruction, which runs in reverse order, would
  // also drop the engine first.
  std::unique_ptr<CCountingView> m_view;
  std::unique_ptr<CTolvex> m_engine;
};

// ---- Switches ----

TEST_F(ViewCommandsTest, DrawingModeSwitchesSetClearAndToggle) {
  // Pairs each switch function with direct access to its global. The lambdas hide the differing
  // types of the globals and let a case set the starting state without using the function under
  // test.
  struct Flag {
    const char* name;
    void (*pfn)(int);
    std::function<int()> get;
    std::function<void(int)> set;
  } flags[] = {
      {"hot join", EnableHotJoin, [] { return (int)g_bHotJoin; }, [](int v) { g_bHotJoin = (BYTE)v; }},
      {"key point join", EnableKeyPointJoin, [] { return (int)g_bKeyPointJoin; },
       [](int v) { g_bKeyPointJoin = (BYTE)v; }},
      {"ctrl pick", EnableCtrlObjectPick, [] { return (int)g_bCtrlObjectPick; },
       [](int v) { g_bCtrlObjectPick = v; }},
      {"continuous draw", EnableContinuousDraw, [] { return (int)g_bContinuousDraw; },
       [](int v) { g_bContinuousDraw = v; }},
  };
  // Zero clears, a positive value stores exactly 1 (7 gives 1, not 7) and a negative value flips
  // whatever is there: -1 turns 0 into 1, and -100 turns 1 into 0.
  struct Case {
    int nBefore;
    int nValue;
    int nAfter;
  } cases[] = {{0, 1, 1}, {1, 1, 1}, {0, 7, 1}, {1, 0, 0}, {0, 0, 0},
               {0, -1, 1}, {1, -1, 0}, {1, -100, 0}, {0, -32768, 1}};
  for (const Flag& f : flags) {
    for (const Case& c : cases) {
      f.set(c.nBefore);
      f.pfn(c.nValue);
      EXPECT_EQ(c.nAfter, f.get()) << f.name << " from " << c.nBefore << " with " << c.nValue;
    }
  }
}

TEST_F(ViewCommandsTest, MultiSelectTogglesSwitchTheirModeAndReturnTheNewOne) {
  // One continuous sequence: each step starts from the mode the previous one left. The first four
  // switch each mode on and off again; the last three go straight from add to remove and back,
  // showing that one mode replaces the other without passing through none.
  struct Step {
    int (*pfn)();
    int nExpected;
  } steps[] = {
      {ToggleMultiSelectAdd, MULTI_SELECT_ADD},        {ToggleMultiSelectAdd, MULTI_SELECT_NONE},
      {ToggleMultiSelectRemove, MULTI_SELECT_REMOVE},  {ToggleMultiSelectRemove, MULTI_SELECT_NONE},
      {ToggleMultiSelectAdd, MULTI_SELECT_ADD},        {ToggleMultiSelectRemove, MULTI_SELECT_REMOVE},
      {ToggleMultiSelectAdd, MULTI_SELECT_ADD},
  };
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  int i = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(s.nExpected, s.pfn()) << "step " << i;
    EXPECT_EQ(s.nExpected, g_nMultiSelectMode) << "step " << i;
    ++i;
  }
  // The cast to int pins the value as 65535, which a constant of -1 would not match.
  EXPECT_EQ(0xFFFF, (int)MULTI_SELECT_REMOVE);
}

// ---- Rotate mode ----

TEST_F(ViewCommandsTest, RotateModeFlipsForARotatableObjectAndTakesItsCentreAndAngle) {
  CTurnRect* p = Float(new CTurnRect, 1000, 1000);
  E().GetSelection().SetSelected(p);
  // Cleared first, so the values checked below can come only from the toggle.
  g_ptRotateCentre = POINT{0, 0};
  g_dRotateAngle = 0.0;

  E().ToggleRotateMode();
  EXPECT_EQ(1, E().GetSelection().GetRotateMode());
  EXPECT_EQ(1234, g_ptRotateCentre.x);
  EXPECT_EQ(5678, g_ptRotateCentre.y);
  EXPECT_DOUBLE_EQ(0.75, g_dRotateAngle);
  // One paint for each toggle: one here and two after switching off.
  EXPECT_EQ(1, Paints());

  // Switching it off leaves the centre alone.
  g_ptRotateCentre = POINT{7, 8};
  E().ToggleRotateMode();
  EXPECT_EQ(0, E().GetSelection().GetRotateMode());
  EXPECT_EQ(7, g_ptRotateCentre.x);
  EXPECT_EQ(2, Paints());
}

TEST_F(ViewCommandsTest, RotateModeIsClearedWithoutARotatableObject) {
  CTurnRect* p = Float(new CTurnRect, 1000, 1000);
  p->bRotatable = FALSE;
  // Runs once with an object that refuses and once with nothing selected. The casts give both list
  // elements the same type, which the braced list needs.
  for (CDrawObject* pSelected : {static_cast<CDrawObject*>(p), static_cast<CDrawObject*>(nullptr)}) {
    E().GetSelection().SetSelected(pSelected);
    // Forces the mode on directly, since the toggle itself would not switch it on for these
    // selections.
    E().GetSelection().SetRotateMode(1);
    g_ptRotateCentre = POINT{7, 8};
    E().ToggleRotateMode();
    EXPECT_EQ(0, E().GetSelection().GetRotateMode());
    EXPECT_EQ(7, g_ptRotateCentre.x) << "no centre taken";
    E().ToggleRotateMode();
    EXPECT_EQ(0, E().GetSelection().GetRotateMode()) << "and it stays off";
  }
  // Two selections with two toggles each make four paints, so the view is redrawn even when the
  // mode was already off.
  EXPECT_EQ(4, Paints());
}

// ---- Pictures ----

TEST_F(ViewCommandsTest, FlipsToggleTheMirrorFlagsRedrawAndUndo) {
  Picture* p = SelectedPng();
  const Bytes bytes = BytesOf(p);
  const CRect rc = RectOf(p);

  // Command 4 mirrors horizontally and 6 vertically. Commands 1 to 3 are the rotations, of which 1
  // and 3 swap width and height.
  E().OnTransformPicture(4);
  EXPECT_TRUE(p->IsMirroredHorizontally());
  EXPECT_FALSE(p->IsMirroredVertically());
  EXPECT_EQ(1, Paints());
  E().OnTransformPicture(6);
  EXPECT_TRUE(p->IsMirroredVertically());
  E().OnTransformPicture(4);
  EXPECT_FALSE(p->IsMirroredHorizontally());
  EXPECT_TRUE(p->IsMirroredVertically());
  EXPECT_EQ(3, Paints());
  EXPECT_EQ(bytes, BytesOf(p)) << "a mirror does not touch the bytes";
  EXPECT_EQ(rc, RectOf(p));
  EXPECT_EQ(3, E().GetUndo().GetCount());

  // Each flip is one undo step.
  E().UndoLastGroup();
  // The commands 4, 6, 4 ended with only the vertical flag set. Undoing the last 4 sets both
  // flags, two more undos clear both, and the redo repeats just the first 4.
  EXPECT_TRUE(p->IsMirroredHorizontally());
  EXPECT_TRUE(p->IsMirroredVertically());
  E().UndoLastGroup();
  E().UndoLastGroup();
  EXPECT_FALSE(p->IsMirroredHorizontally());
  EXPECT_FALSE(p->IsMirroredVertically());
  E().RedoNextGroup();
  EXPECT_TRUE(p->IsMirroredHorizontally());
  EXPECT_FALSE(p->IsMirroredVertically());
}

// Flipped pictures keep their mirror flags through saving and reopening; the document is
// kept as a seed of the document reader's fuzz harness.
TEST_F(ViewCommandsTest, FlippedPicturesReopenMirrored) {
  // The third case turns the picture before mirroring it, so it also covers saving bytes that were
  // re-encoded, and it expects the turn to set no mirror flag of its own.
  const struct {
    std::vector<int> commands;
    bool mx, my;
  } cases[] = {{{}, false, false}, {{4}, true, false}, {{1, 6}, false, true}, {{4, 6}, true, true}};
  int x = 1000;
  for (const auto& c : cases) {
    Picture* p = Float(NewPicture(MakePng(60, 30), ".png"), x, 3000);
    // Spaces the pictures out so that they are not all anchored at the same point.
    x += 2500;
    E().GetSelection().SetSelected(p);
    for (int nCommand : c.commands) E().OnTransformPicture(nCommand);
  }
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const std::string path = "/tmp/viewcommands_mirrored_" + std::to_string(::getpid()) + ".svf";
  // The document is written to memory once, so the file that is reopened and the fuzz seed hold
  // the same bytes.
  CMemFile stream(64 * 1024);
  WriteDocument(E(), &stream);
  const std::vector<BYTE> saved(stream.GetData(), stream.GetData() + stream.GetLength());
  {
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    f.Write(saved.data(), (UINT)saved.size());
    f.Close();
  }
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "mirrored-pictures.svf", saved);
  CTolvex reopened;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(reopened, path.c_str(), strError)) << strError.GetString();
  std::remove(path.c_str());
  // The loop below pairs object i with case i, so the reader has to return the front objects in
  // the order they were added.
  ASSERT_EQ(reopened.m_arrFrontObjects.GetSize(), (int)std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The cast gives null if the object came back as another class, which the next assertion
    // reports.
    auto* p = dynamic_cast<Picture*>(static_cast<CDrawObject*>(reopened.m_arrFrontObjects[(int)i]));
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(p->IsMirroredHorizontally() != FALSE, cases[i].mx) << i;
    EXPECT_EQ(p->IsMirroredVertically() != FALSE, cases[i].my) << i;
    EXPECT_NE(p->GetImage(), nullptr) << i;
  }
}

TEST_F(ViewCommandsTest, OtherTypesAndOtherObjectsDoNothing) {
  Picture* p = SelectedPng();
  const Bytes bytes = BytesOf(p);
  // Codes around the valid ones 1 to 4 and 6, including the gap at 5, plus values far outside.
  for (int nType : {0, 5, 7, 8, -1, 51637}) {
    E().OnTransformPicture(nType);
    EXPECT_FALSE(p->IsMirroredHorizontally()) << nType;
    EXPECT_FALSE(p->IsMirroredVertically()) << nType;
    EXPECT_EQ(bytes, BytesOf(p)) << nType;
  }
  // A selected object that is no picture.
  CTurnRect* r = Float(new CTurnRect, 1000, 1000);
  E().GetSelection().SetSelected(r);
  for (int nType : {1, 2, 3, 4, 6}) E().OnTransformPicture(nType);
  E().GetSelection().SetSelected(nullptr);
  for (int nType : {1, 4}) E().OnTransformPicture(nType);
  // Both counts cover the whole test, so none of the ignored commands above may have painted or
  // left an undo record.
  EXPECT_EQ(0, Paints());
  EXPECT_EQ(0, E().GetUndo().GetCount());
  EXPECT_EQ(bytes, BytesOf(p));
}

TEST_F(ViewCommandsTest, RotationsReencodeTheBytesAndTurnTheFrame) {
  // A quarter turn makes the 60 x 30 pixels 30 x 60. Type 2 keeps the size, so there only the
  // changed bytes show that something happened.
  struct Case {
    int nType;
    bool bSwapped;
  } cases[] = {{1, true}, {2, false}, {3, true}};
  for (const Case& c : cases) {
    Picture* p = SelectedPng();
    const CRect rcBefore = RectOf(p);
    const Bytes before = BytesOf(p);
    // Taken anew in each pass, because paints add up over the loop.
    const int nPaints = Paints();
    E().OnTransformPicture(c.nType);
    const Bytes after = BytesOf(p);
    EXPECT_NE(before, after) << c.nType;
    const CSize px = DecodedSize(after);
    EXPECT_EQ(c.bSwapped ? CSize(30, 60) : CSize(60, 30), px) << c.nType;
    const CRect rc = RectOf(p);
    // The frame has to turn along with the pixels: after a swap its width is the old height.
    EXPECT_EQ(c.bSwapped ? rcBefore.Height() : rcBefore.Width(), rc.Width()) << c.nType;
    EXPECT_EQ(c.bSwapped ? rcBefore.Width() : rcBefore.Height(), rc.Height()) << c.nType;
    EXPECT_EQ(nPaints + 1, Paints()) << c.nType;
    EXPECT_EQ(".png", std::string(p->GetExtension())) << "the format stays";
  }
}

TEST_F(ViewCommandsTest, InRotateModeATurnedPictureGivesTheHandleItsNewCentre) {
  Picture* p = SelectedPng();
  // Takes the centre of the unturned picture into the global. The comparison after the turn
  // therefore checks that the command refreshed it.
  E().ToggleRotateMode();
  ASSERT_EQ(1, E().GetSelection().GetRotateMode());
  E().OnTransformPicture(1);
  POINT c;
  p->GetRotationCentre(&c);
  EXPECT_EQ(c.x, g_ptRotateCentre.x);
  EXPECT_EQ(c.y, g_ptRotateCentre.y);
  const CRect rc = RectOf(p);
  EXPECT_EQ(rc.left + rc.Width() / 2, c.x);
  E().GetSelection().SetRotateMode(0);
}

TEST_F(ViewCommandsTest, UndoAndRedoOfARotationRestoreTheBytesExactly) {
  Picture* p = SelectedPng();
  // Set on the object itself and not through a command, so it leaves no undo record and the count
  // below is 1 for the rotation alone. Undo must leave this flag as it was.
  p->SetMirrorHorizontally(TRUE);
  const Bytes original = BytesOf(p);
  const CRect rcOriginal = RectOf(p);

  E().OnTransformPicture(1);
  const Bytes turned = BytesOf(p);
  const CRect rcTurned = RectOf(p);
  ASSERT_NE(original, turned);
  ASSERT_EQ(1, E().GetUndo().GetCount());

  E().UndoLastGroup();
  // Compares every byte. Turning the picture back and encoding it again could give the right size
  // with different bytes.
  EXPECT_EQ(original, BytesOf(p));
  EXPECT_EQ(rcOriginal, RectOf(p));
  EXPECT_TRUE(p->IsMirroredHorizontally());
  EXPECT_EQ(CSize(60, 30), DecodedSize(BytesOf(p)));
  ASSERT_NE(p->GetImage(), nullptr);
  EXPECT_EQ(60u, p->GetImage()->GetWidth()) << "the image follows the bytes";

  E().RedoNextGroup();
  EXPECT_EQ(turned, BytesOf(p));
  EXPECT_EQ(rcTurned, RectOf(p));
  ASSERT_NE(p->GetImage(), nullptr);
  // The decoded image is checked along with the bytes: its width goes from 60 after the undo to 30
  // after the redo.
  EXPECT_EQ(30u, p->GetImage()->GetWidth());
}

TEST_F(ViewCommandsTest, AFormatWithoutEncoderShowsTheMessageAndNothingChanges) {
  Picture* p = Float(NewPicture(MakeEmf(), ".EMF"), 2000, 3000);
  E().GetSelection().SetSelected(p);
  // The pointer is kept as well as a copy, so the test also notices a buffer that was replaced by
  // one with equal content.
  const BYTE* pData = p->GetData();
  const Bytes bytes = BytesOf(p);
  const CRect rc = RectOf(p);
  CMessageBoxRecorder boxes;
  for (int nType : {1, 2, 3}) {
    E().OnTransformPicture(nType);
    ASSERT_EQ(1u, boxes.Count()) << nType;
    EXPECT_EQ(std::string("选定图片的格式不支持本操作！"), boxes.Last().text);
    // Cleared in each pass, so a count of 1 means exactly one message for each command.
    boxes.Clear();
    EXPECT_EQ(pData, p->GetData());
    EXPECT_EQ(bytes, BytesOf(p));
    EXPECT_EQ(rc, RectOf(p));
  }
  EXPECT_EQ(0, E().GetUndo().GetCount());
  EXPECT_EQ(0, Paints());
  // Mirrors need no encoder.
  E().OnTransformPicture(4);
  EXPECT_TRUE(p->IsMirroredHorizontally());
  EXPECT_EQ(0u, boxes.Count());
}

TEST_F(ViewCommandsTest, TurningAnInlinePictureLaysTheTextOutAgain) {
  // A wide, low picture: turned by a quarter it is three times as high, which forces its line to
  // grow.
  Picture* p = NewPicture(MakePng(60, 20), ".png");
  p->m_nLayoutMode = LAYOUT_INLINE;
  ASSERT_TRUE(E().InsertObjectAtCaret(p));
  E().LayoutLines(-1000000, 0);
  // Read after the layout and used for every later height, which relies on the picture staying on
  // this line through the turn, the undo and the redo.
  const int nLine = p->m_nAnchorLine;
  const int nHeightBefore = E().GetLineHeight(nLine);
  ASSERT_GE(nHeightBefore, RectOf(p).Height());
  E().GetSelection().SetSelected(p);

  E().OnTransformPicture(1);
  EXPECT_GE(E().GetLineHeight(nLine), RectOf(p).Height()) << "the line holds the turned picture";
  // The strict comparison is needed because a line that was already high enough would pass the
  // check above without a new layout.
  EXPECT_GT(E().GetLineHeight(nLine), nHeightBefore);

  // Undo brings back the bytes of the wide picture.
  E().UndoLastGroup();
  EXPECT_EQ(CSize(60, 20), DecodedSize(BytesOf(p)));
  EXPECT_EQ(nHeightBefore, E().GetLineHeight(nLine)) << "and the line its height";
  E().RedoNextGroup();
  EXPECT_EQ(CSize(20, 60), DecodedSize(BytesOf(p)));
  EXPECT_GE(E().GetLineHeight(nLine), RectOf(p).Height());
}

TEST_F(ViewCommandsTest, TurningAWrappedPictureMovesItsWrapBand) {
  Picture* p = Float(NewPicture(MakePng(60, 20), ".png"), 1000, 1000, LAYOUT_WRAP_BOTH);
  // The wrap band is brought up to date before the layout, so that the text is laid out around it.
  E().UpdateAroundBlocks(p, 0);
  E().LayoutLines(-1000000, 0);
  CAroundBlock* pBlock = E().FindObjectAroundBlock(p);
  ASSERT_NE(pBlock, nullptr);
  int nTop = 0, nBottom = 0;
  // GetExtent returns the band's top and bottom through its last two arguments.
  pBlock->GetExtent(&E(), nTop, nBottom);
  const int nBandBefore = nBottom - nTop;
  const CRect rcBefore = RectOf(p);
  E().GetSelection().SetSelected(p);

  E().OnTransformPicture(3);
  // Looked up again instead of reusing the old pointer, since the command may have replaced the
  // block.
  pBlock = E().FindObjectAroundBlock(p);
  ASSERT_NE(pBlock, nullptr) << "the picture keeps its band";
  pBlock->GetExtent(&E(), nTop, nBottom);
  const CRect rcAfter = RectOf(p);
  // The band may be higher than the frame, so only the change is compared. If a frame 200 high sat
  // in a band of 240 and became 600 high, the band would have to be 640.
  EXPECT_EQ(nBandBefore + rcAfter.Height() - rcBefore.Height(), nBottom - nTop);

  // Undo gives the band its old height back.
  E().UndoLastGroup();
  EXPECT_EQ(rcBefore, RectOf(p));
  pBlock = E().FindObjectAroundBlock(p);
  ASSERT_NE(pBlock, nullptr);
  pBlock->GetExtent(&E(), nTop, nBottom);
  EXPECT_EQ(nBandBefore, nBottom - nTop);
}

// ---- Zoom dialog ----

TEST_F(ViewCommandsTest, ZoomDialogChoicesSetModeAndZoom) {
  // The fits at 100 %.
  E().SetZoom(1.0);
  // The expected fits are computed before the loop starts changing the zoom and the scroll
  // position.
  const double dPageWidth = E().ComputeFitZoom(ZOOM_MODE_PAGE_WIDTH);
  const double dWholePage = E().ComputeFitZoom(ZOOM_MODE_WHOLE_PAGE);
  const double dTextWidth = E().ComputeFitZoom(ZOOM_MODE_TEXT_WIDTH);
  // nSetZoom: the zoom command's value that gives the same zoom (0: none), whose scrolling
  // the dialog's must match.
  struct Case {
    int nChoice;
    // Counts only for choice 7, where it is divided by 100: 250 gives 2.5, 5 gives 0.05 and 1500
    // gives 15.0.
    short nPercent;
    double dZoom;
    // The command's small values select fits, so it cannot express 5 percent: its 5 means the
    // whole page, as the row for choice 5 shows.
    int nSetZoom;
  } cases[] = {{0, 0, 2.0, 200},          {1, 0, 1.5, 150},          {2, 0, 1.0, 100},
               {3, 0, 0.75, 75},          {4, 0, dPageWidth, 4},     {5, 0, dWholePage, 5},
               {6, 0, dTextWidth, 6},     {7, 250, 2.5, 250},        {7, 5, 0.05, 0},
               {7, 1500, 15.0, 0}};
  for (const Case& c : cases) {
    // Start from 50 % with the document scrolled elsewhere.
    E().SetZoom(50);
    // Scroll offsets other than zero, so that a scroll change made by the zoom can be seen.
    E().GetView().SetHScroll(100);
    E().GetView().SetVScroll(40);
    enginetest::ScriptedDialogs dialogs;
    tagZoomValues seen;
    // Copies what the engine put into the dialog before overwriting it with the case's answer.
    // Returning TRUE stands for OK.
    dialogs.zoom = [&](tagZoomValues& v) {
      seen = v;
      v.nMode = c.nChoice;
      v.nPercent = c.nPercent;
      return TRUE;
    };
    const int nPaints = Paints();
    E().OnZoomDialog();
    EXPECT_EQ(1, dialogs.nRuns);
    EXPECT_EQ(ZOOM_MODE_FIXED, seen.nMode) << "the dialog starts from the engine's mode";
    EXPECT_DOUBLE_EQ(0.5, seen.dZoom);
    EXPECT_EQ(c.nChoice, E().GetView().GetZoomMode()) << c.nChoice;
    EXPECT_DOUBLE_EQ(c.dZoom, E().GetZoom()) << c.nChoice << " " << c.nPercent;
    EXPECT_GT(Paints(), nPaints) << "the view shows the new zoom";
    // Saved now, because the replay through the zoom command below overwrites the scroll position.
    const LONG nH = E().GetView().GetHScroll(), nV = E().GetView().GetVScroll();
    if (c.nSetZoom == 0) continue;
    // Applied as the zoom command applies a changed zoom.
    E().SetZoom(50);
    // The replay needs the same starting offsets as the dialog run; otherwise the two results
    // could not be compared.
    E().GetView().SetHScroll(100);
    E().GetView().SetVScroll(40);
    E().SetZoom(c.nSetZoom);
    EXPECT_EQ(E().GetView().GetHScroll(), nH) << c.nChoice;
    EXPECT_EQ(E().GetView().GetVScroll(), nV) << c.nChoice;
  }
}

TEST_F(ViewCommandsTest, ZoomDialogCancelOtherChoicesAndNoScaleChangeNothing) {
  E().SetZoom(150);
  E().GetView().SetHScroll(100);
  // Baseline for the whole test: the last line expects the same count after every dialog below.
  const int nPaints = Paints();
  {
    // Lives only in this block, so the call after it runs with no hooks installed.
    enginetest::ScriptedDialogs cancel;  // no script: Cancel
    E().OnZoomDialog();
    EXPECT_EQ(1, cancel.nRuns);
  }
  // Without installed hooks the dialog answers Cancel too.
  E().OnZoomDialog();
  struct Case {
    // The first three choices are not offered, so their valid 200 percent must be ignored. The
    // last two are choice 7 with a percentage that is not positive.
    int nChoice;
    short nPercent;
  } cases[] = {{8, 200}, {-1, 200}, {255, 200}, {7, 0}, {7, -50}};
  for (const Case& c : cases) {
    enginetest::ScriptedDialogs dialogs;
    dialogs.zoom = [&](tagZoomValues& v) {
      v.nMode = c.nChoice;
      v.nPercent = c.nPercent;
      return TRUE;
    };
    E().OnZoomDialog();
    EXPECT_DOUBLE_EQ(1.5, E().GetZoom()) << c.nChoice << " " << c.nPercent;
    // The mode must stay too: a refused choice may not be stored even when the zoom is unchanged.
    EXPECT_EQ(ZOOM_MODE_FIXED, E().GetView().GetZoomMode()) << c.nChoice;
  }
  // A choice of the zoom already shown keeps the view where it is.
  {
    enginetest::ScriptedDialogs dialogs;
    dialogs.zoom = [](tagZoomValues& v) {
      // Choice 1 stands for 150 percent, which is the zoom already set. The mode changes to 1,
      // while the scroll offset of 100 and the paint count stay.
      v.nMode = 1;
      return TRUE;
    };
    E().OnZoomDialog();
    EXPECT_DOUBLE_EQ(1.5, E().GetZoom());
    EXPECT_EQ(1, E().GetView().GetZoomMode()) << "the choice is stored";
  }
  EXPECT_EQ(100, E().GetView().GetHScroll());
  EXPECT_EQ(nPaints, Paints());
}

TEST_F(ViewCommandsTest, ZoomDialogFitModeFollowsLaterLayouts) {
  // Stays installed for the whole test; only its zoom answer is exchanged further down.
  enginetest::ScriptedDialogs dialogs;
  dialogs.zoom = [](tagZoomValues& v) {
    v.nMode = ZOOM_MODE_PAGE_WIDTH;
    return TRUE;
  };
  E().OnZoomDialog();
  const double dWide = E().GetZoom();
  // A narrower window: the page width fit shrinks with it.
  E().GetView().SetClientRect(CRect(0, 0, 400, 600));
  // The fit is computed again from the new client width during this layout. No dialog or zoom
  // command runs in between.
  E().RecalcLayout();
  EXPECT_LT(E().GetZoom(), dWide);
  // The dialog opens on the fit mode.
  tagZoomValues seen;
  // Only observes: it copies the values the dialog opens with and returns FALSE, so nothing is
  // applied and the zoom can still be compared below.
  dialogs.zoom = [&](tagZoomValues& v) {
    seen = v;
    return FALSE;
  };
  E().OnZoomDialog();
  EXPECT_EQ(ZOOM_MODE_PAGE_WIDTH, seen.nMode);
  EXPECT_DOUBLE_EQ(E().GetZoom(), seen.dZoom);
}

}  // namespace

}  // namespace viewcommands_test
