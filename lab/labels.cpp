// What the lab shows for a strategy, an outcome, a duration and a size, in
// the window's language.
#include "labels.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <iterator>

#include "strategyregistry.h"

QString strategyLabel(const std::string& name) {
    struct Known {
        const char* name;
        const char* label;
    };
    // QT_TRANSLATE_NOOP marks them for the translation; the Portuguese
    // names are the registry's.
    static const Known known[] = {
        {"blind", QT_TRANSLATE_NOOP("Strategy", "Blind")},
        {"constraint", QT_TRANSLATE_NOOP("Strategy", "Constraint checking")},
        {"most-restricted", QT_TRANSLATE_NOOP("Strategy", "Most-restricted cell")},
        {"mrv", QT_TRANSLATE_NOOP("Strategy", "MRV")},
        {"forward-checking", QT_TRANSLATE_NOOP("Strategy", "Forward checking")},
        {"propagation", QT_TRANSLATE_NOOP("Strategy", "Propagation")},
        {"logic", QT_TRANSLATE_NOOP("Strategy", "Logic")},
    };
    for (const Known& k : known) {
        if (name == k.name) {
            return QCoreApplication::translate("Strategy", k.label);
        }
    }
    const StrategyInfo* info = findStrategy(name);
    return QString::fromStdString(info ? info->label : name);
}

QString outcomeLabel(Outcome outcome) {
    switch (outcome) {
    case Outcome::Solved:
        return QCoreApplication::translate("Outcome", "Solved");
    case Outcome::Limit:
        return QCoreApplication::translate("Outcome", "Limit reached");
    case Outcome::Exhausted:
        return QCoreApplication::translate("Outcome", "No solution");
    case Outcome::TimeLimit:
        return QCoreApplication::translate("Outcome", "Time limit");
    case Outcome::MemoryLimit:
        return QCoreApplication::translate("Outcome", "Memory limit");
    case Outcome::Interrupted:
        return QCoreApplication::translate("Outcome", "Interrupted");
    case Outcome::Failed:
        break;
    }
    return QCoreApplication::translate("Outcome", "Failed");
}

QString levelLabel(unsigned int level) {
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("Level", "Easy"),   QT_TRANSLATE_NOOP("Level", "Medium"),
        QT_TRANSLATE_NOOP("Level", "Hard"),   QT_TRANSLATE_NOOP("Level", "Expert"),
        QT_TRANSLATE_NOOP("Level", "Search"),
    };
    if (level < 1 || level > std::size(names)) {
        return QString();
    }
    return QCoreApplication::translate("Level", names[level - 1]);
}

QColor outcomeColour(Outcome outcome) {
    switch (outcome) {
    case Outcome::Solved:
        return QColor(0x2e, 0x8b, 0x57);
    case Outcome::Limit:
        return QColor(0xe0, 0x9b, 0x1a);
    case Outcome::Exhausted:
        return QColor(0x80, 0x80, 0x80);
    case Outcome::TimeLimit:
        return QColor(0xc8, 0x6b, 0x00);
    case Outcome::MemoryLimit:
        return QColor(0x9b, 0x4d, 0xca);
    case Outcome::Interrupted:
        return QColor(0x3b, 0x7d, 0xd8);
    case Outcome::Failed:
        break;
    }
    return QColor(0xc0, 0x30, 0x30);
}

namespace {

QString scaled(double value, const char* const units[], int count, double step) {
    int unit = 0;
    while (unit + 1 < count && std::fabs(value) >= step * 0.9995) {
        value /= step;
        ++unit;
    }
    const double magnitude = std::fabs(value);
    // Bytes and nanoseconds are whole; the rest keeps three digits.
    const int decimals = unit == 0 || magnitude >= 99.95 ? 0 : magnitude >= 9.995 ? 1 : 2;
    return QStringLiteral("%1 %2").arg(QLocale().toString(value, 'f', decimals),
                                       QString::fromUtf8(units[unit]));
}

} // namespace

QString durationText(double seconds) {
    if (seconds < 0 || !std::isfinite(seconds)) {
        return QStringLiteral("–");
    }
    // From nanoseconds up: the steady clock's resolution.
    static const char* const units[] = {"ns", "µs", "ms", "s"};
    return scaled(seconds * 1e9, units, 4, 1000);
}

QString bytesText(double bytes) {
    static const char* const units[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    return scaled(bytes, units, 5, 1024);
}
