// What the area persistence tests share: the bytes of a memory file or saved body, the
// property chunks (chunk 2000) of a saved body, replacing one of them, and loading bytes into
// an area while catching the file error it raises.
#pragma once

#include <utility>
#include <vector>

#include "model/drawobject.h"
#include "model/paraarea.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

namespace areatest {

inline std::vector<BYTE> Bytes(CMemFile& f) {
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

inline std::vector<BYTE> SaveBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  return Bytes(f);
}

inline DWORD Len(const std::vector<BYTE>& b, size_t p) {
  return b[p] | b[p + 1] << 8 | b[p + 2] << 16 | (DWORD)b[p + 3] << 24;
}

// The property chunks (chunk 2000 of a saved body) in order: tag and payload.
inline std::vector<std::pair<WORD, std::vector<BYTE>>> Properties(const std::vector<BYTE>& body) {
  std::vector<std::pair<WORD, std::vector<BYTE>>> out;
  size_t p = 20;
  if (body.size() < p + 6 || (body[p] | body[p + 1] << 8) != OBJECT_CHUNK_PROPERTIES) return out;
  const size_t end = p + 6 + Len(body, p + 2);
  p += 6;
  while (p + 2 <= end) {
    const WORD tag = (WORD)(body[p] | body[p + 1] << 8);
    if (tag == 0) break;
    const DWORD n = Len(body, p + 2);
    out.push_back({tag, std::vector<BYTE>(body.begin() + p + 6, body.begin() + p + 6 + n)});
    p += 6 + n;
  }
  return out;
}

// Replaces the payload of one property chunk of a saved body (lengths fixed up).
inline std::vector<BYTE> ReplaceProperty(const std::vector<BYTE>& body, WORD nTag, const std::vector<BYTE>& payload) {
  std::vector<BYTE> out(body.begin(), body.begin() + 26);
  size_t p = 26;
  const size_t end = 26 + Len(body, 22);
  bool bDone = false;
  auto put32 = [](std::vector<BYTE>& v, DWORD n) {
    for (int i = 0; i < 4; ++i) v.push_back((BYTE)(n >> (8 * i)));
  };
  while (p + 2 <= end) {
    const WORD tag = (WORD)(body[p] | body[p + 1] << 8);
    if (tag == 0) break;
    const DWORD n = Len(body, p + 2);
    out.push_back(body[p]);
    out.push_back(body[p + 1]);
    if (tag == nTag && !bDone) {
      put32(out, (DWORD)payload.size());
      out.insert(out.end(), payload.begin(), payload.end());
      bDone = true;
    } else {
      out.insert(out.end(), body.begin() + p + 2, body.begin() + p + 6 + n);
    }
    p += 6 + n;
  }
  out.insert(out.end(), body.begin() + p, body.end());
  // The payload of chunk 2000 ends with the end tag of its list.
  const DWORD nProps = (DWORD)(out.size() - 26 - (body.size() - (p + 2)));
  for (int i = 0; i < 4; ++i) out[22 + i] = (BYTE)(nProps >> (8 * i));
  return out;
}

template <class TArea>
int LoadInto(TArea& area, const std::vector<BYTE>& bytes) {
  CMemFile f;
  f.Write(bytes.data(), (UINT)bytes.size());
  f.SeekToBegin();
  try {
    area.Load(&f);
  } catch (CFileException* e) {
    const int nCause = e->m_cause;
    e->Delete();
    return nCause;
  }
  return 0;
}


// The paragraph runs of an area as (format word, end) pairs, set and read.
inline void SetRuns(CParaPaibanArea& area, const std::vector<std::pair<WORD, LONG>>& runs) {
  area.m_arrRunFormat.RemoveAll();
  area.m_arrRunEnd.RemoveAll();
  for (const auto& r : runs) {
    area.m_arrRunFormat.Add(r.first);
    area.m_arrRunEnd.Add(r.second);
  }
}

inline std::vector<std::pair<WORD, LONG>> Runs(const CParaPaibanArea& area) {
  std::vector<std::pair<WORD, LONG>> v;
  for (int i = 0; i < area.m_arrRunEnd.GetSize(); ++i) v.emplace_back(area.m_arrRunFormat[i], area.m_arrRunEnd[i]);
  return v;
}

}  // namespace areatest
