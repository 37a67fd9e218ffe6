#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

#include <optional>

namespace velorim {

// One step of the record's layout: the statements that bring a record of the version before it
// to its version.
struct SchemaStep
{
    int version = 0;
    QStringList statements;
};

// Every step from an empty database (version 0) to the current layout, in order.
const QList<SchemaStep> &SchemaSteps();
// The version of the current layout: the last step's.
int CurrentSchemaVersion();

// \return the database's schema version (PRAGMA user_version), or nothing with \a error set.
std::optional<int> SchemaVersion(const QSqlDatabase &database, QSqlError *error = nullptr);

// \return whether \a database holds the tables and indexes that the steps up to \a version
// make, each with the same columns (names, types, NOT NULL, defaults, keys), and nothing else:
// whether it is a record of that version. \return false with \a error set where the layout could
// not be read.
bool HasLayoutOf(const QSqlDatabase &database, int version, QSqlError *error = nullptr);

// Brings \a database from its version to the last of \a steps, one step at a time: each step's
// statements and the new version are written in one transaction, so that a step is done whole or
// not at all. A step already done (by another program meanwhile) is skipped.
// \return the error that stopped a step (the steps before it stay done), or no error.
QSqlError Migrate(const QSqlDatabase &database, const QList<SchemaStep> &steps = SchemaSteps());

} // namespace velorim
