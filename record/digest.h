#pragma once

#include "recordrows.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>

// The digest of a record: its events up to one row, with their exercises and verdicts, in a few
// values that read many times faster than the rows: a head, then parts of events, in order. Events
// are never changed once written, so a digest stays true and grows by parts; the record's reading
// checks it against the number of rows, and reads the rows instead when it does not match or
// cannot be read.
namespace velorim::digest {

// \return the head of a digest of \a eventCount events, with the exercises, verdicts and last
// rows of \a contents.
QByteArray WriteHead(const rows::Contents &contents, qint64 eventCount);
// \return \a events in parts of a digest, in order.
QList<QByteArray> WriteParts(const QList<rows::Event> &events);

// Reads the head \a data into \a contents (exercises, verdicts and last rows, no events).
// \return the number of events that the parts hold, or nothing when \a data is no head of this
// program's digest.
std::optional<qint64> ReadHead(const QByteArray &data, rows::Contents &contents);

// Gives \a take every event of the part \a data, in order. \return false when \a data is not a
// part of events (\a take may then have had some).
bool ReadPart(const QByteArray &data, const std::function<void(const rows::Event &)> &take);

} // namespace velorim::digest
