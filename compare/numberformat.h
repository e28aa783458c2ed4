// Text forms of the figures in the console reports.
#ifndef QUADREL_COMPARE_NUMBERFORMAT_H
#define QUADREL_COMPARE_NUMBERFORMAT_H

#include <cstdint>
#include <string>

// Whole numbers without a fraction ("400"), others with up to 9 significant
// digits ("0.000123456", "1.5e-07"): exact enough to read back, short to scan.
std::string formatFigure(double value);

// Seconds fixed-point to the nanosecond, never in exponent form ("0.000033189"):
// printf's "%.9f", the exact value rounded to nearest, ties to even.
std::string formatSeconds(double seconds);
// The same appended to `out`, with nothing allocated once `out` has room.
void appendSeconds(std::string& out, double seconds);

// A whole number in decimal, as std::to_string writes it, appended to `out`.
void appendWhole(std::string& out, std::uint64_t value);

#endif
