// The toolbar button: images tied to the command manager, measuring and drawing (labels and
// their mnemonics, vertical labels, the pushed offset), copies, the archive with its version
// gate, and drag and drop of its stored form.
#include "uilib/commands/kittoolbarbutton.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/oledrag.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace kittoolbarbutton_test {

// A button kind of its own, as the other kinds derive: one more field after the base ones.
class CTestKindButton : public CKitToolbarButton {
  DECLARE_SERIAL(CTestKindButton)
 public:
  int extra = 0;
  void Serialize(CArchive& ar) override {
    CKitToolbarButton::Serialize(ar);
    if (ar.IsStoring())
      ar << extra;
    else
      ar >> extra;
  }
};
IMPLEMENT_SERIAL(CTestKindButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

const COLORREF kBack = RGB(236, 233, 216);
using Canvas = uitest::CanvasOn<kBack>;

// A workspace whose stored version a test chooses.
class VersionedWorkspace : public CKitWorkspace {
 public:
  void SetVersion(int nMajor, int nMinor) {
    m_nSavedVersionMajor = nMajor;
    m_nSavedVersionMinor = nMinor;
  }
};

std::vector<BYTE> Store(CKitToolbarButton& button) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    button.Serialize(ar);
    ar.Close();
  }
  const BYTE* p = file.GetData();
  return std::vector<BYTE>(p, p + file.GetLength());
}

void Load(CKitToolbarButton& button, const std::vector<BYTE>& bytes) {
  CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load);
  button.Serialize(ar);
  ar.Close();
}

class KitToolbarButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessInit(); }
};

TEST_F(KitToolbarButtonTest, ImagesAreTiedToTheCommandManager) {
  // A new image of an unlocked button is recorded for its command.
  CKitToolbarButton first(32771, 5, "Open");
  EXPECT_EQ(GetCmdImage(32771, FALSE), 5);
  // A button made without an image takes the command's.
  CKitToolbarButton second(32771, -1);
  EXPECT_EQ(second.GetImage(), 5);
  EXPECT_TRUE(second.IsDrawImage());
  EXPECT_FALSE(second.m_bText);
  // A locked button records nothing.
  CKitToolbarButton locked(32772, 7, nullptr, FALSE, TRUE);
  EXPECT_EQ(GetCmdImage(32772, FALSE), -1);
  EXPECT_EQ(locked.GetImage(), 7);
  // A command without any image: the button shows its label.
  CKitToolbarButton none(32773, -1, "Go");
  EXPECT_EQ(none.GetImage(), -1);
  EXPECT_FALSE(none.IsDrawImage());
  EXPECT_TRUE(none.m_bText);
  // With the record switch off only user images are recorded.
  g_bKitRecordButtonImages = FALSE;
  CKitToolbarButton quiet;
  quiet.m_nID = 32774;
  quiet.SetImage(3);
  EXPECT_EQ(GetCmdImage(32774, FALSE), -1);
  quiet.m_bUserButton = TRUE;
  quiet.SetImage(4);
  EXPECT_EQ(GetCmdImage(32774, TRUE), 4);

  // Copies take the command, images, labels and flags, not the collection origin.
  CKitToolbarButton copy;
  first.m_strTextCustom = "custom";
  first.m_dwdItemData = 99;
  first.m_bDragFromCollection = TRUE;
  first.SetVisible(FALSE);
  copy.CopyFrom(first);
  EXPECT_EQ(copy.m_nID, 32771u);
  EXPECT_EQ(copy.GetImage(), 5);
  EXPECT_EQ(copy.m_strText, CString("Open"));
  EXPECT_EQ(copy.m_strTextCustom, CString("custom"));
  EXPECT_EQ(copy.m_dwdItemData, 99u);
  EXPECT_FALSE(copy.IsVisible());
  EXPECT_FALSE(copy.m_bDragFromCollection);
  EXPECT_TRUE(copy.CompareWith(first));
  EXPECT_FALSE(copy.CompareWith(none));
}

