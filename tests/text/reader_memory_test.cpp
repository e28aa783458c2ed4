// The reader's memory on text it does not keep: while it reads a comment or
// an overlong line of 32 MiB, no block it asks for is much above the longest
// line it keeps. Its own program, since it replaces the global operator new.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <istream>
#include <new>
#include <streambuf>
#include <string>
#include <vector>

#include "puzzletext.h"

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

void* allocate(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

// A text made as it is read: `head`, `count` times `filler`, then `tail`,
// through one small buffer, so that the text itself takes no memory.
class MadeText : public std::streambuf {
public:
    MadeText(std::string head, char filler, std::size_t count, std::string tail)
        : head(std::move(head)), filler(filler), count(count), tail(std::move(tail)) {}

protected:
    int_type underflow() override {
        std::size_t n = 0;
        while (n < sizeof chunk && part < 3) {
            const std::size_t size = part == 0 ? head.size() : part == 1 ? count : tail.size();
            if (done == size) {
                ++part;
                done = 0;
                continue;
            }
            const std::size_t take = std::min(sizeof chunk - n, size - done);
            if (part == 1) {
                std::fill_n(chunk + n, take, filler);
            } else {
                (part == 0 ? head : tail).copy(chunk + n, take, done);
            }
            n += take;
            done += take;
        }
        if (n == 0) {
            return traits_type::eof();
        }
        setg(chunk, chunk, chunk + n);
        return traits_type::to_int_type(chunk[0]);
    }

private:
    std::string head;
    char filler;
    std::size_t count;
    std::string tail;
    int part = 0;
    std::size_t done = 0;
    char chunk[4096];
};

const std::string kFour = ".2.43.1..321.1..";

TEST(ReaderMemory, KeepsNoMoreThanALineOfTextItDoesNotUse) {
    constexpr std::size_t kLong = 32u << 20;
    struct Case {
        const char* name;
        std::string head;
        char filler;
        std::vector<std::string> messages; // of the entries, "" for a board
    };
    const std::vector<Case> cases = {
        {"comment line", "# ", 'c', {"", ""}},
        {"comment after a puzzle", kFour + " # ", '#', {"", ""}},
        {"comment after blanks", std::string(1000, ' ') + "#", ' ', {"", ""}},
        {"overlong line", "", '1', {"-:1: line longer than 65536 bytes", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MadeText text(c.head, c.filler, kLong, "\n" + kFour + "\n" + kFour + "\n");
        std::istream in(&text);
        PuzzleReader reader(in, "-");
        PuzzleEntry entry;
        std::vector<std::string> messages;
        largest = 0;
        watching = true;
        while (reader.next(entry)) {
            messages.push_back(entry.ok() ? std::string() : entry.message());
        }
        watching = false;
        // The first entry of a comment case is its puzzle, if it has one.
        std::vector<std::string> expected = c.messages;
        if (c.head.rfind(kFour, 0) == 0) {
            expected.push_back("");
        }
        EXPECT_EQ(messages, expected);
        EXPECT_LE(largest.load(), 4 * PuzzleReader::kMaxLine);
    }
}

} // namespace
