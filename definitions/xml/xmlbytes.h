#pragma once

// Inside the XML document's load (xmldocument.h): what its steps share on
// the answer's bytes. libxml2 is not seen here.
//
// libxml2 decodes the answer itself, by its byte order mark, its first
// bytes or the encoding its XML declaration names. The checks before the
// parse and the source text of a failure read the markup: as the bytes
// write it in UTF-8 and in 8-bit encodings (ISO-8859-1, windows-1252),
// which write markup in ASCII, and from a UTF-8 copy for UTF-16 and UTF-32.

#include "xml/xmlparsefailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace Raveridizi::Xml {

struct Answer
{
    // What libxml2 parses: the bytes, their line ends made line feeds
    // (except in UTF-16 and UTF-32, whose bytes are left alone).
    QByteArray parsed;
    // What is checked and quoted: ASCII markup, line feeds alone, no byte
    // order mark. Letters outside ASCII read as UTF-8 whatever the encoding.
    QByteArray utf8;
};

Answer answerOf(QByteArrayView bytes);

// Takes a secret out of a text before it is cut to length; may be empty.
using Scrub = std::function<QString(QString)>;

QString scrubbed(const Scrub &scrub, QString text);

inline bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The failure `reason` at byte `offset` of the text: its line, counted as
// XML counts lines, and that line's text.
XmlParseFailure failureAt(QString reason, QByteArrayView utf8, qsizetype offset);

// glibc's memmem, several times faster than QByteArray::contains() on a large
// answer. An empty text may have no data at all, which memmem must not see.
bool contains(QByteArrayView text, QByteArrayView part);

// XML treats CR LF and a lone CR as LF. Doing so before parsing makes the
// parser's line numbers count every kind of line end.
QByteArray withLineFeeds(QByteArray text);

// Where 1-based line `line` starts, in text whose lines end in a line feed
// alone (withLineFeeds).
qsizetype startOfLine(QByteArrayView text, long line);

} // namespace Raveridizi::Xml
