/*
 * Sends BEGIN, COMMIT and ROLLBACK as SQL through one helper that keeps the last failure's error.
 */
#include "transaction.h"

#include <QSqlQuery>

namespace velorim {

Transaction::Transaction(const QSqlDatabase &database, Kind kind) : m_database(database)
{
    m_active =
        run(kind == Kind::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    // False after a failed BEGIN or a successful COMMIT, when nothing is left to undo.
    if (m_active)
        run(QStringLiteral("ROLLBACK"));
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    if (!run(QStringLiteral("COMMIT")))
        return false;
    // Cleared only here, so a failed COMMIT still gets its ROLLBACK.
    m_active = false;
    return true;
}

bool Transaction::run(const QString &statement)
{
    QSqlQuery query(m_database);
    if (query.exec(statement))
        return true;
    m_error = query.lastError();
    return false;
}

} // namespace velorim
