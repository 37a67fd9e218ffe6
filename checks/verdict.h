#pragma once

#include <QString>

namespace velorim {

// What a check decides about a line: accept it, refuse it with one message, or (line 1 when
// it is no longer pending) leave everything as it is. A verdict has no effect until it is
// applied (progression.h).
class Verdict
{
public:
    enum class Outcome
    {
        Accepted,
        Refused,
        Ignored,
    };

    static Verdict accept() { return Verdict(Outcome::Accepted, {}); }
    // \a message is one of the constants of messages.h.
    static Verdict refuse(const QString &message) { return Verdict(Outcome::Refused, message); }
    static Verdict ignore() { return Verdict(Outcome::Ignored, {}); }

    Outcome outcome() const { return m_outcome; }
    bool isAccepted() const { return m_outcome == Outcome::Accepted; }
    // \return the refusal's message; empty unless the verdict is a refusal.
    const QString &message() const { return m_message; }

private:
    Verdict(Outcome outcome, const QString &message) : m_outcome(outcome), m_message(message) {}

    Outcome m_outcome;
    QString m_message;
};

} // namespace velorim
