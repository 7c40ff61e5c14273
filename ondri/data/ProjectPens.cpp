/*
 * Fills the nine project pens, pairing size and colour by index.
 */
#include "ondri/data/LayerData.h"

PenRecord ProjectPens[9];

void LayerData::CreatePens() {
  for (int i = 0; i < 9; ++i) ProjectPens[i] = PenRecord{PenSizes[i], PenColors[i]};
}