TEST_F(KitToolbarButtonTest, StandardCommandsAreNotEditable) {
  struct Case {
    UINT cmd;
    BOOL standard;
  } cases[] = {{0xE110, TRUE},  {0xE11F, TRUE},  {0xE120, FALSE}, {0xE210, TRUE}, {0xF000, TRUE},
               {0xF1EF, TRUE},  {0xF1F0, FALSE}, {0xFF00, TRUE},  {32771, FALSE}};
  for (const Case& c : cases) {
    EXPECT_EQ(CKitToolbarButton::IsStandardCommand(c.cmd), c.standard) << c.cmd;
    CKitToolbarButton b(c.cmd, 1, nullptr, FALSE, TRUE);
    EXPECT_EQ(b.IsEditable(), !c.standard) << c.cmd;
  }
}

// ---- Measuring and drawing ------------------------------------------------------------------------

TEST_F(KitToolbarButtonTest, MeasuringTable) {
  Canvas canvas(10, 10);
  CFont* pOld = canvas.dc.SelectObject(&g_KitGlobalData.fontRegular);
  const CSize sizeDefault(23, 22);
  const int nAmp = canvas.dc.GetTextExtent(CString("A&B")).cx;
  const int nGo = canvas.dc.GetTextExtent(CString("Go")).cx;
  const int nOpen = canvas.dc.GetTextExtent(CString("Open")).cx;
  struct Case {
    const char* what;
    UINT style;
    int image;  // for a separator: its stored width
    const char* label;
    BOOL text, visible;
    CSize horz, vert;
  } cases[] = {
      {"separator of width 0", KIT_TBBS_SEPARATOR, 0, "", FALSE, TRUE, CSize(8, 22), CSize(23, 8)},
      {"separator of width 12", KIT_TBBS_SEPARATOR, 12, "", FALSE, TRUE, CSize(12, 22), CSize(23, 8)},
      {"invisible button", 0, 2, "Open", TRUE, FALSE, CSize(0, 0), CSize(0, 0)},
      {"image only", 0, 2, "Open", FALSE, TRUE, CSize(23, 22), CSize(23, 22)},
      {"image and label", 0, 2, "Open", TRUE, TRUE, CSize(23 + nOpen + 6, 22), CSize(23, 22 + nOpen + 6)},
      {"no image anywhere", 0, -1, "Go", FALSE, TRUE, CSize(nGo + 9, 22), CSize(23, nGo + 9)},
      {"doubled ampersand", 0, -1, "A&&B", TRUE, TRUE, CSize(nAmp + 9, 22), CSize(23, nAmp + 9)},
      {"mnemonic", 0, 2, "&Open", TRUE, TRUE, CSize(23 + nOpen + 6, 22), CSize(23, 22 + nOpen + 6)},
  };
  UINT nCmd = 40100;
  for (const Case& c : cases) {
    CKitToolbarButton b;
    b.m_nID = c.style & KIT_TBBS_SEPARATOR ? 0 : nCmd++;  // commands of their own: no image yet
    b.SetStyle(c.style);
    b.SetImage(c.image);
    b.m_strText = c.label;
    if (c.text) b.m_bText = TRUE;
    b.SetVisible(c.visible);
    EXPECT_EQ(CSize(b.OnCalculateSize(&canvas.dc, sizeDefault, TRUE)), c.horz) << c.what;
    EXPECT_EQ(CSize(b.OnCalculateSize(&canvas.dc, sizeDefault, FALSE)), c.vert) << c.what;
  }
  // Text below: the label block under the image, 12 wider than the wider of the two.
  CKitToolbarButton below(40001, 2, "Open");
  below.m_bTextBelow = TRUE;
  const CSize size = below.OnCalculateSize(&canvas.dc, sizeDefault, TRUE);
  EXPECT_EQ(size.cx, std::max(23, nOpen + 6) + 12);
  EXPECT_GT(size.cy, 22);
  canvas.dc.SelectObject(pOld);
}

