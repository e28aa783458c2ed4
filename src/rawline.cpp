// The raw lines of the puzzle reader: their ends, comments, lines too long to
// keep, bytes that are not text, and input in UTF-16 or UTF-32.
#include "puzzletext.h"

#include <cstddef>
#include <streambuf>
#include <string>
#include <utility>

#include "puzzletextparts.h"

namespace {

using namespace puzzletext;

using Traits = std::char_traits<char>;

std::string saveAsUtf8(const char* encoding) {
    return std::string("not text: ") + encoding + "; save it as UTF-8 to read it";
}

// After a byte order mark FF FE (`little`) or FE FF at the start of the
// input, which encoding it marks: FF FE 00 00 is UTF-32. The bytes after it
// are read, as nothing more is.
const char* wideByMark(bool little, std::streambuf& buffer) {
    if (little && buffer.sgetc() == 0) {
        buffer.sbumpc();
        if (buffer.sgetc() == 0) {
            return "UTF-32";
        }
    }
    return "UTF-16";
}

// After a NUL byte, whether the text is UTF-16 or UTF-32: the bytes that
// follow it show NUL bytes between characters, every second or three of
// every four. `atStart`: the NUL is the first byte of the input, where the
// UTF-32 mark 00 00 FE FF may stand. Reads up to 63 bytes more, as nothing
// after a NUL byte is read anyway.
const char* wideAtNul(std::streambuf& buffer, bool atStart) {
    std::string window(1, '\0');
    while (window.size() < 64) {
        const int c = buffer.sbumpc();
        if (c == Traits::eof()) {
            break;
        }
        window.push_back(static_cast<char>(c));
    }
    if (atStart && window.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0) {
        return "UTF-32";
    }
    // Most bytes must fit the pattern: a few characters beyond Latin-1 may not.
    auto fits = [&window](std::size_t period, std::size_t minimum) {
        if (window.size() < minimum) {
            return false;
        }
        std::size_t matches = 0;
        for (std::size_t k = 0; k < window.size(); ++k) {
            const bool nul = window[k] == '\0';
            matches += nul == (k % period != period - 1) ? 1 : 0;
        }
        return matches * 8 >= window.size() * 7;
    };
    if (fits(4, 4)) {
        return "UTF-32";
    }
    return fits(2, 3) ? "UTF-16" : nullptr;
}

// The bytes a buffer holds ready to be read, and a way to pass over them:
// a run of plain text is then taken at once, not byte by byte. A buffer
// without a get area (unbuffered input) shows none.
struct GetArea : std::streambuf {
    static const char* next(std::streambuf& buffer) { return (buffer.*&GetArea::gptr)(); }
    static const char* end(std::streambuf& buffer) { return (buffer.*&GetArea::egptr)(); }
    static void skip(std::streambuf& buffer, int count) { (buffer.*&GetArea::gbump)(count); }
};

// A byte that a line keeps as it is: printable ASCII but the comment sign.
bool isPlainText(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && byte != '#';
}

// A byte that no text holds: a control byte other than a blank, or DEL.
bool isControlByte(unsigned char byte) {
    return (byte < 0x20 && !isBlank(static_cast<char>(byte))) || byte == 0x7F;
}

} // namespace

// One line as it is read, in steps: the bytes kept into `text` (at most
// kMaxLine of them before the comment), the characters read past those, and
// what makes the line no text. Plain ASCII is taken in runs (takePlainRun) or
// by the first branch of takeByte; other bytes, comments and '#' by takeOther.
class PuzzleReader::RawLine {
public:
    // What comes after a step: more of the line, its end, or the end of the
    // reading (`fault` says why).
    enum class Step { More, LineEnd, Stop };

    RawLine(std::streambuf& buffer, std::string& text, RawFault& fault, bool& ascii,
            unsigned int lineNumber)
        : buffer(buffer), text(text), fault(fault), ascii(ascii), lineNumber(lineNumber) {}

    // At the start of the input, a byte order mark FF FE or FE FF marks wide
    // text, which stops the reading; a lone FF or FE is the line's first byte.
    Step takeWideMark() {
        const int first = buffer.sgetc();
        if (first == 0xFF || first == 0xFE) {
            buffer.sbumpc();
            if (buffer.sgetc() == (first == 0xFF ? 0xFE : 0xFF)) {
                buffer.sbumpc();
                return stop(saveAsUtf8(wideByMark(first == 0xFF, buffer)), 0);
            }
            text.push_back(static_cast<char>(first));
            kept = 1;
            ascii = false;
        }
        return Step::More;
    }

    // A run of plain text at once, as far as the line may keep it.
    void takePlainRun() {
        if (comment || kept >= kMaxLine) {
            return;
        }
        const char* next = GetArea::next(buffer);
        const char* end = GetArea::end(buffer);
        if (next != nullptr && end - next > static_cast<std::ptrdiff_t>(kMaxLine - kept)) {
            end = next + (kMaxLine - kept);
        }
        const char* stop = next;
        while (stop != end && isPlainText(*stop)) {
            ++stop;
        }
        if (stop != next) {
            text.append(next, stop);
            kept += static_cast<std::size_t>(stop - next);
            GetArea::skip(buffer, static_cast<int>(stop - next));
        }
    }

