// What the dock bar, row and dock manager tests share: a docking frame with its four dock bars,
// test bars made on demand, docking into a given row at a given place, the dock bars'
// invariant check and the round trip of the bars' docked positions through the registry store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"

namespace bartest {

class DockTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A visible test bar, child of the frame, that may dock on every side.
  TestBar& NewBar(int cx, int cy, UINT nID = 0);
  // Docks a bar into the dock bar's row nRow (a new last row when there is none) with its
  // leading edge at nAlong in the dock bar's client coordinates.
  void DockAt(TestBar& bar, CKitDockBar* pDockBar, int nRow, int nAlong);
  CKitDockBarRow* Row(CKitDockBar* pDockBar, int nIndex);
  int RowCount(CKitDockBar* pDockBar) { return pDockBar->GetRows().GetCount(); }
  // Length of the dock bar's client area along its side.
  int DockLength(CKitDockBar* pDockBar);
  int Thickness(CKitDockBar* pDockBar);
  // The rows lie one after another from the edge, each as thick as its thickest bar; the bars
  // lie inside their rows in list order without overlapping; the dock bar is as thick as its
  // visible rows and lists exactly the rows' bars.
  void CheckInvariants();
  // Every docked bar's place (dock bar, row index, rectangle) as text, for comparing layouts.
  std::string Layout();
  // Saves every bar's state, builds a new frame with new bars of the same ids and sizes that
  // load it and dock again the way a restored layout does, and expects the same layout.
  void ExpectRoundTrip();

  TempStore store;
  std::vector<std::unique_ptr<TestBar>> bars;
  DockingFrame* frame = nullptr;
  CKitDockBar* top = nullptr;
  CKitDockBar* bottom = nullptr;
  CKitDockBar* left = nullptr;
  CKitDockBar* right = nullptr;
  UINT nextID = 0xE900;
};

}  // namespace bartest