// Draws the button with an image-less label into a canvas (base look, regular or vertical font).
void DrawLabelButton(Canvas& canvas, CKitToolbarButton& b, const CRect& rect, BOOL bHorz) {
  CFont* pOld = canvas.dc.SelectObject(bHorz ? &g_KitGlobalData.fontRegular : &g_KitGlobalData.fontVert);
  b.OnDraw(&canvas.dc, rect, nullptr, bHorz, FALSE, FALSE, FALSE);
  canvas.dc.SelectObject(pOld);
}

TEST_F(KitToolbarButtonTest, LabelsDrawTheirMnemonics) {
  CKitVisualManager::GetInstance();
  const CRect rect(0, 0, 80, 22);
  TEXTMETRIC tm{};
  Canvas probe(4, 4);
  CFont* pOldProbe = probe.dc.SelectObject(&g_KitGlobalData.fontRegular);
  probe.dc.GetTextMetrics(&tm);
  const int nOpenO = probe.dc.GetTextExtent(CString("O")).cx;
  probe.dc.SelectObject(pOldProbe);
  const int ty = (rect.Height() - tm.tmHeight - 1) / 2;

  // What each label must look like: the text drawn at the label's place (left + 4, ty).
  struct Case {
    const char* label;
    const char* drawn;
    UINT format;
  } cases[] = {
      {"A&&B", "A&B", DT_SINGLELINE | DT_NOPREFIX},  // one ampersand, nothing underlined
      {"&Open", "&Open", DT_SINGLELINE},              // the O underlined
      {"Open", "Open", DT_SINGLELINE},
  };
  for (const Case& c : cases) {
    CKitToolbarButton b(40002, -1, c.label);
    Canvas mine(80, 22), ref(80, 22);
    DrawLabelButton(mine, b, rect, TRUE);
    CFont* pOld = ref.dc.SelectObject(&g_KitGlobalData.fontRegular);
    ref.dc.SetBkMode(TRANSPARENT);
    ref.dc.SetTextColor(CKitVisualManager::GetInstance()->GetToolbarButtonTextColor(&b, 0));
    CRect rectText(4, ty, 80, 22);
    ref.dc.DrawText(CString(c.drawn), &rectText, c.format);
    ref.dc.SelectObject(pOld);
    EXPECT_TRUE(mine.SameAs(ref)) << c.label;
    EXPECT_FALSE(mine.AllBack()) << c.label;
  }
  // The underline of "&Open" lies under the O alone.
  CKitToolbarButton plain(40002, -1, "Open"), marked(40002, -1, "&Open");
  Canvas a(80, 22), b(80, 22);
  DrawLabelButton(a, plain, rect, TRUE);
  DrawLabelButton(b, marked, rect, TRUE);
  int differ = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 80; ++x)
      if (a.At(x, y) != b.At(x, y)) {
        ++differ;
        EXPECT_GE(x, 4);
        EXPECT_LT(x, 4 + nOpenO);
      }
  EXPECT_GT(differ, 2);
}