    // The next byte: the line's end (LF, CRLF or CR), or a byte of the line.
    Step takeByte() {
        const int c = buffer.sbumpc();
        if (c == Traits::eof() || c == '\n') {
            return Step::LineEnd;
        }
        if (c == '\r') {
            if (buffer.sgetc() == '\n') {
                buffer.sbumpc();
            }
            return Step::LineEnd;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (!comment && isPlainText(static_cast<char>(byte))) {
            keep(byte);
            return Step::More;
        }
        return takeOther(byte);
    }

    // After the line's end: a line too long is a fault, and the UTF-8 byte
    // order mark of the first line is dropped.
    // The two are rare: out of line, so that the check of every line stays
    // in readRaw.
    void finish() {
        if (kept > kMaxLine && fault.reason.empty()) {
            markTooLong();
        }
        if (lineNumber == 1) {
            dropMark();
        }
    }

private:
    void markTooLong() { fault.reason = "line longer than " + std::to_string(kMaxLine) + " bytes"; }

    void dropMark() {
        if (startsWithMark()) {
            text.erase(0, 3);
        }
    }

    // A byte that is not plain text, or any byte of the comment.
    Step takeOther(unsigned char byte) {
        ascii = ascii && byte < 0x80;
        if (comment) {
            unkept += isContinuationByte(byte) ? 0 : 1;
        } else if (byte == '#') {
            startComment();
            return Step::More;
        } else {
            keep(byte);
        }
        return checkText(byte);
    }

    // A byte before the comment: kept, or past kMaxLine only counted.
    void keep(unsigned char byte) {
        if (++kept <= kMaxLine) {
            text.push_back(static_cast<char>(byte));
        } else {
            unkept += isContinuationByte(byte) ? 0 : 1;
        }
    }

    // The '#' is kept so that the line is known as a comment, but not counted.
    void startComment() {
        comment = true;
        if (kept <= kMaxLine) {
            text.push_back('#');
        } else {
            ++unkept;
        }
    }

    // A NUL byte stops the reading, as wide text or as binary; the line's
    // first control byte is its fault.
    Step checkText(unsigned char byte) {
        if (byte == 0) {
            const bool atStart = lineNumber == 1 && text.size() == 1 && unkept == 0;
            if (const char* wide = wideAtNul(buffer, atStart)) {
                return stop(saveAsUtf8(wide), 0);
            }
            return stop("not text: NUL byte; the rest of the input is not read", columnOfLast());
        }
        if (fault.reason.empty() && isControlByte(byte)) {
            fault.reason = "not text: control byte " + hexByte(byte);
            fault.column = columnOfLast();
        }
        return Step::More;
    }

    Step stop(std::string reason, unsigned int column) {
        fault.reason = std::move(reason);
        fault.column = column;
        fault.stop = true;
        return Step::Stop;
    }

    // The column of the byte read last, a character that is kept or unkept.
    // The byte order mark is no character of the line.
    unsigned int columnOfLast() const {
        return ColumnCounter(text).at(text.size()) - 1 + unkept - (startsWithMark() ? 1 : 0);
    }

    // The first line starts with the UTF-8 byte order mark.
    bool startsWithMark() const {
        return lineNumber == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    }

    std::streambuf& buffer;
    std::string& text;
    RawFault& fault;
    bool& ascii;
    const unsigned int lineNumber;
    std::size_t kept = 0;    // bytes before the comment
    unsigned int unkept = 0; // characters read after `text`: past kMaxLine or in the comment
    bool comment = false;
};

// Reads one line into `text` with its end (LF, CRLF or CR) removed. Bytes
// after a '#' are a comment and are not kept, so that a comment of any
// length costs nothing; of the rest at most kMaxLine bytes are kept, and a
// longer line is read to its end and dropped. `fault` says why the line is
// not text; `ascii` whether every byte read is below 0x80.
bool PuzzleReader::readRaw(std::string& text, RawFault& fault, bool& ascii) {
    text.clear();
    fault = RawFault{};
    ascii = true;
    std::streambuf* buffer = in.rdbuf();
    if (ended || buffer == nullptr || buffer->sgetc() == Traits::eof()) {
        ended = true;
        return false;
    }
    ++lineNumber;
    RawLine line(*buffer, text, fault, ascii, lineNumber);
    RawLine::Step step = lineNumber == 1 ? line.takeWideMark() : RawLine::Step::More;
    while (step == RawLine::Step::More) {
        line.takePlainRun();
        step = line.takeByte();
    }
    if (step == RawLine::Step::Stop) {
        ended = true;
        return true;
    }
    line.finish();
    return true;
}
