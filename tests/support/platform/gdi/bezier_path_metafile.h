// A small enhanced metafile for the path tests and the metafile benchmark: thirty Bezier curves in
// one closed path, stroked with a 3-pixel red pen and filled blue, in a frame of 100 x 80 pixels of
// the reference device. Each curve's two control points lie `reach` units to either side of the
// picture's middle (a million makes about a kilobyte of metafile whose curves reach far beyond it).
#pragma once

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"

namespace testsupport {

inline std::vector<BYTE> BezierPathMetafile(HDC ref, LONG reach) {
  const double mx = GetDeviceCaps(ref, HORZSIZE) * 100.0 / GetDeviceCaps(ref, HORZRES);
  const double my = GetDeviceCaps(ref, VERTSIZE) * 100.0 / GetDeviceCaps(ref, VERTRES);
  const RECT frame{0, 0, LONG(100 * mx + 0.5), LONG(80 * my + 0.5)};
  HDC mdc = CreateEnhMetaFileA(ref, nullptr, &frame, nullptr);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 220));
  HGDIOBJ op = SelectObject(mdc, pen), ob = SelectObject(mdc, brush);
  BeginPath(mdc);
  MoveToEx(mdc, 50, 40, nullptr);
  std::vector<POINT> pts;
  for (int i = 0; i < 30; ++i) {
    const LONG far = i % 2 ? reach : -reach;
    pts.push_back({50 + far, 40 - far});
    pts.push_back({50 - far, 40 + far});
    pts.push_back({10 + 3 * i, 70 - 2 * i});
  }
  PolyBezierTo(mdc, pts.data(), DWORD(pts.size()));
  CloseFigure(mdc);
  EndPath(mdc);
  StrokeAndFillPath(mdc);
  SelectObject(mdc, op);
  SelectObject(mdc, ob);
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  std::vector<BYTE> bytes(GetEnhMetaFileBits(h, 0, nullptr));
  GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data());
  DeleteEnhMetaFile(h);
  DeleteObject(pen);
  DeleteObject(brush);
  return bytes;
}

}  // namespace testsupport
