#include "recordrows.h"

#include <algorithm>
#include <iterator>

namespace velorim::rows {

namespace {

struct OutcomeName
{
    LineOutcome outcome;
    QStringView name;
};

constexpr OutcomeName OutcomeNames[] = {
    {LineOutcome::Accepted, u"accepted"}, {LineOutcome::Refused, u"refused"},
    {LineOutcome::Solved, u"solved"},     {LineOutcome::Wrong, u"wrong"},
    {LineOutcome::Shown, u"shown"},
};

} // namespace

QString NameOf(LineOutcome outcome)
{
    const auto found = std::find_if(std::begin(OutcomeNames), std::end(OutcomeNames),
                                    [&](const OutcomeName &row) { return row.outcome == outcome; });
    return found == std::end(OutcomeNames) ? QString() : found->name.toString();
}

std::optional<LineOutcome> OutcomeNamed(QStringView name)
{
    const auto found = std::find_if(std::begin(OutcomeNames), std::end(OutcomeNames),
                                    [&](const OutcomeName &row) { return row.name == name; });
    return found == std::end(OutcomeNames) ? std::nullopt : std::optional(found->outcome);
}

EventMaker::EventMaker(const Contents &contents, QList<PupilEvent> &events)
    : m_contents(contents), m_events(events), m_exercise(contents.exercises.constEnd()),
      m_verdict(contents.verdicts.constEnd())
{
}

void EventMaker::add(const Event &row)
{
    // An exercise's events mostly follow one another, with few verdicts.
    if (m_exercise == m_contents.exercises.constEnd() || m_exercise.key() != row.exercise)
        m_exercise = m_contents.exercises.constFind(row.exercise);
    if (m_verdict == m_contents.verdicts.constEnd() || m_verdict.key() != row.verdict)
        m_verdict = m_contents.verdicts.constFind(row.verdict);
    if (m_exercise == m_contents.exercises.constEnd() ||
        m_verdict == m_contents.verdicts.constEnd())
        return;
    PupilEvent event;
    if (row.time)
        event.time = QDateTime::fromMSecsSinceEpoch(*row.time, Qt::UTC);
    event.exerciseId = m_exercise->id;
    event.exercise = m_exercise->exercise;
    event.line = row.line;
    event.outcome = m_verdict->outcome;
    event.message = m_verdict->message;
    event.mistakes = m_verdict->mistakes;
    event.firstTry = row.firstTry;
    event.helpShown = row.helpShown;
    m_events.append(std::move(event));
}

} // namespace velorim::rows
