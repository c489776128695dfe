// Cell names of tables ("A1", "AB12"), read wherever a cell is named: by the expression
// compiler of table formulas and by the charts whose values refer to table cells.
#pragma once

// A plain cell name: one or two letters and a row number from 1; 1 when read, else 0.
int ParseCellName(const char* pszText, int* pRow, int* pColumn);
