// The progress line on standard error: searches done of total, rate, time left.
#ifndef QUADREL_COMPARE_PROGRESSLINE_H
#define QUADREL_COMPARE_PROGRESSLINE_H

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

// "12/300 searches, 45.2/s, 7 s left" (a search is one strategy on one
// puzzle); without a rate yet, the time left is "?"; while the input is
// still being read (a total of 0), "12 searches, 45.2/s, reading".
std::string progressText(std::size_t done, std::size_t total, double elapsedSeconds);

// Rewrites one line in place on a terminal. Shows nothing during the first
// second, so that short runs stay silent, and clears the line when done.
class ProgressLine {
public:
    // `enabled` false makes every call do nothing.
    ProgressLine(std::ostream& out, bool enabled);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(std::size_t done, std::size_t total);
    // Clears the line, if one was shown.
    void finish();

private:
    std::ostream& out;
    bool enabled;
    bool shown = false;
    std::size_t width = 0;
    std::chrono::steady_clock::time_point start;
};

#endif
