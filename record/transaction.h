#pragma once

#include <QSqlDatabase>
#include <QSqlError>

namespace velorim {

// A transaction on a database: begun at construction, rolled back at destruction unless commit()
// succeeded.
class Transaction
{
public:
    enum class Kind
    {
        Write, // holds the write lock from the start (BEGIN IMMEDIATE), waiting for another
               // writer as long as the busy timeout
        Read,  // sees one state of the database through all its statements
    };

    explicit Transaction(const QSqlDatabase &database, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // \return whether the transaction began and is neither committed nor rolled back.
    bool isActive() const { return m_active; }
    // Commits; \return false, with error() set, if the transaction was not active or could not be
    // committed (it is then rolled back at destruction).
    bool commit();
    // \return the error that stopped beginning or committing, or no error.
    QSqlError error() const { return m_error; }

private:
    bool run(const QString &statement);

    QSqlDatabase m_database;
    QSqlError m_error;
    bool m_active = false;
};

} // namespace velorim
