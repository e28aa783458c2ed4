// The frame of a monkey session.
#include "monkeyframe.h"

#include <QtGlobal>

namespace support {

MonkeyFrame::MonkeyFrame(unsigned int seed, std::size_t remembered)
    : random(seed), remembered(remembered) {}

QString MonkeyFrame::report() const {
    if (failure.isEmpty()) {
        return QString();
    }
    QString message = failure + QStringLiteral("\nlast actions:");
    for (const QString& line : history) {
        message += QStringLiteral("\n  ") + line;
    }
    return message;
}

int MonkeyFrame::pick(int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random);
}

void MonkeyFrame::note(const QString& what) {
    history.push_back(what);
    if (history.size() > remembered) {
        history.pop_front();
    }
}

void MonkeyFrame::expect(bool condition, const QString& what) {
    if (!condition && failure.isEmpty()) {
        failure = what;
    }
}

int monkeyActions(int count) {
    if (qEnvironmentVariableIsSet("QUADREL_MONKEY_ACTIONS")) {
        return qEnvironmentVariableIntValue("QUADREL_MONKEY_ACTIONS");
    }
    return count;
}

} // namespace support