TEST_F(KitToolbarButtonTest, VerticalLabelsUnderlineTheirMnemonicWithAVerticalLine) {
  CKitVisualManager::GetInstance();
  const CRect rect(0, 0, 22, 90);
  CKitToolbarButton marked(40003, -1, "Ed&it"), plain(40003, -1, "Edit");
  Canvas a(22, 90), b(22, 90);
  DrawLabelButton(a, plain, rect, FALSE);
  DrawLabelButton(b, marked, rect, FALSE);
  ASSERT_FALSE(a.AllBack());
  a.Save("toolbar_button_vertical_plain.png", 4);
  b.Save("toolbar_button_vertical_mnemonic.png", 4);
  // The only difference is one column of text-coloured pixels beside the "i".
  const COLORREF clrText = CKitVisualManager::GetInstance()->GetToolbarButtonTextColor(&marked, 0);
  int column = -1, top = 1000, bottom = -1;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 22; ++x)
      if (a.At(x, y) != b.At(x, y)) {
        if (column == -1) column = x;
        EXPECT_EQ(x, column) << y;
        EXPECT_EQ(b.At(x, y), clrText);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_NE(column, -1);
  CDC* pDC = &a.dc;
  CFont* pOld = pDC->SelectObject(&g_KitGlobalData.fontVert);
  CRect rEd(0, 0, 1000, 100), rEdi(0, 0, 1000, 100);
  pDC->DrawText(CString("Ed"), &rEd, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  pDC->DrawText(CString("Edi"), &rEdi, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SelectObject(pOld);
  EXPECT_EQ(bottom - top + 1, rEdi.Width() - rEd.Width());
}

TEST_F(KitToolbarButtonTest, ImagesDrawThroughTheStripAndPushedButtonsMoveInTheBaseLookOnly) {
  // A strip of two 16 x 15 images: a black square in the middle of each.
  CKitToolBarImages strip;
  DWORD* bits = nullptr;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 32;
  bmi.bmiHeader.biHeight = -15;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  std::vector<BYTE> rgb(size_t(32 * 3 + 0) * 15, 0xFF);
  HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, (void**)&bits, nullptr, 0);
  ASSERT_NE(hbm, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbm);
  dc.FillSolidRect(0, 0, 32, 15, RGB(192, 192, 192));
  dc.FillSolidRect(5, 4, 6, 6, RGB(0, 0, 0));
  dc.FillSolidRect(21, 4, 6, 6, RGB(0, 0, 0));
  ::SelectObject(dc.GetSafeHdc(), old);
  ASSERT_EQ(strip.AddImage(hbm, TRUE), 1);
  ::DeleteObject(hbm);
  strip.SetTransparentColor(RGB(192, 192, 192));

  auto inkTopLeft = [&](CKitVisualManager* pLook, UINT style) {
    (void)pLook;
    CKitToolbarButton b(40004, 1, nullptr, FALSE, TRUE);
    b.SetStyle(style);
    Canvas canvas(23, 22);
    CKitDrawState ds;
    EXPECT_TRUE(strip.PrepareDrawImages(ds));
    b.OnDraw(&canvas.dc, CRect(0, 0, 23, 22), &strip, TRUE, FALSE, FALSE, FALSE);
    strip.EndDrawImages(ds);
    CRect ink(100, 100, -1, -1);
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 23; ++x)
        if (canvas.At(x, y) == RGB(0, 0, 0)) {
          ink.left = std::min<LONG>(ink.left, x);
          ink.top = std::min<LONG>(ink.top, y);
        }
    return ink.TopLeft();
  };
  // Base look: a pushed (checked) button's image one pixel down and right.
  CKitVisualManager::SetDefaultManager(nullptr);
  CKitVisualManager* pBase = CKitVisualManager::GetInstance();
  const CPoint normal = inkTopLeft(pBase, 0);
  EXPECT_EQ(normal, CPoint((23 - 16) / 2 + 5, (22 - 15) / 2 + 4));
  EXPECT_EQ(inkTopLeft(pBase, KIT_TBBS_CHECKED), normal + CPoint(1, 1));
  // Office 2003 look (highlighted images shadowed): in place.
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager2003));
  CKitVisualManager* p2003 = CKitVisualManager::GetInstance();
  if (p2003->m_bShadowHighlightedImage || !p2003->IsEmbossDisabledImage()) {
    EXPECT_EQ(inkTopLeft(p2003, KIT_TBBS_CHECKED), inkTopLeft(p2003, 0));
  }
}

// ---- Archive --------------------------------------------------------------------------------------

TEST_F(KitToolbarButtonTest, TheMenuHashAlwaysCarriesTheVisibleFlag) {
  // No workspace: outside the hash the flag is not stored; inside it always is.
  ASSERT_EQ(TheWorkspace(), nullptr);
  CKitToolbarButton b(40020, 1, "Go", FALSE, TRUE);
  b.SetVisible(FALSE);
  CKitToolbarButton plain;
  Load(plain, Store(b));
  EXPECT_TRUE(plain.IsVisible());

  CKitToolBar bar;
  bar.InsertButton(b);
  ASSERT_TRUE(g_menuHash.StoreMenuContents((HMENU)0x5A5A, &bar));
  CKitToolBar back;
  ASSERT_TRUE(g_menuHash.RestoreMenuContents((HMENU)0x5A5A, &back));
  ASSERT_EQ(back.GetCount(), 1);
  EXPECT_EQ(back.GetButton(0)->m_nID, 40020u);
  EXPECT_FALSE(back.GetButton(0)->IsVisible());
}

