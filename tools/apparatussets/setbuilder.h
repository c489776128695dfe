// Builds an apparatus set in a document: its pieces are made from their type ids, sized and
// placed in front of the text (hundredths of a millimetre, y pointing down), turned where the
// set needs it, and finally grouped into one figure, the form in which an object-group file
// holds them.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/types.h"

class CPelmora;
class CGeometryObject;
class CGeometryCombo;

class CSetBuilder {
 public:
  explicit CSetBuilder(CPelmora& doc) : m_doc(doc) {}

  // A piece of the type with its frame w x h at (x, y); its points are scaled from the
  // class's own frame, so it draws as the class draws at that size.
  CGeometryObject* Add(int nType, int x, int y, int w, int h);
  // A delivery pipe (straight, bent once or bent twice: 2, 3 or 4 points) along the points.
  CGeometryObject* Pipe(std::initializer_list<POINT> legs);
  // Turns the piece about the centre of its frame, counter-clockwise on the page.
  void Turn(CGeometryObject* p, double dDegrees);
  // Moves a vessel's liquid level to the fraction of its frame's height from the top
  // (1 leaves it empty).
  void Level(CGeometryObject* p, double dFraction);
  // The figure of every piece, in the order they were added.
  CGeometryCombo* Group();

 private:
  void Place(CGeometryObject* p, int x, int y);
  CPelmora& m_doc;
  std::vector<CGeometryObject*> m_pieces;
};
