#pragma once

// What the cardbox tests share: times, reading a study file through a
// connection of the test's own, and exported cardboxes to import.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <atomic>

inline QDateTime utc(const QString &iso)
{
    return QDateTime::fromString(iso, Qt::ISODate).toUTC();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString testConnectionName()
{
    static std::atomic<int> next{ 0 };
    return QStringLiteral("test-%1").arg(next++);
}

// The rows `sql` gives on `fileName`, read through a connection of its own
// (read-only: the test looks, it does not touch). Empty, with a warning,
// when the query fails.
inline QList<QVariantList> rows(const QString &fileName, const QString &sql)
{
    const QString name = testConnectionName();
    QList<QVariantList> result;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(fileName);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(database);
            if (!query.exec(sql))
                qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
            while (query.next()) {
                QVariantList row;
                for (int i = 0; i < query.record().count(); ++i)
                    row << query.value(i);
                result << row;
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// The questions of the answers table, in the order they were recorded.
inline QStringList answeredQuestions(const QString &fileName)
{
    QStringList questions;
    for (const QVariantList &row : rows(fileName, QStringLiteral("SELECT question FROM answers ORDER BY id")))
        questions << row.value(0).toString();
    return questions;
}

// A connection that holds the write lock of a study file until released.
class FileLock
{
public:
    explicit FileLock(const QString &fileName)
        : m_name(testConnectionName())
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(fileName);
        m_held = database.open() && QSqlQuery(database).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~FileLock()
    {
        release();
        QSqlDatabase::removeDatabase(m_name);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool isHeld() const { return m_held; }
    void release()
    {
        QSqlDatabase database = QSqlDatabase::database(m_name, false);
        if (m_held)
            QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        m_held = false;
        database.close();
    }

private:
    QString m_name;
    bool m_held = false;
};