TEST_F(KitToolbarButtonTest, ArchiveKeepsEveryFieldInOrder) {
  VersionedWorkspace ws;
  CKitToolbarButton b(32775, 6, "文件&F");
  b.m_bUserButton = FALSE;
  b.SetStyle(KIT_TBBS_CHECKED | KIT_TBBS_DISABLED);
  b.m_bDragFromCollection = TRUE;
  b.m_bText = TRUE;
  b.SetVisible(FALSE);
  const std::vector<BYTE> bytes = Store(b);
  // u32 id, u32 style, i32 image, the string (byte count then the GBK bytes), five u32 flags.
  const CString strLabel = "文件&F";
  const size_t nLabel = (size_t)strLabel.GetLength();
  ASSERT_EQ(bytes.size(), 12 + 1 + nLabel + 5 * 4);
  const BYTE head[12] = {0x07, 0x80, 0, 0, 0, 0, 0x05, 0, 6, 0, 0, 0};
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 12), std::vector<BYTE>(head, head + 12));
  EXPECT_EQ(bytes[12], nLabel);
  const size_t flags = 13 + nLabel;
  const BYTE tail[20] = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + (long)flags, bytes.end()), std::vector<BYTE>(tail, tail + 20));

  // Seeds of the button harness: a drag payload and a stored list (first byte: current version).
  {
    CMemFile payload, list;
    {
      CArchive ar(&payload, CArchive::store);
      ar.WriteClass(RUNTIME_CLASS(CKitToolbarButton));
      b.Serialize(ar);
      ar.Close();
    }
    {
      CObList buttons;
      CKitToolbarButton second(32776, 2, "Save");
      buttons.AddTail(&b);
      buttons.AddTail(&second);
      CArchive ar(&list, CArchive::store);
      buttons.Serialize(ar);
      ar.Close();
    }
    for (auto* f : {&payload, &list}) {
      std::vector<BYTE> seed{2};
      seed.insert(seed.end(), f->GetData(), f->GetData() + f->GetLength());
      testsupport::KeepFuzzSeed("fuzz_toolbar_button_seeds", f == &payload ? "drag_payload" : "stored_list", seed);
    }
  }

  CKitToolbarButton back;
  Load(back, bytes);
  EXPECT_EQ(back.m_nID, 32775u);
  EXPECT_EQ(back.m_nStyle, (UINT)(KIT_TBBS_CHECKED | KIT_TBBS_DISABLED));
  EXPECT_EQ(back.GetImage(), 6);
  EXPECT_EQ(back.m_strText, strLabel);
  EXPECT_FALSE(back.m_bUserButton);
  EXPECT_TRUE(back.m_bDragFromCollection);
  EXPECT_TRUE(back.m_bText);
  EXPECT_TRUE(back.m_bImage);
  EXPECT_FALSE(back.IsVisible());
  EXPECT_EQ(Store(back), bytes);

  // A state from before version 6.41 has no visible flag.
  ws.SetVersion(6, 40);
  const std::vector<BYTE> old = Store(b);
  EXPECT_EQ(old.size(), bytes.size() - 4);
  CKitToolbarButton fromOld;
  Load(fromOld, old);
  EXPECT_TRUE(fromOld.IsVisible());
  EXPECT_EQ(fromOld.m_nID, 32775u);
  ws.SetVersion(6, 41);
  EXPECT_EQ(Store(b).size(), bytes.size());
  // A stored image of -1 takes the command's image from the command manager.
  CKitToolbarButton noImage;
  noImage.m_nID = 32775;
  std::vector<BYTE> minus = bytes;
  minus[8] = minus[9] = minus[10] = minus[11] = 0xFF;
  Load(noImage, minus);
  EXPECT_EQ(noImage.GetImage(), 6);
}

