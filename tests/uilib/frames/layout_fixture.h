// What the saved-layout and full-screen tests share: a docking frame with a sample of toolbars
// in rows on every side, one floating and one hidden; a dump of every toolbar's place and
// visibility; saving and loading the layout as the workspace does around a restart; the stored
// archive of the dock manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dock_fixture.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitWorkspace;

namespace bartest {

inline constexpr const char* kLayoutProfile = "Software\\TaverixTest\\Layout\\";
inline constexpr UINT kLayoutFrameID = 7;
inline constexpr UINT kLayoutUserFirst = 0xEA00;
inline constexpr UINT kLayoutUserLast = 0xEA07;

// A toolbar of a fixed size that loads no buttons.
class FixedToolBar : public CKitToolBar {
 public:
  CSize size{120, 24};
  CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? size : CSize(size.cy, size.cx); }
  CSize CalcSize(BOOL bVert) override { return bVert ? CSize(size.cy, size.cx) : size; }
  void CalcSizeForLength(CSize& sizeOut, int, BOOL) override { sizeOut = size; }
  void PostNcDestroy() override {}
};

// A docking pane of a fixed size.
class TestPane : public CKitDockingControlBar {
 public:
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(90, 70); }
  void PostNcDestroy() override {}
};

// Where a toolbar of the sample goes.
struct BarPlace {
  UINT nID;
  int cx;
  DWORD dwSide;  // 0: floating
  int nRow;
  int nAlong;
  BOOL bVisible;
};
extern const std::vector<BarPlace> kLayoutSample;

class LayoutTest : public DockTest {
 public:
  void SetUp() override;
  void TearDown() override;

  FixedToolBar& NewToolBar(UINT nID, int cx);
  CKitDockBar* Side(DWORD dwSide) { return frame->dockManager.FindDockBar(dwSide, TRUE); }
  // Docks a toolbar into a row of a dock bar at a place along it (a new last row when there is
  // none).
  void Place(FixedToolBar& bar, DWORD dwSide, int nRow, int nAlong);
  // The sample: bars in two rows at the top, on the left (vertical), the bottom and the right,
  // one floating and one hidden.
  void BuildSample();
  // Every toolbar's place: dock bar, row and rectangle, or its floating frame's rectangle; and
  // whether it is shown.
  std::string Dump();
  // What the workspace does at close: each toolbar saves its own state, then the manager.
  void SaveAll();
  // A new frame of the same size with the same toolbars docked at the top in creation order,
  // as a program starts; then what the workspace does at start, or, with a workspace, its
  // loading for the frame (user toolbars in their id range). Answers the loading's result.
  BOOL Restart(CKitWorkspace* pWorkspace = nullptr);
  std::vector<BYTE> StoredArchive();
  void StoreArchive(const std::vector<BYTE>& bytes);

  std::vector<std::unique_ptr<FixedToolBar>> toolbars;
  std::vector<std::unique_ptr<TestPane>> panes;
};

}  // namespace bartest
