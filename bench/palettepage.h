// A page of each drawing family's palette objects: every object the family's palettes insert,
// made by its command and placed by the mouse through the engine as the editor makes it, in a
// grid over the body of an A4 page; the set-up questions (side counts, a defined curve's sheet)
// are answered OK with what they offer. A construction gets, in its cell, the objects it is
// built on (a line, a triangle, two circles…: the first of a fixed list of such kits that its
// rule accepts), made the same way and selected, before its command runs and the mouse places
// it. Commands whose class is not part of the program are left out, and so are the pictures
// read from the package files (the physics pictures and the apparatus sets). The science PDF
// benchmark prints these pages, and a test checks that they print without raster images.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "engine/tolvex.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "objects/shapes/constructiontable.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace palettepage {

struct Family {
  const char* name;
  std::vector<UINT> commands;
};

// The families and their palettes' commands, in the palettes' order.
inline const std::vector<Family>& Families() {
  auto range = [](std::initializer_list<std::pair<UINT, UINT>> spans) {
    std::vector<UINT> v;
    for (const auto& s : spans)
      for (UINT c = s.first; c <= s.second; ++c) v.push_back(c);
    return v;
  };
  static const std::vector<Family> families = {
      {"solids",
       {40601, 40600, 40610, 40611, 40612, 40620, 40621, 40622, 40623, 40624, 40630, 40631, 40632, 40640, 40641, 40651,
        40652, 40660}},
      {"apparatus",
       range({{43001, 43010}, {43101, 43113}, {43201, 43204}, {43301, 43315}, {43401, 43405}, {43500, 43500}})},
      {"mechanics",
       range({{41103, 41103}, {41101, 41102}, {41104, 41116}, {41120, 41123}, {41130, 41142}, {41201, 41204}})},
      {"circuits", range({{41501, 41522}, {41601, 41607}, {41001, 41006}, {41010, 41014}, {41030, 41031}})},
      {"physics", range({{41701, 41715}, {41720, 41724}, {41301, 41307}, {41401, 41402}})},
      {"analytic", range({{40501, 40520}})},
      // The palettes of points and lines, curves, polygons, triangles, circles and dimension
      // marks, in turn.
      {"constructions",
       range({{40002, 40002}, {40001, 40001}, {40003, 40003}, {40021, 40026}, {40101, 40117}, {40130, 40134},
              {40136, 40136}, {40140, 40143}, {40030, 40036}, {40012, 40012}, {40011, 40011}, {40013, 40020},
              {40027, 40028}, {40037, 40038}, {40401, 40404}, {40406, 40407}, {40410, 40412}, {40006, 40010},
              {40201, 40210}, {40004, 40005}, {40301, 40313}, {40120, 40128}, {40920, 40920}})},
  };
  return families;
}

// What a construction is built on: objects made by these commands, selected in this order (two
// or more make a figure, as Shift+clicks do).
struct Kit {
  std::vector<UINT> commands;
};

inline const std::vector<Kit>& Kits() {
  static const std::vector<Kit> kits = {
      {{40002}},                       // a line
      {{40006}},                       // a triangle
      {{40004}},                       // a circle
      {{40001}},                       // a point
      {{40019}},                       // a regular polygon
      {{40012}},                       // a rectangle
      {{40003}},                       // an angle
      {{40601}},                       // a cuboid
      {{40631}},                       // a cone
      {{40501}},                       // a coordinate system
      {{40001, 40001}},                // two points
      {{40001, 40001, 40001}},         // three points
      {{40002, 40002}},                // two lines
      {{40002, 40004}},                // a line and a circle
      {{40004, 40004}},                // two circles
      {{40001, 40002}},                // a point and a line
      {{40001, 40004}},                // a point and a circle
      {{40002, 40030}},                // a line and an arc
      {{40006, 40004}},                // a triangle and a circle
      {{40001, 40001, 40001, 40001}},  // four points
      {{40020, 40002}},                // a polygon and a line
  };
  return kits;
}

// The set-up questions of new shapes (side counts, branch counts, a defined curve's sheet)
// answered OK with what they offer, as a user who confirms each dialog.
class CConfirmingDialogs : public CShapeDialogs {
 public:
  BOOL AskSideCount(CWnd*, int&) override { return TRUE; }
  BOOL AskBranchCount(CWnd*, int&) override { return TRUE; }
  BOOL AskCircuitCounts(CWnd*, int&, int&) override { return TRUE; }
  int AskCountByStringId(CWnd*, UINT, UINT, int, int, int nStart) override { return nStart; }
  int RunPropertySheet(CDrawObject*) override { return IDOK; }
  BOOL AskRoundJoinRadius(CWnd*, double&) override { return TRUE; }
};

