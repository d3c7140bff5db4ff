#include "SplashWait.h"

#include "Clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <cmath>

double SecondsSinceMidnight()
{
    const QTime time = Clock::now().time();
    return time.msecsSinceStartOfDay() / 1000.0;
}

void SplashWait(const std::function<double()>& clock)
{
    const double first = clock();
    const double start = std::nearbyint(first); // the default rounding mode is half to even
    QElapsedTimer real;
    real.start();
    for (;;) {
        const double now = clock();
        // Midnight shows as a reading below the first one; the rounded start can lie above the
        // first reading, so it cannot be the test.
        if (now > start + 1.0 || now < first || real.elapsed() > 2000)
            return;
        QThread::msleep(10);
    }
}
