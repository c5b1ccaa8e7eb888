#pragma once

// A word file in memory for a fuzz target: a memfd reached through /proc, so
// no input touches the disk.

#include "expect.h"

#include <QByteArrayView>
#include <QString>

#include <sys/mman.h>
#include <unistd.h>

class MemoryFile final
{
public:
    MemoryFile()
        : m_fd(::memfd_create("enable1.txt", MFD_CLOEXEC))
        , m_name(QStringLiteral("/proc/self/fd/%1").arg(m_fd))
    {
        expect(m_fd >= 0, "memfd_create works");
    }
    ~MemoryFile() { ::close(m_fd); }
    Q_DISABLE_COPY_MOVE(MemoryFile)

    const QString &name() const { return m_name; }

    // Overwrites, then cuts: truncating to nothing first would free and
    // fault in the same pages on every input.
    void write(QByteArrayView bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t count = ::pwrite(m_fd, bytes.data() + done, size_t(bytes.size() - done), done);
            expect(count > 0, "the memfd takes the bytes");
            done += count;
        }
        expect(::ftruncate(m_fd, bytes.size()) == 0, "the memfd is cut to size");
    }

private:
    int m_fd;
    QString m_name;
};
