// Pictograms of the symbol palettes: a button that inserts a symbol shows the symbol itself,
// in the ink (the first button of each palette is its placeholder on the symbol toolbar,
// which has its own drawing).
#include "tools/pictograms/pictogram.h"

namespace pictograms {

// The entries carry text in place of a drawing function, so a new symbol needs one more row and no
// code. Ids are grouped in one run per palette; the Greek run has a gap between the small letters,
// which end at 37724, and the capitals, which start at 37731. The ids 37001, 37201, 37301, 37401,
// 37601 and 37701 also occur in SubjectToolbars with drawings of their own, so the two lists can't
// be merged into one keyed by id alone.
const std::vector<Entry>& SymbolPalettes() {
  // u8 literals are char8_t arrays; the table keeps them as UTF-8 bytes.
#define S(x) reinterpret_cast<const char*>(x)
  // In C++20 a u8 literal no longer converts to const char* by itself, hence the cast in each row;
  // reading the bytes through char is allowed. The cast changes the pointer's type and not the
  // data: S(u8"≤") points at the bytes E2 89 A4 and the closing zero. The literals live as long as
  // the program, so the pointers stay valid after the table is built. A text built at run time
  // would need an owner that lasts as long.
  static const std::vector<Entry> list = {
      // Relations (palette 149)
      {37001, nullptr, S(u8"<")}, {37002, nullptr, S(u8">")}, {37003, nullptr, S(u8"≤")}, {37004, nullptr, S(u8"≥")},
      {37005, nullptr, S(u8"=")}, {37006, nullptr, S(u8"≠")}, {37007, nullptr, S(u8"≈")}, {37008, nullptr, S(u8"≡")},
      {37009, nullptr, S(u8"∝")}, {37010, nullptr, S(u8"∽")}, {37011, nullptr, S(u8"≌")}, {37012, nullptr, S(u8"∼")},
      {37013, nullptr, S(u8"≪")}, {37014, nullptr, S(u8"≫")}, {37015, nullptr, S(u8"⊥")}, {37016, nullptr, S(u8"∥")},
      {37017, nullptr, S(u8"≅")}, {37018, nullptr, S(u8"≐")}, {37019, nullptr, S(u8"≮")}, {37020, nullptr, S(u8"≯")},
      // Operators (palette 147)
      {37201, nullptr, S(u8"+")}, {37202, nullptr, S(u8"−")}, {37203, nullptr, S(u8"×")}, {37204, nullptr, S(u8"÷")},
      {37205, nullptr, S(u8"±")}, {37206, nullptr, S(u8"∓")}, {37207, nullptr, S(u8"·")}, {37208, nullptr, S(u8"∘")},
      {37209, nullptr, S(u8"∗")}, {37210, nullptr, S(u8"⊕")}, {37211, nullptr, S(u8"⊗")}, {37212, nullptr, S(u8"√")},
      {37213, nullptr, S(u8"∑")}, {37214, nullptr, S(u8"∏")}, {37215, nullptr, S(u8"∫")}, {37216, nullptr, S(u8"∮")},
      {37217, nullptr, S(u8"∂")}, {37218, nullptr, S(u8"∇")},
      // Arrows (palette 141)
      {37301, nullptr, S(u8"→")}, {37302, nullptr, S(u8"←")}, {37303, nullptr, S(u8"↑")}, {37304, nullptr, S(u8"↓")},
      {37305, nullptr, S(u8"↔")}, {37306, nullptr, S(u8"↕")}, {37307, nullptr, S(u8"⇒")}, {37308, nullptr, S(u8"⇐")},
      {37309, nullptr, S(u8"⇔")}, {37310, nullptr, S(u8"↗")}, {37311, nullptr, S(u8"↘")}, {37312, nullptr, S(u8"↙")},
      {37313, nullptr, S(u8"↖")}, {37314, nullptr, S(u8"⇑")}, {37315, nullptr, S(u8"⇓")}, {37316, nullptr, S(u8"⟶")},
      {37317, nullptr, S(u8"⇌")}, {37318, nullptr, S(u8"↼")}, {37319, nullptr, S(u8"⇀")},
      // Sets and logic (palette 143)
      {37401, nullptr, S(u8"∈")}, {37402, nullptr, S(u8"∉")}, {37403, nullptr, S(u8"⊂")}, {37404, nullptr, S(u8"⊃")},
      {37405, nullptr, S(u8"⊆")}, {37406, nullptr, S(u8"⊇")}, {37407, nullptr, S(u8"⊄")}, {37408, nullptr, S(u8"∪")},
      {37409, nullptr, S(u8"∩")}, {37410, nullptr, S(u8"∅")}, {37411, nullptr, S(u8"∀")}, {37412, nullptr, S(u8"∃")},
      {37413, nullptr, S(u8"¬")}, {37414, nullptr, S(u8"∧")}, {37415, nullptr, S(u8"∨")}, {37416, nullptr, S(u8"∴")},
      {37417, nullptr, S(u8"∵")}, {37418, nullptr, S(u8"ℕ")}, {37419, nullptr, S(u8"ℤ")}, {37420, nullptr, S(u8"ℚ")},
      {37421, nullptr, S(u8"ℝ")},
      // Signs and shapes (palette 148)
      {37601, nullptr, S(u8"°")}, {37602, nullptr, S(u8"′")}, {37603, nullptr, S(u8"″")}, {37604, nullptr, S(u8"∠")},
      {37605, nullptr, S(u8"△")}, {37606, nullptr, S(u8"⊙")}, {37607, nullptr, S(u8"□")}, {37608, nullptr, S(u8"◇")},
      {37609, nullptr, S(u8"○")}, {37610, nullptr, S(u8"●")}, {37611, nullptr, S(u8"∞")}, {37612, nullptr, S(u8"℃")},
      {37613, nullptr, S(u8"‰")}, {37614, nullptr, S(u8"…")}, {37615, nullptr, S(u8"⋯")}, {37616, nullptr, S(u8"⋮")},
      {37617, nullptr, S(u8"★")}, {37618, nullptr, S(u8"☆")}, {37619, nullptr, S(u8"§")}, {37620, nullptr, S(u8"∟")},
      // Greek letters (palette 144)
      {37701, nullptr, S(u8"α")}, {37702, nullptr, S(u8"β")}, {37703, nullptr, S(u8"γ")}, {37704, nullptr, S(u8"δ")},
      {37705, nullptr, S(u8"ε")}, {37706, nullptr, S(u8"ζ")}, {37707, nullptr, S(u8"η")}, {37708, nullptr, S(u8"θ")},
      {37709, nullptr, S(u8"ι")}, {37710, nullptr, S(u8"κ")}, {37711, nullptr, S(u8"λ")}, {37712, nullptr, S(u8"μ")},
      {37713, nullptr, S(u8"ν")}, {37714, nullptr, S(u8"ξ")}, {37715, nullptr, S(u8"ο")}, {37716, nullptr, S(u8"π")},
      {37717, nullptr, S(u8"ρ")}, {37718, nullptr, S(u8"σ")}, {37719, nullptr, S(u8"τ")}, {37720, nullptr, S(u8"υ")},
      {37721, nullptr, S(u8"φ")}, {37722, nullptr, S(u8"χ")}, {37723, nullptr, S(u8"ψ")}, {37724, nullptr, S(u8"ω")},
      {37731, nullptr, S(u8"Γ")}, {37732, nullptr, S(u8"Δ")}, {37733, nullptr, S(u8"Θ")}, {37734, nullptr, S(u8"Λ")},
      {37735, nullptr, S(u8"Ξ")}, {37736, nullptr, S(u8"Π")}, {37737, nullptr, S(u8"Σ")}, {37738, nullptr, S(u8"Φ")},
      {37739, nullptr, S(u8"Ψ")}, {37740, nullptr, S(u8"Ω")},
  };
#undef S
  // The table is built once, on the first call, and later calls return the same vector. Callers
  // may hold on to the reference while the program runs. The macro is already undefined here, so
  // its one-letter name can't disturb code added below.
  return list;
}

}  // namespace pictograms
