#include "schema.h"

#include "transaction.h"

#include <QHash>
#include <QMutex>
#include <QSqlQuery>

namespace velorim {

const QList<SchemaStep> &SchemaSteps()
{
    // An event refers to its exercise and to its verdict, each written once. Times are
    // milliseconds since 1970 in UTC; letters are UTF-16 code units; the mistakes are a JSON array
    // of short names; the sheet's place is NULL for an exercise drawn in the trainer.
    static const QList<SchemaStep> steps = {
        {1,
         {QStringLiteral("CREATE TABLE exercise ("
                         "id INTEGER PRIMARY KEY, "
                         "exercise_id TEXT, "
                         "type INTEGER NOT NULL, "
                         "triangle TEXT, "
                         "right_vertex INTEGER NOT NULL, "
                         "angle_vertex INTEGER NOT NULL, "
                         "first_given INTEGER NOT NULL, "
                         "second_given INTEGER NOT NULL, "
                         "sheet INTEGER, "
                         "sheet_exercise INTEGER)"),
          QStringLiteral("CREATE INDEX exercise_by_id ON exercise (exercise_id)"),
          QStringLiteral("CREATE TABLE verdict ("
                         "id INTEGER PRIMARY KEY, "
                         "outcome TEXT NOT NULL, "
                         "message TEXT, "
                         "mistakes TEXT)"),
          QStringLiteral("CREATE TABLE event ("
                         "id INTEGER PRIMARY KEY, "
                         "time_ms INTEGER, "
                         "exercise INTEGER NOT NULL REFERENCES exercise (id), "
                         "line INTEGER NOT NULL, "
                         "verdict INTEGER NOT NULL REFERENCES verdict (id), "
                         "first_try INTEGER NOT NULL, "
                         "help_shown INTEGER NOT NULL)"),
          // The events up to some row in a few values, which read faster: a cache of the rows.
          QStringLiteral("CREATE TABLE digest (part INTEGER PRIMARY KEY, data BLOB NOT NULL)")}},
    };
    return steps;
}

int CurrentSchemaVersion()
{
    return SchemaSteps().constLast().version;
}

std::optional<int> SchemaVersion(const QSqlDatabase &database, QSqlError *error)
{
    QSqlQuery query(database);
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        return query.value(0).toInt();
    if (error)
        *error = query.lastError();
    return std::nullopt;
}

namespace {

// \return the tables, indexes, views and triggers of \a database, with their kinds, each column of
// each table (name, type, NOT NULL, default, key, hidden) and of each index, or nothing with
// \a error set.
std::optional<QStringList> Layout(const QSqlDatabase &database, QSqlError *error = nullptr)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral(
            "SELECT type || ' ' || name FROM sqlite_schema "
            "UNION ALL "
            "SELECT s.type || ' ' || s.name || ' ' || c.cid || ' ' || quote(c.name) || ' ' || "
            "quote(c.type) || ' ' || c.\"notnull\" || ' ' || quote(c.dflt_value) || ' ' || c.pk || "
            "' ' || c.hidden "
            "FROM sqlite_schema AS s JOIN pragma_table_xinfo(s.name) AS c WHERE s.type = 'table' "
            "UNION ALL "
            "SELECT s.type || ' ' || s.name || ' ' || i.seqno || ' ' || quote(i.name) || ' ' || "
            "i.cid || ' ' || i.\"desc\" || ' ' || quote(i.coll) || ' ' || i.key "
            "FROM sqlite_schema AS s JOIN pragma_index_xinfo(s.name) AS i WHERE s.type = 'index' "
            "ORDER BY 1"))) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    QStringList layout;
    while (query.next())
        layout.append(query.value(0).toString());
    if (query.lastError().isValid()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    return layout;
}

} // namespace

bool HasLayoutOf(const QSqlDatabase &database, int version, QSqlError *error)
{
    // The layout that the steps make, in a database in memory, once for each version.
    static QMutex mutex;
    static QHash<int, QStringList> layouts;
    const QMutexLocker locker(&mutex);
    if (!layouts.contains(version)) {
        const QString name = QStringLiteral("velorim-layout-%1").arg(version);
        {
            QSqlDatabase made = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            made.setDatabaseName(QStringLiteral(":memory:"));
            QList<SchemaStep> steps = SchemaSteps();
            steps.removeIf([&](const SchemaStep &step) { return step.version > version; });
            if (made.open() && !Migrate(made, steps).isValid())
                layouts.insert(version, Layout(made).value_or(QStringList()));
        }
        QSqlDatabase::removeDatabase(name);
    }
    const std::optional<QStringList> layout = Layout(database, error);
    return layout && layouts.contains(version) && *layout == layouts.value(version);
}

QSqlError Migrate(const QSqlDatabase &database, const QList<SchemaStep> &steps)
{
    QSqlError error;
    const std::optional<int> start = SchemaVersion(database, &error);
    if (!start)
        return error;
    for (const SchemaStep &step : steps) {
        if (step.version <= *start)
            continue;
        Transaction transaction(database);
        if (!transaction.isActive())
            return transaction.error();
        // Read again under the write lock: another program may have taken the step meanwhile.
        const std::optional<int> version = SchemaVersion(database, &error);
        if (!version)
            return error;
        if (*version >= step.version)
            continue;
        QSqlQuery query(database);
        for (const QString &statement : step.statements) {
            if (!query.exec(statement))
                return query.lastError();
        }
        // PRAGMA takes no bound value; the version is a number of this table, never outside text.
        if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(step.version)))
            return query.lastError();
        if (!transaction.commit())
            return transaction.error();
    }
    return QSqlError();
}

} // namespace velorim
