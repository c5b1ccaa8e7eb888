#pragma once

// A real DICT server for tests: Debian's dictd, on 127.0.0.1 and a free port,
// serving small databases that the test writes and that dictfmt and dictzip
// build, with a configuration file of its own. It runs for the life of the
// object. dictd refuses to run as root and changes to its own user (or
// nobody) when started by root, so then its files are made readable to all.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class DictdServer final
{
public:
    struct Entry
    {
        QByteArray headword;
        QByteArray text; // the definition as the server sends it (usually a line with the headword first)
    };
    struct Database
    {
        QByteArray name;
        QList<Entry> entries;
    };

    // Throws std::runtime_error, with what the tools said, when the server
    // cannot be built or started.
    explicit DictdServer(const QList<Database> &databases)
    {
        if (!m_dir.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        const bool root = ::geteuid() == 0;
        if (root)
            QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                    | QFile::ExeOther);
        QByteArray databaseSection;
        for (const Database &database : databases) {
            build(database);
            const QByteArray base = QFile::encodeName(m_dir.filePath(QString::fromUtf8(database.name)));
            databaseSection += "database " + database.name + " { data \"" + base + ".dict.dz\" index \"" + base
                + ".index\" }\n";
        }
        write(QStringLiteral("dictd.conf"), "access { allow 127.0.0.1 }\n" + databaseSection);
        if (root) {
            for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
                QFile::setPermissions(m_dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                               | QFile::ReadOther);
        }
        start();
    }

    ~DictdServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10'000)) {
            m_process.kill();
            m_process.waitForFinished(10'000);
        }
    }

    DictdServer(const DictdServer &) = delete;
    DictdServer &operator=(const DictdServer &) = delete;

    int port() const { return m_port; }

    // The value for the DictServer setting, with `database` when it is not empty.
    QString setting(const QString &database = {}) const
    {
        return QStringLiteral("dict://127.0.0.1:%1").arg(m_port)
            + (database.isEmpty() ? QString() : QLatin1Char('/') + database);
    }

private:
    static QString tool(const QString &name)
    {
        const QString path = QStandardPaths::findExecutable(name, { QStringLiteral("/usr/sbin"),
                                                                    QStringLiteral("/usr/bin") });
        if (path.isEmpty())
            throw std::runtime_error(name.toStdString() + " is not installed (packages dictd, dictfmt, dictzip)");
        return path;
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + name.toStdString());
    }

    void run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool(program), arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            throw std::runtime_error((program + QStringLiteral(" failed: ")).toStdString()
                                     + process.readAll().toStdString());
        }
    }

    // dictfmt's -p form: "%h headword", "%d", then the text; the first "%h"
    // block is the database's own description. The texts are kept as written,
    // without a line of the headword added at their top.
    void build(const Database &database)
    {
        QByteArray source = "%h " + database.name + "\nA database for tests.\n";
        for (const Entry &entry : database.entries)
            source += "%h " + entry.headword + "\n%d\n" + entry.text;
        const QString name = QString::fromUtf8(database.name);
        run(QStringLiteral("dictfmt"), { QStringLiteral("-p"), QStringLiteral("--utf8"),
                                         QStringLiteral("--without-headword"), QStringLiteral("-s"),
                                         name + QStringLiteral(" for tests"), QStringLiteral("-u"),
                                         QStringLiteral("none"), name },
            source);
        run(QStringLiteral("dictzip"), { name + QStringLiteral(".dict") });
    }

    // A port nobody listens on right now. dictd takes a port number, not 0,
    // so another program may take it first: start() then tries again.
    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!bound)
            throw std::runtime_error("cannot find a free port on 127.0.0.1");
        return ntohs(address.sin_port);
    }

    static bool accepts(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(port));
        const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return connected;
    }

    void start()
    {
        using namespace std::chrono_literals;
        QByteArray said;
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_port = freePort();
            // Into a file: a pipe that nobody reads would fill up and stall dictd.
            const QString output = m_dir.filePath(QStringLiteral("dictd.out"));
            m_process.setProcessChannelMode(QProcess::MergedChannels);
            m_process.setStandardOutputFile(output);
            m_process.start(tool(QStringLiteral("dictd")),
                            { QStringLiteral("--config"), m_dir.filePath(QStringLiteral("dictd.conf")),
                              QStringLiteral("--listen-to"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                              QString::number(m_port), QStringLiteral("-d"), QStringLiteral("nodetach") });
            if (!m_process.waitForStarted(10'000))
                throw std::runtime_error("cannot start dictd");
            // A generous limit for a loaded machine; dictd starts in a blink.
            const auto end = std::chrono::steady_clock::now() + 30s;
            while (std::chrono::steady_clock::now() < end && m_process.state() == QProcess::Running) {
                if (accepts(m_port))
                    return;
                m_process.waitForFinished(50);
            }
            m_process.kill();
            m_process.waitForFinished(10'000);
            QFile file(output);
            if (file.open(QIODevice::ReadOnly))
                said = file.readAll();
        }
        throw std::runtime_error("dictd did not start: " + said.toStdString());
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
