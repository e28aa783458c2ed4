// Text forms of the figures in the console reports.
#include "numberformat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string formatFigure(double value) {
    char text[64];
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.9g", value);
    }
    return text;
}

std::string formatSeconds(double seconds) {
    std::string text;
    appendSeconds(text, seconds);
    return text;
}

void appendSeconds(std::string& out, double seconds) {
    // std::to_chars rounds the exact binary value as printf does, without
    // printf's format parsing and locale; the largest double takes 309
    // digits before the point.
    char text[400];
    const std::to_chars_result done =
        std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 9);
    if (done.ec == std::errc()) {
        out.append(text, static_cast<std::size_t>(done.ptr - text));
    } else {
        const int length = std::snprintf(text, sizeof text, "%.9f", seconds);
        out.append(text, static_cast<std::size_t>(length));
    }
}

void appendWhole(std::string& out, std::uint64_t value) {
    char text[24];
    const std::to_chars_result done = std::to_chars(text, text + sizeof text, value);
    out.append(text, static_cast<std::size_t>(done.ptr - text));
}
