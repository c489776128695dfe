// The property sheet's protocol with its object: pages made from the object's list and told
// apart by index, only changed pages handed back, a refused page bringing the sheet back with
// the user's entries, a sheet kept after a pick, and the hooks the editor installs.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "editor/editordialogs.h"
#include "editor/properties/propertyfillsolid.h"
#include "editor/properties/propertyline.h"
#include "editor/properties/propertysheethooks.h"
#include "engine/dialoghooks.h"
#include "model/drawobject.h"
#include "model/objecttypeid.h"
#include "model/typetable.h"
#include "platform/app/ddx.h"
#include "platform/app/frame.h"
#include "sheet_test_util.h"
#include "tests/support/model/object_bytes.h"

namespace dlgproperty_test {

namespace {

using namespace proptest;

constexpr int kValueEdit = 1053;  // the edit of the page template the fake pages borrow

// A page with one number, on the rotation page's template.
class CFakeValuePage : public CObjectPerpertySheet {
  DECLARE_DYNCREATE(CFakeValuePage)
 public:
  CFakeValuePage() : CObjectPerpertySheet(221, 0) {}
  int m_nValue = -1;
  void DoDataExchange(CDataExchange* pDX) override {
    CObjectPerpertySheet::DoDataExchange(pDX);
    DDX_Text(pDX, kValueEdit, m_nValue);
    DDV_MinMaxInt(pDX, m_nValue, 0, 1000);
  }
};
IMPLEMENT_DYNCREATE(CFakeValuePage, CObjectPerpertySheet)

// An object of three pages, two of one class: values 0 and 1 on value pages, a line style on
// the third. It records every hand-back and may refuse an index a number of times.
class CFakeObject : public CDrawObject {
 public:
  CFakeObject() : CDrawObject(1000, 500) {}
  int GetObjectType() const override { return 31999; }
  BOOL HasProperties() const override { return TRUE; }
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
    static const UINT kCaptions[3] = {9801, 9802, 9902};
    CRuntimeClass* classes[3] = {RUNTIME_CLASS(CFakeValuePage), RUNTIME_CLASS(CFakeValuePage),
                                 RUNTIME_CLASS(CPropertyLine)};
    for (int i = 0; i < 3; ++i) {
      ppPages[i] = classes[i];
      pCaptionIds[i] = kCaptions[i];
    }
    return 3;
  }
  void GetPropertyData(int nPage, void* pPage) override {
    CObject* p = static_cast<CObject*>(pPage);
    if (nPage < 2) static_cast<CFakeValuePage*>(p)->m_nValue = values[nPage];
    if (nPage == 2) dynamic_cast<CPropertyLine*>(p)->m_LineStyle = line;
  }
  int SetPropertyData(int nPage, void* pPage) override {
    CObject* p = static_cast<CObject*>(pPage);
    handedBack.push_back(nPage);
    if (refusals[nPage] > 0) {
      --refusals[nPage];
      return FALSE;
    }
    if (nPage < 2) values[nPage] = static_cast<CFakeValuePage*>(p)->m_nValue;
    if (nPage == 2) line = dynamic_cast<CPropertyLine*>(p)->m_LineStyle;
    return TRUE;
  }

  int values[2] = {10, 20};
  tagLineStyle line;
  std::vector<int> handedBack;
  std::map<int, int> refusals;
};

CFakeValuePage* ValuePage(CDlgProperty& sheet, int i) { return static_cast<CFakeValuePage*>(sheet.GetPropertyPage(i)); }

using DlgPropertyTest = SheetTest;

TEST_F(DlgPropertyTest, PagesComeFromTheObjectsListAndAreFilledByIndex) {
  CFakeObject object;
  CDlgProperty sheet(&object);
  ASSERT_EQ(sheet.GetPageCount(), 3);
  EXPECT_EQ(sheet.GetLook(), 3);
  EXPECT_EQ(sheet.GetNavigationWidth(), 100);
  EXPECT_STREQ(sheet.m_strCaption, "对象属性");
  EXPECT_EQ(ValuePage(sheet, 0)->m_nValue, 10);
  EXPECT_EQ(ValuePage(sheet, 1)->m_nValue, 20);
  EXPECT_STREQ(sheet.GetPage(0)->GetPageCaption(), "线条");
  EXPECT_STREQ(sheet.GetPage(2)->GetPageCaption(), "线条2");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sheet.GetPropertyPage(i)->m_pObject, &object);
}

