#pragma once

// The SQLite file under a cardbox (cardbox.h), through one Qt SQL connection
// of its own: opened in WAL mode with full syncs, checked, set aside when it
// is damaged, migrated to the schema this program writes, or opened read-only
// when it cannot be written. The cardbox asks it for its connection and for
// the words that tell the player why a write failed.

#include <QSqlDatabase>
#include <QString>

#include <chrono>

class QSqlError;

namespace Raveridizi {

class StudyFile final
{
public:
    // Throws Error when the file cannot be opened or made at all.
    StudyFile(const QString &fileName, std::chrono::milliseconds busyTimeout);
    ~StudyFile();
    StudyFile(const StudyFile &) = delete;
    StudyFile &operator=(const StudyFile &) = delete;

    QSqlDatabase database() const { return m_database; }
    const QString &fileName() const { return m_fileName; }
    // "… was damaged; it was set aside as …", or empty.
    const QString &notice() const { return m_notice; }
    // Why nothing can be written ("The study file … is read-only"); empty
    // when the file is open for writing.
    const QString &readOnlyReason() const { return m_readOnlyReason; }
    bool isReadOnly() const { return !m_readOnlyReason.isEmpty(); }

    // SQLite's primary result code of `error` (5 busy, 13 full, …); -1 when
    // it has none.
    static int resultCode(const QSqlError &error);
    // Whether `error` is another program holding the file (busy or locked).
    static bool isBusy(const QSqlError &error);
    // What the player reads when a statement failed with `error`: the file
    // locked, read-only, on a full disk, or SQLite's own words.
    QString failureText(const QSqlError &error) const;

private:
    // Drops the database handle before removing the connection, as Qt asks.
    struct Connection
    {
        QString name;
        ~Connection();
        void remove(QSqlDatabase &database);
    };

    void connect();
    void useWriteAheadLog();
    bool isIntact();
    void setAside();
    int userVersion();

    QString m_fileName;
    std::chrono::milliseconds m_busyTimeout;
    QString m_notice;
    QString m_readOnlyReason;
    Connection m_connection;     // declared before m_database: removed after it is dropped
    QSqlDatabase m_database;
};

} // namespace Raveridizi
