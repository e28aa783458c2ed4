// The digit grid of every side in one include: the general grid and side 9's own, in bands.
#ifndef QUADREL_SRC_DIGITGRID_H
#define QUADREL_SRC_DIGITGRID_H

// Side 9's specialisation must be seen wherever DigitGrid<9> is used, so the two come together.
#include "digitgrid9.h"
#include "digitgridbase.h"

#endif