TEST_F(DlgPropertyTest, OkHandsBackOnlyTheChangedPagesByIndex) {
  CFakeObject object;
  CDlgProperty sheet(&object);
  bool bHelpOrApply = true;
  Steps({[&] {
    // Page 0 is shown but left alone; page 1 is edited; page 2 is never opened.
    bHelpOrApply = IsWindowVisible(GetDlgItem(sheet.GetSafeHwnd(), IDHELP)) ||
                   IsWindowVisible(GetDlgItem(sheet.GetSafeHwnd(), ID_APPLY_NOW));
    ASSERT_TRUE(sheet.SetActivePage(1));
    TypeText(sheet.GetPage(1), kValueEdit, "25");
    ClickOk(sheet);
  }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(bHelpOrApply);
  EXPECT_EQ(object.handedBack, std::vector<int>{1});
  EXPECT_EQ(object.values[0], 10);
  EXPECT_EQ(object.values[1], 25);
}

TEST_F(DlgPropertyTest, OkOnUnopenedPagesHandsNothingBack) {
  CFakeObject object;
  object.line.m_nDash = 0x77;  // no code of the list
  CDlgProperty sheet(&object);
  sheet.SetActivePage(2);
  Steps({[&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(object.handedBack.empty());
  EXPECT_EQ(object.line.m_nDash, 0x77u);
}

// Page 1 refused: page 0 stays applied, the sheet comes back with the entries, and a Cancel
// then leaves pages 1 and 2 as they were but is reported as a change.
TEST_F(DlgPropertyTest, ARefusedPageShowsTheSheetAgainWithTheUsersEntries) {
  CFakeObject object;
  object.refusals[1] = 1;
  CDlgProperty sheet(&object);
  CString strShownAgain0, strShownAgain1;
  int nRuns = 0;
  Steps({[&] {
           ++nRuns;
           TypeText(sheet.GetPage(0), kValueEdit, "11");
           ASSERT_TRUE(sheet.SetActivePage(1));
           TypeText(sheet.GetPage(1), kValueEdit, "21");
           ClickOk(sheet);
         },
         [&] {
           ++nRuns;
           ASSERT_TRUE(sheet.SetActivePage(0));
           GetWindowTextA(Item(sheet.GetPage(0), kValueEdit), strShownAgain0.GetBuffer(32), 32);
           strShownAgain0.ReleaseBuffer();
           ASSERT_TRUE(sheet.SetActivePage(1));
           GetWindowTextA(Item(sheet.GetPage(1), kValueEdit), strShownAgain1.GetBuffer(32), 32);
           strShownAgain1.ReleaseBuffer();
           ClickCancel(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(nRuns, 2);
  EXPECT_STREQ(strShownAgain0, "11");
  EXPECT_STREQ(strShownAgain1, "21");
  EXPECT_EQ(object.handedBack, (std::vector<int>{0, 1}));
  EXPECT_EQ(object.values[0], 11);
  EXPECT_EQ(object.values[1], 20);
  EXPECT_TRUE(sheet.HasAppliedPages());
}

namespace {

// The first window under the sheet with the id, however deep (a panel's control on a page).
HWND Descendant(HWND hParent, int nId) {
  struct Search {
    int nId;
    HWND hFound;
  } search{nId, nullptr};
  EnumChildWindows(
      hParent,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* p = reinterpret_cast<Search*>(lp);
        if (GetDlgCtrlID(h) != p->nId || !IsWindowVisible(h)) return TRUE;
        p->hFound = h;
        return FALSE;
      },
      (LPARAM)&search);
  return search.hFound;
}

int PageCaptioned(CDlgProperty& sheet, const char* pszCaption) {
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    if (strcmp(sheet.GetPage(i)->GetPageCaption(), pszCaption) == 0) return i;
  return -1;
}

void ClickCentre(HWND h) {
  CRect rc;
  GetClientRect(h, &rc);
  ClickAt(h, rc.CenterPoint().x, rc.CenterPoint().y);
}

}  // namespace

// Esc on a cube's sheet in its tab-window look is Cancel, wherever the user was: the sheet ends
// with IDCANCEL and the cube is as it was. A popup the user opened closes on the first Esc.
TEST_F(DlgPropertyTest, EscOnACubesSheetInItsTabLookCancels) {
  using Step = std::function<void(CDlgProperty&)>;
  // The user's steps (one per idle wait: clicks arrive with the next messages), then what the
  // steps must have led to, looked at just before the first Esc.
  struct Case {
    const char* pszName;
    std::vector<Step> steps;
    Step check;
    int nEscs;
  };
  const Step fillPanelClick = [](CDlgProperty& sheet) {
    const int nPage = PageCaptioned(sheet, "左侧");
    ASSERT_GE(nPage, 0);
    ASSERT_TRUE(sheet.SetActivePage(nPage));
    ClickCentre(Descendant(sheet.GetPage(nPage)->GetSafeHwnd(), CPropertyFillSolidDialog::IDC_SOLID_FILL));
  };
  const Step scrollRight = [](CDlgProperty& sheet) {
    CKitTabButton& right = sheet.GetTab().GetScrollRightButton();
    if (right.IsWindowVisible() && right.IsWindowEnabled()) ClickCentre(right.GetSafeHwnd());
  };
  const Case kCases[] = {
      {"after typing",
       {[](CDlgProperty& sheet) {
         TypeText(sheet.GetPage(0), CPropertyLine::IDC_LINE_WIDTH, "3");
         ::SetFocus(Item(sheet.GetPage(0), CPropertyLine::IDC_LINE_WIDTH));
       }},
       [](CDlgProperty&) {},
       1},
      {"after a click on another page's tab",
       {[](CDlgProperty& sheet) {
         CRect rc;
         ASSERT_TRUE(sheet.GetTab().GetTabRect(1, rc));
         ClickAt(sheet.GetTab().GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
       }},
       [](CDlgProperty& sheet) { EXPECT_EQ(sheet.GetActiveIndex(), 1); },
       1},
      // The fill page's colour choice lies on a panel, a dialog of its own inside the page.
      {"after a click on a fill panel's choice",
       {fillPanelClick},
       [](CDlgProperty&) { EXPECT_EQ(GetDlgCtrlID(GetFocus()), (int)CPropertyFillSolidDialog::IDC_SOLID_FILL); },
       1},
      // A colour picked on the panel's colour bar: the bar gives the focus to its top-level frame,
      // the editor's, disabled under the sheet.
      {"after a colour picked on a fill panel",
       {fillPanelClick,
        [](CDlgProperty& sheet) {
          HWND hBar = Descendant(sheet.GetActivePage()->GetSafeHwnd(), CPropertyFillSolidDialog::IDC_COLOR_BAR);
          ASSERT_NE(hBar, nullptr);
          CRect rc;
          GetClientRect(hBar, &rc);
          ClickAt(hBar, rc.CenterPoint().x, rc.top + rc.Height() / 3);
        }},
       [](CDlgProperty& sheet) {
         HWND hFocus = GetFocus();
         EXPECT_TRUE(hFocus != nullptr && (hFocus == sheet.GetSafeHwnd() || IsChild(sheet.GetSafeHwnd(), hFocus)));
       },
       1},
      // The tab strip's scroll button takes the focus with a click and is disabled at the end.
      {"after scrolling the tab strip to its end",
       std::vector<Step>(12, scrollRight),
       [](CDlgProperty& sheet) {
         CKitTabButton& right = sheet.GetTab().GetScrollRightButton();
         EXPECT_TRUE(right.IsWindowVisible());
         EXPECT_FALSE(right.IsWindowEnabled());
       },
       1},
      {"with the line colour's menu open",
       {[](CDlgProperty& sheet) { ClickCentre(Item(sheet.GetPage(0), CPropertyLine::IDC_LINE_COLOR)); }},
       [](CDlgProperty& sheet) {
         HWND hFocus = GetFocus();
         EXPECT_NE(hFocus, nullptr);
         EXPECT_FALSE(hFocus == sheet.GetSafeHwnd() || IsChild(sheet.GetSafeHwnd(), hFocus)) << "no menu open";
       },
       2},
  };
  // The sheet is the editor's: its frame owns it and is disabled while it is up.
  auto* pFrame = new CFrameWnd;  // deletes itself with its window
  ASSERT_TRUE(pFrame->Create(nullptr, "editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    std::unique_ptr<CDrawObject> cube(CreateObjectByTypeId(ObjectTypeId::Geometry_Solid_Cube));
    ASSERT_NE(cube, nullptr);
    const std::vector<BYTE> before = testsupport::SavedBody(*cube);
    CDlgProperty sheet(cube.get(), pFrame);
    ASSERT_GT(sheet.GetPageCount(), 1);
    bool bUpAfterEsc = false;
    std::vector<std::function<void()>> steps{
        [&] { ASSERT_EQ(sheet.GetLook(), CKitPropertySheet::PropSheetLook_OneNoteTabs); }};
    for (const Step& step : c.steps) steps.push_back([&] { step(sheet); });
    steps.push_back([&] {
      c.check(sheet);
      HeadlessKeyPress(VK_ESCAPE);
    });
    for (int i = 1; i < c.nEscs; ++i) steps.push_back([] { HeadlessKeyPress(VK_ESCAPE); });
    steps.push_back([&] {
      // Still up: Esc did nothing; Cancel ends it.
      bUpAfterEsc = IsWindowVisible(sheet.GetSafeHwnd()) != FALSE;
      if (bUpAfterEsc) ClickCancel(sheet);
    });
    Steps(steps);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    dlgtest::DrainIdleSteps();
    EXPECT_FALSE(bUpAfterEsc);
    EXPECT_EQ(before, testsupport::SavedBody(*cube));
  }
  pFrame->DestroyWindow();
}

// Enter on a fill panel's choice is the sheet's OK, not the panel's.
TEST_F(DlgPropertyTest, EnterOnAFillPanelsChoiceIsTheSheetsOk) {
  std::unique_ptr<CDrawObject> cube(CreateObjectByTypeId(ObjectTypeId::Geometry_Solid_Cube));
  CDlgProperty sheet(cube.get());
  bool bUpAfterEnter = false;
  Steps({[&] {
           const int nPage = PageCaptioned(sheet, "左侧");
           ASSERT_GE(nPage, 0);
           ASSERT_TRUE(sheet.SetActivePage(nPage));
           ClickCentre(Descendant(sheet.GetPage(nPage)->GetSafeHwnd(), CPropertyFillSolidDialog::IDC_NO_FILL));
         },
         [&] { HeadlessKeyPress(VK_RETURN); },
         [&] {
           bUpAfterEnter = IsWindowVisible(sheet.GetSafeHwnd()) != FALSE;
           if (bUpAfterEnter) ClickCancel(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  dlgtest::DrainIdleSteps();
  EXPECT_FALSE(bUpAfterEnter);
}

TEST_F(DlgPropertyTest, TheHookReportsACancelAfterAppliedPagesAsAChange) {
  CFakeObject object;
  object.refusals[1] = 1;
  Steps({[&] {
           CDlgProperty* pSheet = static_cast<CDlgProperty*>(CWnd::FromHandle(GetActiveWindow()));
           TypeText(pSheet->GetPage(0), kValueEdit, "12");
           ASSERT_TRUE(pSheet->SetActivePage(1));
           TypeText(pSheet->GetPage(1), kValueEdit, "22");
           ClickOk(*pSheet);
         },
         [&] { ClickCancel(*static_cast<CDlgProperty*>(CWnd::FromHandle(GetActiveWindow()))); }});
  CWnd* pSheet = nullptr;
  EXPECT_EQ(RunObjectPropertySheetDialog(&object, nullptr, &pSheet), PROPERTY_SHEET_CANCELLED_CHANGED);
  EXPECT_EQ(object.values[0], 12);
  delete pSheet;
  // A plain Cancel is a Cancel.
  CFakeObject untouched;
  Steps({[&] { ClickCancel(*static_cast<CDlgProperty*>(CWnd::FromHandle(GetActiveWindow()))); }});
  EXPECT_EQ(RunObjectPropertySheetDialog(&untouched, nullptr, nullptr), IDCANCEL);
  EXPECT_TRUE(untouched.handedBack.empty());
}

// A page ends the sheet for a pick in the document: nothing is handed back, and the kept
// sheet comes back on its return page with every entry kept.
TEST_F(DlgPropertyTest, ASheetKeptAfterAPickComesBackOnItsReturnPage) {
  CFakeObject object;
  CWnd* pKept = nullptr;
  Steps({[&] {
    CDlgProperty* pSheet = static_cast<CDlgProperty*>(CWnd::FromHandle(GetActiveWindow()));
    TypeText(pSheet->GetPage(0), kValueEdit, "13");
    ASSERT_TRUE(pSheet->SetActivePage(1));
    TypeText(pSheet->GetPage(1), kValueEdit, "23");
    // The page ends the sheet for the pick; its entry is kept.
    EXPECT_TRUE(pSheet->EndForPick(1));
  }});
  EXPECT_EQ(RunObjectPropertySheetDialog(&object, nullptr, &pKept), PROPERTY_SHEET_PICK);
  ASSERT_NE(pKept, nullptr);
  EXPECT_TRUE(object.handedBack.empty());
  EXPECT_EQ(GetObjectOfPropertySheet(pKept), &object);
  CWnd plain;
  EXPECT_EQ(GetObjectOfPropertySheet(&plain), nullptr);

  CDlgProperty* pSheet = static_cast<CDlgProperty*>(pKept);
  int nActive = -1;
  CString strPage0;
  Steps({[&] {
    nActive = pSheet->GetActiveIndex();
    ASSERT_TRUE(pSheet->SetActivePage(0));
    GetWindowTextA(Item(pSheet->GetPage(0), kValueEdit), strPage0.GetBuffer(32), 32);
    strPage0.ReleaseBuffer();
    ClickOk(*pSheet);
  }});
  CWnd* pUsed = nullptr;
  EXPECT_EQ(RunObjectPropertySheetDialog(&object, pKept, &pUsed), IDOK);
  EXPECT_EQ(pUsed, pKept);
  EXPECT_EQ(nActive, 1);
  EXPECT_STREQ(strPage0, "13");
  EXPECT_EQ(object.values[0], 13);
  EXPECT_EQ(object.values[1], 23);
  delete pKept;
}

// A changed page hands back the fields the user did not touch exactly as the object gave
// them: a dash code and a width that the lists do not have survive a colour pick.
TEST_F(DlgPropertyTest, AChangedPageHandsBackItsUntouchedFieldsAsGiven) {
  CFakeObject object;
  object.line.m_nDash = 0x77;
  object.line.m_nWidth = 30;
  object.line.m_crColor = 0x80123456;
  object.line.m_nCap = 2;
  object.line.m_nJoin = 1;
  object.line.m_wReserved1 = 0xBEEF;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(2);
  Steps({[&] {
    auto* pPage = static_cast<CPropertyLine*>(sheet.GetPage(2));
    pPage->m_btnColor.ApplyChosenColor(RGB(0x65, 0x43, 0x21));
    ClickOk(sheet);
  }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(object.handedBack, std::vector<int>{2});
  EXPECT_EQ(object.line.m_nDash, 0x77u);
  EXPECT_EQ(object.line.m_nWidth, 30);
  EXPECT_EQ(object.line.m_crColor, 0xFF654321u);
  EXPECT_EQ(object.line.m_nCap, 2);
  EXPECT_EQ(object.line.m_nJoin, 1);
  EXPECT_EQ(object.line.m_wReserved1, 0xBEEF);
}

// A page class the program does not have is left out; the others keep their indexes.
TEST_F(DlgPropertyTest, PagesOfUnknownClassesAreLeftOutAndIndexesKept) {
  class CGappedObject : public CFakeObject {
   public:
    int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
      CFakeObject::GetPropertyPages(ppPages, pCaptionIds);
      ppPages[1] = CRuntimeClass::FromName("CPropertyNotYetWritten");
      return 3;
    }
  } object;
  CDlgProperty sheet(&object);
  ASSERT_EQ(sheet.GetPageCount(), 2);
  EXPECT_EQ(sheet.GetObjectPageIndex(0), 0);
  EXPECT_EQ(sheet.GetObjectPageIndex(1), 2);
  EXPECT_STREQ(sheet.GetPage(1)->GetPageCaption(), "线条2");
  Steps({[&] {
    ASSERT_TRUE(sheet.SetActivePage(1));
    static_cast<CPropertyLine*>(sheet.GetPage(1))->m_btnColor.ApplyChosenColor(RGB(9, 9, 9));
    ClickOk(sheet);
  }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(object.handedBack, std::vector<int>{2});
  EXPECT_EQ(object.line.m_crColor, 0xFF090909u);
}

// Every object the program can make lists only pages the program has: no object loses a page
// of its sheet to the leaving-out above.
TEST_F(DlgPropertyTest, EveryObjectsPagesExist) {
  int nSheets = 0;
  for (const ObjectTypeEntry& row : g_ObjectTypeTable) {
    std::unique_ptr<CDrawObject> object(CreateObjectByTypeId(row.m_nTypeId));
    if (object == nullptr || !object->HasProperties()) continue;
    CRuntimeClass* classes[64] = {};  // as many as the sheet takes
    UINT captions[64] = {};
    const int n = object->GetPropertyPages(classes, captions);
    ASSERT_LE(n, 64) << row.m_lpszClassName;
    nSheets += n > 0;
    for (int i = 0; i < n; ++i) {
      ASSERT_NE(classes[i], nullptr) << row.m_lpszClassName << " page " << i;
      std::unique_ptr<CObject> page(classes[i]->CreateObject());
      EXPECT_NE(dynamic_cast<CObjectPerpertySheet*>(page.get()), nullptr) << row.m_lpszClassName << " page " << i;
    }
  }
  EXPECT_GT(nSheets, 300);
}

// A pick asked for while the active page holds an invalid entry does not end the sheet.
TEST_F(DlgPropertyTest, NoPickWithAnInvalidEntry) {
  CFakeObject object;
  CDlgProperty sheet(&object);
  BOOL bEnded = TRUE;
  Steps({[&] {
           TypeText(sheet.GetPage(0), kValueEdit, "5000");
           bEnded = sheet.EndForPick(1);
         },
         [&] { ClickCancel(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(bEnded);
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "请输入一个在 0 和 1000 之间的整数。");
}

TEST_F(DlgPropertyTest, TheEditorsHooksRunTheSheet) {
  CEngineDialogs* pPrevious = CEditorDialogs::Install();
  CFakeObject object;
  Steps({[&] {
    CDlgProperty* pSheet = static_cast<CDlgProperty*>(CWnd::FromHandle(GetActiveWindow()));
    TypeText(pSheet->GetPage(0), kValueEdit, "14");
    ClickOk(*pSheet);
  }});
  CWnd* pSheet = nullptr;
  EXPECT_EQ(GetEngineDialogs()->RunPropertySheet(&object, nullptr, &pSheet), IDOK);
  EXPECT_EQ(GetEngineDialogs()->GetPropertySheetObject(pSheet), &object);
  EXPECT_EQ(object.values[0], 14);
  delete pSheet;
  SetEngineDialogs(pPrevious);
}

}  // namespace

}  // namespace dlgproperty_test

