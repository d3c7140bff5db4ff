#include "Clock.h"

#include <QRandomGenerator>

namespace {
QDateTime g_fixed;
std::function<double()> g_random;
}  // namespace

namespace Clock {
QDate today() { return now().date(); }

QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }

void setNow(const QDateTime& fixed) { g_fixed = fixed; }

void setToday(const QDate& fixed) { g_fixed = fixed.isValid() ? QDateTime(fixed, QTime(12, 0)) : QDateTime(); }

void reset() { g_fixed = QDateTime(); }

double random() { return g_random ? g_random() : QRandomGenerator::global()->generateDouble(); }

void setRandomSource(std::function<double()> source) { g_random = std::move(source); }
}  // namespace Clock
