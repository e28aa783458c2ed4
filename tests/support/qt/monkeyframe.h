// The frame of a monkey session: seeded choices, the last actions, and the first broken
// expectation.
#ifndef QUADREL_TESTS_SUPPORT_QT_MONKEYFRAME_H
#define QUADREL_TESTS_SUPPORT_QT_MONKEYFRAME_H

#include <QString>

#include <cstddef>
#include <deque>
#include <random>

namespace support {

// What a monkey that drives a window builds on: its random choices come
// from `seed` alone, it remembers its last `remembered` actions, and it
// keeps the first expectation that failed.
class MonkeyFrame {
public:
    MonkeyFrame(unsigned int seed, std::size_t remembered);

    // The first broken expectation followed by the last actions, or an
    // empty text when none broke.
    QString report() const;

protected:
    // 0 to below - 1, evenly.
    int pick(int below);
    void note(const QString& what);
    void expect(bool condition, const QString& what);

    std::mt19937 random;
    QString failure; // the first broken expectation; empty while none broke

private:
    std::size_t remembered;
    std::deque<QString> history;
};

// The actions of one session: `count`, or QUADREL_MONKEY_ACTIONS when set.
int monkeyActions(int count);

} // namespace support

#endif
