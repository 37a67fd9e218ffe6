#pragma once

#include <QStringView>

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

    static constexpr Verdict accept() { return Verdict(Outcome::Accepted, {}); }
    // \a message is one of the constants of messages.h, which outlive every verdict.
    static constexpr Verdict refuse(QStringView message)
    {
        return Verdict(Outcome::Refused, message);
    }
    static constexpr Verdict ignore() { return Verdict(Outcome::Ignored, {}); }

    constexpr Outcome outcome() const { return m_outcome; }
    constexpr bool isAccepted() const { return m_outcome == Outcome::Accepted; }
    // \return the refusal's message; empty unless the verdict is a refusal.
    constexpr QStringView message() const { return m_message; }

private:
    constexpr Verdict(Outcome outcome, QStringView message) : m_outcome(outcome), m_message(message)
    {
    }

    Outcome m_outcome;
    QStringView m_message;
};

} // namespace velorim
