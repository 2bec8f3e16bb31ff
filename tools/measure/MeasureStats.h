#pragma once

#include <QList>
#include <QString>

// The figures one measurement gives over its runs.
struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
    int runs = 0;
};

// The median (the mean of the middle two for an even count), least and
// greatest of `values`; all zero for no values.
Summary Summarize(QList<double> values);

// One line of the measurement report:
// "NAME: median M UNIT (min A, max B; N runs)", "1 run" for one.
QString FormatSummary(const QString& name, const QString& unit, const Summary& summary);

// A figure with the digits that mean something at its size.
QString FormatFigure(double value);
