#pragma once

#include "classresults.h"
#include "levels.h"

#include <QString>

namespace velorim {

// The most exercises that a pupil's report shows one by one, the latest.
inline constexpr int ShownExercises = 30;

// \return a pupil's report as the class's results show it, in HTML: who, the period, the time,
// the exercises and first tries, the skills to see again, each skill's state, the sheets'
// exercises done by sheet, and the latest exercises; each skill with its level (\a thresholds).
QString ReportHtml(const ReportFile &file, const LevelThresholds &thresholds = {});

} // namespace velorim
