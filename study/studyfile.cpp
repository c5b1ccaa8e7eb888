#include "studyfile.h"

#include "cardbox.h"
#include "errors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <atomic>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

enum ResultCode : int { NotADatabase = 26, Corrupt = 11, Busy = 5, Locked = 6, ReadOnly = 8, Full = 13 };

QString uniqueConnectionName()
{
    static std::atomic<quint64> next{ 0 };
    return u"raveridizi-study-%1"_s.arg(next++);
}

bool isWritable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// Runs `statements` and sets the schema version to `version` in one
// transaction, unless another program has migrated the file meanwhile.
void migrationStep(QSqlDatabase &database, int version, const QStringList &statements)
{
    QSqlQuery query(database);
    if (!query.exec(u"BEGIN IMMEDIATE"_s))
        throw query.lastError();
    const auto fail = [&](const QSqlError &error) {
        QSqlQuery(database).exec(u"ROLLBACK"_s);
        throw error;
    };
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next())
        fail(query.lastError());
    if (query.value(0).toInt() >= version) {
        query.finish();
        QSqlQuery(database).exec(u"ROLLBACK"_s);
        return;
    }
    query.finish();
    for (const QString &statement : statements) {
        if (!query.exec(statement))
            fail(query.lastError());
    }
    if (!query.exec(u"PRAGMA user_version = %1"_s.arg(version)) || !query.exec(u"COMMIT"_s))
        fail(query.lastError());
}

// The first design: the cards, with their times as Unix seconds, UTC.
void migrateTo1(QSqlDatabase &database)
{
    migrationStep(database, 1,
                  { u"CREATE TABLE cards(list TEXT, kind TEXT, question TEXT, box INTEGER, seen INTEGER, "
                    "right INTEGER, last_seen INTEGER, due INTEGER, PRIMARY KEY(list, kind, question))"_s });
}

// Every answer is kept, and due cards are found through an index.
void migrateTo2(QSqlDatabase &database)
{
    migrationStep(database, 2,
                  { u"CREATE TABLE answers(id INTEGER PRIMARY KEY, list TEXT, kind TEXT, question TEXT, "
                    "answered INTEGER, right INTEGER)"_s,
                    u"CREATE INDEX cards_due ON cards(list, kind, due)"_s });
}

} // namespace

StudyFile::Connection::~Connection()
{
    QSqlDatabase none;
    remove(none);
}

void StudyFile::Connection::remove(QSqlDatabase &database)
{
    if (name.isEmpty())
        return;
    database.close();
    database = QSqlDatabase();
    {
        QSqlDatabase held = QSqlDatabase::database(name, false);
        held.close();
    }
    QSqlDatabase::removeDatabase(name);
    name.clear();
}

StudyFile::StudyFile(const QString &fileName, std::chrono::milliseconds busyTimeout)
    : m_fileName(fileName)
    , m_busyTimeout(busyTimeout)
{
    const QFileInfo info(fileName);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(u"The folder %1 for the study file cannot be made"_s.arg(QDir::toNativeSeparators(folder)));
    if (info.exists() && !isWritable(fileName))
        m_readOnlyReason = u"The study file %1 is read-only"_s.arg(fileName);
    else if (!isWritable(folder))
        m_readOnlyReason = u"The folder %1 of the study file is read-only"_s.arg(folder);
    if (isReadOnly() && !info.exists())
        throw Error(u"The study file %1 cannot be made: its folder is read-only"_s.arg(fileName));

    connect();
    if (!isIntact()) {
        if (isReadOnly())
            throw Error(u"The study file %1 is damaged, and it cannot be set aside: %2"_s.arg(fileName,
                                                                                            m_readOnlyReason));
        setAside();
        connect();
    }
    const int version = userVersion();
    if (version > Cardbox::schemaVersion) {
        throw Error(u"The study file %1 was written by a newer version of Raveridizi (its schema is version %2, "
                    "this program knows up to %3); it was left as it is"_s.arg(fileName)
                        .arg(version)
                        .arg(Cardbox::schemaVersion));
    }
    if (isReadOnly()) {
        if (version < Cardbox::schemaVersion)
            throw Error(u"The study file %1 is of an older version and cannot be brought up to date: %2"_s.arg(
                fileName, m_readOnlyReason));
        return;
    }
    useWriteAheadLog();
    QSqlQuery query(m_database);
    // FULL: a commit is on the disk before record() returns.
    if (!query.exec(u"PRAGMA synchronous = FULL"_s))
        throw Error(failureText(query.lastError()));
    query.finish();
    try {
        if (version < 1)
            migrateTo1(m_database);
        if (version < 2)
            migrateTo2(m_database);
    } catch (const QSqlError &error) {
        throw Error(failureText(error));
    }
}

StudyFile::~StudyFile()
{
    m_connection.remove(m_database);
}

