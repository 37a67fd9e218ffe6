/*
 * Translates between the rows of a record and the program's events. Outcomes go through one table
 * of names in both directions. A RowFinder resolves a row's exercise and verdict numbers against
 * the loaded contents, and both EventMaker, which builds whole events, and FactsOf(), which
 * extracts only what the mastery needs, depend on its result. The contents are held by reference,
 * so they must outlive these objects.
 */
#include "recordrows.h"

#include "messages.h"

#include <algorithm>
#include <iterator>

namespace velorim::rows {

namespace {

struct OutcomeName
{
    LineOutcome outcome;
    QStringView name;
};

// These names are stored in the verdict table: if one were changed here, ReadVerdicts() would skip
// the verdicts already written under it, and their events would be left out.
constexpr OutcomeName OutcomeNames[] = {
    {LineOutcome::Accepted, u"accepted"},
    {LineOutcome::Refused, u"refused"},
    {LineOutcome::Solved, u"solved"},
    {LineOutcome::Wrong, u"wrong"},
    {LineOutcome::Shown, u"shown"},
    {LineOutcome::Example, u"example"},
    {LineOutcome::RightReason, u"reason-right"},
    {LineOutcome::WrongReason, u"reason-wrong"},
};

} // namespace

QString NameOf(LineOutcome outcome)
{
    const auto found = std::find_if(std::begin(OutcomeNames), std::end(OutcomeNames),
                                    [&](const OutcomeName &row) { return row.outcome == outcome; });
    // An outcome missing from the table gives a null string.
    return found == std::end(OutcomeNames) ? QString() : found->name.toString();
}

std::optional<LineOutcome> OutcomeNamed(QStringView name)
{
    const auto found = std::find_if(std::begin(OutcomeNames), std::end(OutcomeNames),
                                    [&](const OutcomeName &row) { return row.name == name; });
    return found == std::end(OutcomeNames) ? std::nullopt : std::optional(found->outcome);
}

// Both iterators start at the end, so the first find() looks both up. Inserting into either hash
// afterwards would invalidate them.
RowFinder::RowFinder(const Contents &contents)
    : m_contents(contents), m_exercise(contents.exercises.constEnd()),
      m_verdict(contents.verdicts.constEnd())
{
}

// Keeps the last exercise and verdict found: for rows with exercise/verdict 5/1, 5/2, 5/2, the
// second searches only for the verdict and the third for nothing. The end is tested first because
// it has no key to read.
bool RowFinder::find(const Event &row)
{
    // An exercise's events mostly follow one another, with few verdicts.
    if (m_exercise == m_contents.exercises.constEnd() || m_exercise.key() != row.exercise)
        m_exercise = m_contents.exercises.constFind(row.exercise);
    if (m_verdict == m_contents.verdicts.constEnd() || m_verdict.key() != row.verdict)
        m_verdict = m_contents.verdicts.constFind(row.verdict);
    return m_exercise != m_contents.exercises.constEnd() &&
           m_verdict != m_contents.verdicts.constEnd();
}

EventMaker::EventMaker(const Contents &contents, QList<PupilEvent> &events)
    : m_rows(contents), m_events(events)
{
}

void EventMaker::add(const Event &row)
{
    // False, for instance, when the verdict's outcome has an unknown name.
    if (!m_rows.find(row))
        return;
    const Exercise &exercise = m_rows.exercise();
    const Verdict &verdict = m_rows.verdict();
    PupilEvent event;
    // Without a time, event.time stays invalid, which EventWriter writes back as NULL.
    if (row.time)
        event.time = QDateTime::fromMSecsSinceEpoch(*row.time, Qt::UTC);
    event.exerciseId = exercise.id;
    event.exercise = exercise.exercise;
    event.line = row.line;
    event.outcome = verdict.outcome;
    // A refusal written by an earlier version reads as the trainer spells it now.
    event.message = verdict.outcome == LineOutcome::Refused
                        ? messages::AsSpeltNow(verdict.message)
                        : verdict.message;
    event.mistakes = verdict.mistakes;
    event.firstTry = row.firstTry;
    event.helpShown = row.helpShown;
    m_events.append(std::move(event));
}

// Call only after rows.find(row) has returned true for this same row: the iterators are
// dereferenced unchecked.
EventFacts FactsOf(const Event &row, const RowFinder &rows)
{
    // A time in UTC keeps its milliseconds, whatever they are; an event without one gives
    // what a time that is not valid gives.
    return {row.time ? *row.time : QDateTime().toMSecsSinceEpoch(),
            rows.exercise().id,
            rows.exercise().exercise.type,
            row.line,
            rows.verdict().outcome,
            row.firstTry,
            row.helpShown};
}

} // namespace velorim::rows
