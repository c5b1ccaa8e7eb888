#pragma once

// A dictd database read where it lies, with no daemon: "name.index" and
// "name.dict.dz" (or "name.dict") in one folder, as Debian's dict-* packages
// install them under /usr/share/dictd.
//
// The index is a sorted text file, one entry a line: headword TAB offset TAB
// length, the numbers in dictd's base 64 (A-Z a-z 0-9 + /, most significant
// digit first). It is memory-mapped and binary-searched in place; a lookup
// reads only the lines it passes and the entries it returns, through
// DictdData. The order is dictd's own: letter case folded and, unless the
// database was made with --allchars (it then lists "00-database-allchars"),
// every character but letters, digits and spaces ignored. A word matches
// every headword that is equal to it in that order.

#include "dictddata.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>

namespace Raveridizi {

class DictdDatabase final
{
    Q_DISABLE_COPY_MOVE(DictdDatabase)

public:
    struct Entry
    {
        QByteArray headword;
        quint64 offset = 0;
        quint64 length = 0;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    // Opens `folder`/`name`.index and `name`.dict.dz, or `name`.dict when
    // there is no compressed one. Throws Error saying which file is missing
    // or damaged.
    DictdDatabase(const QString &folder, const QString &name);
    DictdDatabase(const QString &indexFile, const QString &dataFile, DictdData::Format format);

    // Whether `folder` holds the database's index.
    static bool isInstalled(const QString &folder, const QString &name);

    // The index lines matching `word`, in index order, each offset and length
    // once. Throws Error on a damaged line among those it reads.
    QList<Entry> find(QByteArrayView word) const;

    // The entry's text (UTF-8, as dictd stores it). Throws Error.
    QByteArray read(const Entry &entry) const;

    // find(), then read() of each.
    QList<QByteArray> definitions(QByteArrayView word) const;

private:
    QByteArrayView lineAt(qsizetype start) const;
    qsizetype lineStartBefore(qsizetype at) const;
    Entry parseLine(QByteArrayView line) const;
    QByteArray sortKey(QByteArrayView headword) const;

    QString m_indexName;
    QFile m_indexFile;
    QByteArrayView m_index;
    bool m_allChars = false;
    DictdData m_data;
};

} // namespace Raveridizi