class PageBuilder {
 public:
  PageBuilder() {
    HeadlessInit();
    m_doc = std::make_unique<CTolvex>(nullptr, 0, 0, 800, 1100);
    m_doc->InitNewDocument();
    m_doc->RecalcLayout();
  }

  CPelmora& Doc() { return *m_doc; }
  std::unique_ptr<CPelmora> Take() { return std::move(m_doc); }

  // The client point over a document point.
  CPoint Client(CPoint doc) {
    const CPoint c = m_doc->DocToCanvas(doc);
    return CPoint(c.x - m_doc->GetView().GetHScroll(), c.y - m_doc->GetView().GetVScroll());
  }
  void Drag(CPoint from, CPoint to) {
    m_doc->OnLButtonDown(MK_LBUTTON, Client(from));
    for (int i = 1; i <= 3; ++i)
      m_doc->OnMouseMove(MK_LBUTTON,
                         Client(CPoint(from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3)));
    m_doc->OnLButtonUp(0, Client(to));
  }
  void Unselect() {
    m_doc->ClearMultiSelection();
    m_doc->GetSelection().SetSelected(nullptr);
  }

  // The object placed since the front list had nBefore objects: the selected one unless it is
  // pOld, else the newest in front of the text (a text frame placed leaves the caret in its
  // text and nothing selected).
  CDrawObject* Newest(INT_PTR nBefore, const CDrawObject* pOld) {
    CDrawObject* pSelected = m_doc->GetSelection().GetSelected();
    if (pSelected != nullptr && pSelected != pOld) return pSelected;
    const CObArray& front = m_doc->m_arrFrontObjects;
    return front.GetSize() > nBefore ? static_cast<CDrawObject*>(front[front.GetSize() - 1]) : nullptr;
  }

  // The command's object dragged out over the box; the object placed, or null.
  CDrawObject* Place(UINT nCommand, const CRect& box) {
    Unselect();
    const INT_PTR nBefore = m_doc->m_arrFrontObjects.GetSize();
    OnConstructionCommand(m_doc.get(), nCommand);
    if (m_doc->GetSelection().GetPending() == nullptr) return nullptr;
    Drag(box.TopLeft(), box.BottomRight());
    if (m_doc->GetSelection().GetPending() != nullptr) {
      m_doc->OnKeyDown(VK_ESCAPE, 1, 0);
      return nullptr;
    }
    return Newest(nBefore, nullptr);
  }

  // The kit's objects made in the box (side by side for two or more); empty when one of them
  // was not made.
  std::vector<CDrawObject*> MakeKit(const Kit& kit, const CRect& box) {
    std::vector<CDrawObject*> made;
    const int n = (int)kit.commands.size();
    for (int i = 0; i < n; ++i) {
      // Points in a row across the box's middle; other members overlapping, each a little
      // to the right and lower than the one before.
      CRect part = box;
      if (kit.commands[i] == 40001) {
        const int x = box.left + box.Width() * (2 * i + 1) / (2 * n);
        const int y = box.top + box.Height() * (i % 2 == 0 ? 1 : 2) / 3;
        part = CRect(x, y, x, y);
      } else if (n > 1) {
        part =
            CRect(box.left + box.Width() * i / (2 * n), box.top + box.Height() * i / (2 * n),
                  box.right - box.Width() * (n - 1 - i) / (2 * n), box.bottom - box.Height() * (n - 1 - i) / (2 * n));
      }
      CDrawObject* p = Place(kit.commands[i], part);
      if (p == nullptr) return {};
      made.push_back(p);
    }
    Unselect();
    return made;
  }

  // The objects selected, two or more as a figure (as Shift+clicks select them); the selection.
  CDrawObject* Select(const std::vector<CDrawObject*>& objects) {
    Unselect();
    if (objects.empty()) return nullptr;
    m_doc->GetSelection().SetSelected(objects[0]);
    for (size_t i = 1; i < objects.size(); ++i) m_doc->AddToMultiSelection(objects[i], TRUE);
    CDrawObject* pFigure = m_doc->GetSelection().GetMultiSel();
    return pFigure != nullptr ? pFigure : objects[0];
  }

