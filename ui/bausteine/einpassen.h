#pragma once

class QLabel;

// A fixed caption whose ink is wider than its label (the substitute font runs wider
// than the one the sizes were made for) gets the pixels it lacks, to the right, at
// every usual scale factor. Labels whose text fits keep their size.
void BeschriftungEinpassen(QLabel *bezeichnung);
