#pragma once

#include <QDate>
#include <QString>

namespace velorim {

// \return a day as French writes it: "1er septembre 2026", "16 décembre 2026".
QString FrenchDay(QDate day);

// \return a period of days as French writes it after a word such as "travail": "le 16 décembre
// 2026" for one day, "du 1er septembre au 16 décembre 2026" within a year, "du 1er septembre
// 2026 au 4 janvier 2027" otherwise.
QString FrenchPeriod(QDate from, QDate to);

} // namespace velorim