  // The construction of the command on the selection, placed by a drag over the box's middle
  // (and clicks beside it while it waits for more points).
  CDrawObject* Construct(UINT nCommand, const CRect& box) {
    CDrawObject* pKit = m_doc->GetSelection().GetSelected();
    const INT_PTR nBefore = m_doc->m_arrFrontObjects.GetSize();
    OnConstructionCommand(m_doc.get(), nCommand);
    const CPoint at(box.left + box.Width() / 3, box.top + box.Height() / 3);
    if (m_doc->GetSelection().GetPending() != nullptr)
      Drag(at, CPoint(box.left + box.Width() * 2 / 3, box.top + box.Height() * 2 / 3));
    for (int nClick = 1; nClick < 3 && m_doc->GetSelection().GetPending() != nullptr; ++nClick)
      Drag(CPoint(at.x + box.Width() / 6 * nClick, at.y), CPoint(at.x + box.Width() / 6 * nClick, at.y));
    if (m_doc->GetSelection().GetPending() != nullptr) m_doc->OnKeyDown(VK_ESCAPE, 1, 0);
    CDrawObject* pNew = Newest(nBefore, pKit);
    Unselect();
    return pNew;
  }

 private:
  std::unique_ptr<CPelmora> m_doc;
};

// Which kit each construction is built on, found on a scratch page holding one of each kit.
class KitFinder {
 public:
  // The index of the first kit whose selection the command's rule accepts; -1 for an object
  // of its own.
  int KitOf(UINT nCommand) {
    const tagInsertCommandEntry* pEntry = FindConstructionEntry(nCommand);
    int nCode = 0, nMode = 0;
    if (pEntry == nullptr || !LookupConstructionCommand((LONG)pEntry->nTypeId, &nCode, &nMode)) {
      if (nCommand == SOLID_NET_COMMAND) return 8;  // the net of a cone
      return -1;
    }
    if (m_scratch == nullptr) {
      m_scratch = std::make_unique<PageBuilder>();
      for (size_t k = 0; k < Kits().size(); ++k) {
        const int x = int(k % 6) * 3000, y = int(k / 6) * 3000;
        m_kits.push_back(m_scratch->MakeKit(Kits()[k], CRect(x, y, x + 2400, y + 2400)));
      }
    }
    int nKit = -1;
    for (size_t k = 0; nKit < 0 && k < m_kits.size(); ++k) {
      signed char nFlag = 2;
      CDrawObject* pSelection = m_scratch->Select(m_kits[k]);
      if (pSelection != nullptr && CheckConstructionSelection((LONG)pEntry->nTypeId, pSelection, &nFlag) != 0)
        nKit = (int)k;
      m_scratch->Unselect();
    }
    return nKit;
  }

 private:
  std::unique_ptr<PageBuilder> m_scratch;
  std::vector<std::vector<CDrawObject*>> m_kits;
};

struct Page {
  std::unique_ptr<CPelmora> doc;
  std::vector<UINT> missing;  // the commands that placed nothing
  std::vector<UINT> unbuilt;  // the commands whose class is not part of the program
};

// The family's page: every command's object in a cell of a grid over the page.
inline Page MakePage(const Family& family) {
  static CConfirmingDialogs confirming;
  CShapeDialogs* pBefore = SetShapeDialogs(&confirming);
  PageBuilder b;
  KitFinder kits;
  Page page;
  const int n = (int)family.commands.size();
  const int nColumns = n > 60 ? 8 : n > 30 ? 6 : 5;
  const int nRows = (n + nColumns - 1) / nColumns;
  // The cells fill the page's body (the document's origin is the body's top-left corner).
  int nPageWidth = 0, nPageHeight = 0;
  CRect rcMargins;
  b.Doc().GetPageGeometry(nPageWidth, nPageHeight, rcMargins);
  const int nBodyWidth = nPageWidth - rcMargins.left - rcMargins.right;
  const int nBodyHeight = nPageHeight - rcMargins.top - rcMargins.bottom;
  const int cx = nBodyWidth / nColumns, cy = std::min(nBodyWidth / 5, nBodyHeight / nRows);
  for (int i = 0; i < n; ++i) {
    const UINT nCommand = family.commands[i];
    const tagInsertCommandEntry* pEntry = FindConstructionEntry(nCommand);
    if (pEntry != nullptr && pEntry->nTypeId != 0 && LookupObjectClass((LONG)pEntry->nTypeId) == nullptr) {
      page.unbuilt.push_back(nCommand);
      continue;
    }
    const int x = (i % nColumns) * cx, y = (i / nColumns) * cy;
    const CRect box(x + cx / 8, y + cy / 8, x + cx * 7 / 8, y + cy * 7 / 8);
    const int nKit = kits.KitOf(nCommand);
    CDrawObject* p = nullptr;
    if (nKit < 0) {
      p = b.Place(nCommand, box);
    } else if (b.Select(b.MakeKit(Kits()[nKit], box)) != nullptr) {
      p = b.Construct(nCommand, box);
    }
    if (p == nullptr) page.missing.push_back(nCommand);
    b.Unselect();
  }
  b.Doc().RecalcLayout();
  SetShapeDialogs(pBefore);
  page.doc = b.Take();
  return page;
}

}  // namespace palettepage