TEST_F(KitToolbarButtonTest, DragAndDropCarriesTheButtonAndRefusesOtherClasses) {
  EXPECT_NE(CKitToolbarButton::GetClipboardFormat(), 0);
  EXPECT_EQ(CKitToolbarButton::GetClipboardFormat(), CKitToolbarButton::GetClipboardFormat());
  CTestKindButton b;
  b.m_nID = 40010;
  b.SetImage(3);
  b.m_strText = "Cut";
  b.m_bText = TRUE;
  b.extra = 1234;
  COleDataSource* pSource = new COleDataSource;
  ASSERT_TRUE(b.PrepareDrag(*pSource));
  {
    COleDataObject data;
    data.Attach(pSource->GetDataObject(), FALSE);
    CKitToolbarButton* pDropped = CKitToolbarButton::CreateFromOleData(&data);
    ASSERT_NE(pDropped, nullptr);
    auto* pKind = dynamic_cast<CTestKindButton*>(pDropped);
    ASSERT_NE(pKind, nullptr);
    EXPECT_EQ(pKind->extra, 1234);
    EXPECT_EQ(pDropped->m_nID, 40010u);
    EXPECT_EQ(pDropped->GetImage(), 3);
    EXPECT_EQ(pDropped->m_strText, CString("Cut"));
    EXPECT_TRUE(pDropped->CompareWith(b));
    delete pDropped;
  }
  pSource->InternalRelease();

  // Payloads naming a class that is not a button, cut short, or empty: null.
  auto payload = [](auto write) {
    CSharedFile file;
    {
      CArchive ar(&file, CArchive::store);
      write(ar);
      ar.Close();
    }
    COleDataSource* pSrc = new COleDataSource;
    pSrc->CacheGlobalData(CKitToolbarButton::GetClipboardFormat(), file.Detach());
    COleDataObject data;
    data.Attach(pSrc->GetDataObject(), FALSE);
    CKitToolbarButton* p = CKitToolbarButton::CreateFromOleData(&data);
    pSrc->InternalRelease();
    return p;
  };
  EXPECT_EQ(payload([](CArchive& ar) {
              ar.WriteClass(RUNTIME_CLASS(CKitMouseManager));
              ar << (DWORD)0;
            }),
            nullptr);
  EXPECT_EQ(payload([](CArchive& ar) {
              ar.WriteClass(RUNTIME_CLASS(CKitToolbarButton));
              ar << (UINT)40011;
            }),
            nullptr);
  EXPECT_EQ(payload([](CArchive&) {}), nullptr);
  // Nothing of the format: null.
  COleDataSource* pEmpty = new COleDataSource;
  COleDataObject data;
  data.Attach(pEmpty->GetDataObject(), FALSE);
  EXPECT_EQ(CKitToolbarButton::CreateFromOleData(&data), nullptr);
  data.Release();
  pEmpty->InternalRelease();
}

TEST_F(KitToolbarButtonTest, MenuExportAndResetTakeTheCommandsTooltip) {
  // The string of command 57601 (the file-open command) ends in its tooltip after "\n".
  CString str;
  if (!str.LoadString(0xE101) || str.Find('\n') < 0) GTEST_SKIP() << "no string for the open command";
  CKitToolbarButton b(0xE101, -1, nullptr, FALSE, TRUE), menu;
  EXPECT_TRUE(b.ExportToMenuButton(menu));
  EXPECT_EQ(menu.m_strText, str.Mid(str.Find('\n') + 1));
  b.ResetImageToDefault();
  EXPECT_FALSE(b.m_bImage);
  EXPECT_TRUE(b.m_bText);
  EXPECT_EQ(b.m_strText, menu.m_strText);
}

}  // namespace

}  // namespace kittoolbarbutton_test
