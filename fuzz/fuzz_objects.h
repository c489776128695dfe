#pragma once
// What the harnesses over drawing objects' bodies share: a check that stops the run naming the
// harness's line, an object's saved bytes, loading bytes into an object (the only error allowed
// is the reader's damaged-file or newer-file error), and a small canvas to draw on.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/drawobject.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

#define Check(b) fuzzobjects::CheckAt((b), __FILE__, __LINE__)

namespace fuzzobjects {

inline void CheckAt(bool b, const char* pszFile, int nLine) {
  if (b) return;
  std::fprintf(stderr, "%s:%d: check failed\n", pszFile, nLine);
  abort();
}

inline std::vector<BYTE> SaveBytes(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::vector<BYTE> v((size_t)f.GetLength());
  f.SeekToBegin();
  if (!v.empty()) f.Read(v.data(), (UINT)v.size());
  return v;
}

// The object p with the bytes loaded into it; null when the reader raised the file error.
template <class T>
std::unique_ptr<T> LoadInto(std::unique_ptr<T> p, const BYTE* data, size_t size) {
  Check(p != nullptr);
  CMemFile f(const_cast<BYTE*>(data), (UINT)size);
  try {
    p->Load(&f);
  } catch (CFileException* e) {
    Check(e->m_cause == FILE_ERROR_DAMAGED || e->m_cause == FILE_ERROR_NEWER_VERSION);
    e->Delete();
    return nullptr;
  }
  return p;
}

// A cx by cy 32-bit picture selected into a memory DC, for drawing through GDI+.
class CCanvas {
 public:
  CCanvas(int cx, int cy) {
    m_dc.CreateCompatibleDC(nullptr);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_bitmap.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_pOld = m_dc.SelectObject(&m_bitmap);
  }
  ~CCanvas() { m_dc.SelectObject(m_pOld); }
  CCanvas(const CCanvas&) = delete;
  CCanvas& operator=(const CCanvas&) = delete;
  CDC& DC() { return m_dc; }

 private:
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_pOld = nullptr;
};

}  // namespace fuzzobjects
