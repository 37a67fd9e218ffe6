#pragma once

#include "messages.h"

#include <QString>

namespace velorim {

// What a check decides about a line: accept it (lines 1 to 4), refuse it for one fault, find the
// final answer right ("Bravo !") or wrong ("Non"), or (line 1 when it is no longer pending) leave
// everything as it is. A verdict has no effect until it is shown (progression.h).
class Verdict
{
public:
    enum class Outcome
    {
        Accepted,
        Refused,
        Solved,
        Wrong,
        Ignored,
    };

    static Verdict accept() { return Verdict(Outcome::Accepted, {}); }
    // \a fault is one of the constants of messages.h.
    static Verdict refuse(const QString &fault) { return Verdict(Outcome::Refused, fault); }
    static Verdict solve() { return Verdict(Outcome::Solved, {}); }
    static Verdict wrong() { return Verdict(Outcome::Wrong, messages::WrongAnswer); }
    static Verdict ignore() { return Verdict(Outcome::Ignored, {}); }

    Outcome outcome() const { return m_outcome; }
    // \return whether the line is accepted or the exercise solved.
    bool isAccepted() const
    {
        return m_outcome == Outcome::Accepted || m_outcome == Outcome::Solved;
    }
    // \return the message of a refusal (its fault) or of a wrong answer ("Non"); empty otherwise.
    const QString &message() const { return m_message; }

    bool operator==(const Verdict &) const = default;

private:
    Verdict(Outcome outcome, const QString &message) : m_outcome(outcome), m_message(message) {}

    Outcome m_outcome;
    QString m_message;
};

} // namespace velorim
