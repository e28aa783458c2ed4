// The progress line on standard error: searches done of total, rate, time left.
#include "progressline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

// Rounds up before the unit is chosen, so a time near a boundary takes the larger unit: 59.2 s
// becomes 60 and reads "1 min 00 s". The hour form drops the seconds: 3725 s reads "1 h 02 min".
std::string duration(double seconds) {
    const auto whole = static_cast<long long>(std::ceil(seconds));
    char text[32];
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%lld s", whole);
    } else if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld h %02lld min", whole / 3600, whole / 60 % 60);
    }
    return text;
}

} // namespace

std::string progressText(std::size_t done, std::size_t total, double elapsedSeconds) {
    char text[128];
    const bool known = total != 0;
    char count[64];
    if (known) {
        std::snprintf(count, sizeof count, "%zu/%zu searches", done, total);
    } else {
        std::snprintf(count, sizeof count, "%zu searches", done);
    }
    // With nothing done the rate would be 0 and the time left not finite, which duration could not
    // convert to an integer; without elapsed time the rate itself would divide by zero.
    if (done == 0 || elapsedSeconds <= 0) {
        std::snprintf(text, sizeof text, "%s, %s", count, known ? "? left" : "reading");
        return text;
    }
    const double rate = static_cast<double>(done) / elapsedSeconds;
    if (!known) {
        std::snprintf(text, sizeof text, "%s, %.1f/s, reading", count, rate);
        return text;
    }
    // The min keeps the unsigned difference from wrapping when done exceeds total; the time left
    // is then 0. For 12 of 300 after 4 s, the rate is 3.0/s and 288 / 3 = 96 s, shown as "1 min 36
    // s left".
    const double left = static_cast<double>(total - std::min(done, total)) / rate;
    std::snprintf(text, sizeof text, "%s, %.1f/s, %s left", count, rate, duration(left).c_str());
    return text;
}

ProgressLine::ProgressLine(std::ostream& out, bool enabled)
    : out(out), enabled(enabled), start(std::chrono::steady_clock::now()) {}

ProgressLine::~ProgressLine() {
    finish();
}

void ProgressLine::update(std::size_t done, std::size_t total) {
    if (!enabled) {
        return;
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (elapsed < 1.0) {
        return;
    }
    const std::string text = progressText(done, total, elapsed);
    // Blanks cover the rest of a longer previous line.
    const std::string padding(width > text.size() ? width - text.size() : 0, ' ');
    out << '\r' << text << padding << std::flush;
    // Only the new text counts, since the padding has already blanked what stood beyond it.
    width = text.size();
    shown = true;
}

void ProgressLine::finish() {
    // Clearing shown makes a second call do nothing, so the destructor may follow an explicit
    // finish.
    if (shown) {
        out << '\r' << std::string(width, ' ') << '\r' << std::flush;
        shown = false;
    }
}
