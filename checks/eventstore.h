#pragma once

#include "pupilevent.h"

#include <QString>

namespace velorim {

// Where the practice writes the run's events: the pupil's record as the session needs it.
class EventStore
{
public:
    virtual ~EventStore() = default;

    // Writes \a event after those still held. \return false when it is held instead.
    virtual bool append(const PupilEvent &event) = 0;
    // Writes the events still held, if it can by now. \return whether none is left held.
    virtual bool flush() = 0;
    // \return how many events are held, not written yet.
    virtual int heldCount() const = 0;
    // \return the one sentence to tell the pupil about the record now, or empty: what opening
    // found, or that answers are held and not saved yet, or that they are saved at last. It may
    // change after append() and flush().
    virtual QString notice() const = 0;
};

} // namespace velorim
