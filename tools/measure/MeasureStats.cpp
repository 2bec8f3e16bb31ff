/*
 * Reduces a list of readings to a summary and turns that summary into one line of text, with fewer
 * decimals for larger figures.
 */
#include "MeasureStats.h"

#include <algorithm>
#include <cmath>

Summary Summarize(QList<double> values)
{
    Summary s;
    if (values.isEmpty())
        return s;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // Sorted 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.constFirst();
    s.max = values.constLast();
    s.runs = int(n);
    return s;
}

QString FormatFigure(double value)
{
    const double size = std::fabs(value);
    // Chosen before rounding: 123.456 gives 123.5, 1.2346 gives 1.235, and 99.996 gives 100.00.
    const int decimals = size >= 100 ? 1 : size >= 10 ? 2 : 3;
    return QString::number(value, 'f', decimals);
}

QString FormatSummary(const QString& name, const QString& unit, const Summary& summary)
{
    return QStringLiteral("%1: median %2 %3 (min %4, max %5; %6 %7)")
        .arg(name, FormatFigure(summary.median), unit, FormatFigure(summary.min), FormatFigure(summary.max),
             QString::number(summary.runs), summary.runs == 1 ? QStringLiteral("run") : QStringLiteral("runs"));
}
