#pragma once

class QLineEdit;

// The most characters a box for one cell takes, as the main window's boxes do: more than
// any word or phrase, and 10000 pairs of them still fit into a file.
inline constexpr int GroessteZelle = 100'000;

// Makes `feld` take one line, as a cell is one line of the file: each line break in
// pasted text becomes one blank, and the cursor stays after what was pasted. It takes
// GroessteZelle characters.
void EinzeiligMachen(QLineEdit *feld);
