// Text forms of the figures in the console reports.
#ifndef QUADREL_COMPARE_NUMBERFORMAT_H
#define QUADREL_COMPARE_NUMBERFORMAT_H

#include <string>

// Whole numbers without a fraction ("400"), others with up to 9 significant
// digits ("0.000123456", "1.5e-07"): exact enough to read back, short to scan.
std::string formatFigure(double value);

// Seconds fixed-point to the nanosecond, never in exponent form ("0.000033189").
std::string formatSeconds(double seconds);

#endif
