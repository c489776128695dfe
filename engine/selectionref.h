// The engine's selected object together with a serial that advances, process-wide, whenever
// the selection changes. Whoever keeps something built for a selection (the drawing toolbar's
// construction buttons) compares serials, not addresses: an object created where a deleted one
// lived, or the selection of a new engine, never passes for the selection it remembered.
#pragma once

class CDrawObject;

class CSelectionRef {
 public:
  CSelectionRef() : m_nSerial(NextSerial()) {}
  CSelectionRef(const CSelectionRef&) = delete;
  CSelectionRef& operator=(const CSelectionRef&) = delete;

  CSelectionRef& operator=(CDrawObject* pObject) {
    if (pObject != m_pObject) {
      m_pObject = pObject;
      m_nSerial = NextSerial();
    }
    return *this;
  }
  operator CDrawObject*() const { return m_pObject; }
  CDrawObject* operator->() const { return m_pObject; }
  CDrawObject* Get() const { return m_pObject; }
  unsigned long Serial() const { return m_nSerial; }

 private:
  static unsigned long NextSerial() {
    static unsigned long s_nLast = 0;
    return ++s_nLast;
  }

  CDrawObject* m_pObject = nullptr;
  unsigned long m_nSerial;
};