void StudyFile::connect()
{
    m_connection.name = uniqueConnectionName();
    m_database = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connection.name);
    if (!m_database.isValid())
        throw Error(u"Qt's SQLite driver (QSQLITE) is missing: install Qt's SQLite plugin to study"_s);
    QStringList options{ u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(m_busyTimeout.count()) };
    if (isReadOnly()) {
        options << u"QSQLITE_OPEN_READONLY"_s;
        // A WAL file needs its -shm file, which a read-only folder cannot
        // take: with no -wal file left, nothing is lost by reading the main
        // file alone, as immutable.
        if (!QFileInfo::exists(m_fileName + u"-wal"_s)) {
            options << u"QSQLITE_OPEN_URI"_s;
            m_database.setDatabaseName(QUrl::fromLocalFile(QFileInfo(m_fileName).absoluteFilePath())
                                           .toString(QUrl::FullyEncoded)
                                       + u"?immutable=1"_s);
        }
    }
    if (m_database.databaseName().isEmpty())
        m_database.setDatabaseName(m_fileName);
    m_database.setConnectOptions(options.join(u';'));
    if (!m_database.open())
        throw Error(u"The study file %1 cannot be opened: %2"_s.arg(m_fileName, m_database.lastError().text()));
    QSqlQuery query(m_database);
    query.exec(u"PRAGMA busy_timeout = %1"_s.arg(m_busyTimeout.count()));
}

// WAL: a reader never waits for the writer, and a commit is one append. It
// is a property of the file, so once a program has set it there is nothing
// to do. Setting it needs the file to itself, and SQLite runs no busy
// handler for that: a program that opens a new file at the moment another
// does tries again, for as long as it would wait for a lock.
void StudyFile::useWriteAheadLog()
{
    const auto inWal = [](QSqlQuery &query) {
        return query.next() && query.value(0).toString().compare(u"wal"_s, Qt::CaseInsensitive) == 0;
    };
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QSqlQuery query(m_database);
        if (query.exec(u"PRAGMA journal_mode"_s) && inWal(query))
            return;
        query.finish();
        if (query.exec(u"PRAGMA journal_mode = WAL"_s) && inWal(query))
            return;
        // Refused (SQLITE_BUSY), or answered with the mode it kept.
        const QSqlError error = query.lastError().type() != QSqlError::NoError
            ? query.lastError()
            : QSqlError(QString(), QString(), QSqlError::StatementError, QString::number(Busy));
        if (!isBusy(error))
            throw Error(failureText(error));
        if (waited.elapsed() >= m_busyTimeout.count())
            throw Error(failureText(error));
        QThread::msleep(20);
    }
}

// False for a file that is not a database or fails SQLite's quick check.
bool StudyFile::isIntact()
{
    QSqlQuery query(m_database);
    if (!query.exec(u"PRAGMA quick_check"_s)) {
        const int code = resultCode(query.lastError());
        if (code == NotADatabase || code == Corrupt)
            return false;
        throw Error(failureText(query.lastError()));
    }
    return query.next() && query.value(0).toString() == u"ok"_s;
}

// Renames the file, with its -wal and -shm files, to a name no file has; the
// damaged bytes are kept for whoever wants to look at them.
void StudyFile::setAside()
{
    m_connection.remove(m_database);
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString target = m_fileName + u".damaged-"_s + stamp;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + u"-wal"_s)
                    || QFileInfo::exists(target + u"-shm"_s); ++n)
        target = m_fileName + u".damaged-"_s + stamp + u"-%1"_s.arg(n);
    if (!QFile::rename(m_fileName, target))
        throw Error(u"The study file %1 is damaged, and it cannot be set aside as %2"_s.arg(m_fileName, target));
    for (const QString &suffix : { u"-wal"_s, u"-shm"_s }) {
        if (QFileInfo::exists(m_fileName + suffix))
            QFile::rename(m_fileName + suffix, target + suffix);
    }
    m_notice = u"The study file %1 was damaged; it was set aside as %2 and a new one was started."_s.arg(m_fileName,
                                                                                                         target);
}

int StudyFile::userVersion()
{
    QSqlQuery query(m_database);
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next())
        throw Error(failureText(query.lastError()));
    return query.value(0).toInt();
}

int StudyFile::resultCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

bool StudyFile::isBusy(const QSqlError &error)
{
    const int code = resultCode(error);
    return code == Busy || code == Locked;
}

QString StudyFile::failureText(const QSqlError &error) const
{
    switch (resultCode(error)) {
    case Busy:
    case Locked:
        return u"The study file %1 is locked by another program"_s.arg(m_fileName);
    case ReadOnly:
        return isReadOnly() ? m_readOnlyReason : u"The study file %1 is read-only"_s.arg(m_fileName);
    case Full:
        return u"The disk holding the study file %1 is full"_s.arg(m_fileName);
    default:
        return u"The study file %1 cannot be used: %2"_s.arg(m_fileName, error.databaseText());
    }
}

} // namespace Raveridizi
