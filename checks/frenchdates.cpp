/*
 * Words days and periods in French, both from one helper that writes the day and the month.
 */
#include "frenchdates.h"

#include <QLocale>

namespace velorim {

namespace {

// \return "1er septembre", "16 décembre".
QString dayAndMonth(QDate day)
{
    const QString month = QLocale(QLocale::French).monthName(day.month(), QLocale::LongFormat);
    return (day.day() == 1 ? QStringLiteral("1er") : QString::number(day.day())) + u' ' + month;
}

} // namespace

QString FrenchDay(QDate day)
{
    // An invalid date has 0 for its day, month and year, so it gives an empty text instead of a
    // made-up one.
    if (!day.isValid())
        return {};
    return dayAndMonth(day) + u' ' + QString::number(day.year());
}

QString FrenchPeriod(QDate from, QDate to)
{
    if (from == to)
        return QStringLiteral("le ") + FrenchDay(from);
    const QString start = from.year() == to.year() ? dayAndMonth(from) : FrenchDay(from);
    return QStringLiteral("du %1 au %2").arg(start, FrenchDay(to));
}

} // namespace velorim
