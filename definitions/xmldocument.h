#pragma once

// A dictionary answer as a read-only XML tree.
//
// load() takes the answer's bytes as the service sent them, decodes them by
// their byte order mark or by the encoding their XML declaration names, and
// parses them. The tree is then read through XmlNode handles (elements by tag
// name, children, attributes, values) and can be serialized for display, until
// close() releases it.
//
// The parser expands character references and the five predefined entities and
// nothing else: a DOCTYPE is kept as written, an entity it declares stays as
// the literal text "&name;" wherever it is used, and nothing outside the bytes
// is ever read. Text made only of spaces, tabs and line breaks between two tags
// does not become a node.

#include "xmlnode.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace pugi {
class xml_document;
} // namespace pugi

namespace Raveridizi {

// Why an answer could not be parsed, in terms fit for an error message.
struct XmlParseFailure
{
    QString reason;     // English, such as "Start-end tags mismatch"
    qsizetype line = 0; // 1-based; a CR LF pair, a lone CR and a lone LF each end a line
    QString sourceText; // the whole line the failure lies on, without its line break
};

class XmlDocument final
{
    Q_DISABLE_COPY_MOVE(XmlDocument)

public:
    XmlDocument();
    ~XmlDocument();

    // Replaces whatever the document held. True when the bytes are a
    // well-formed document, which is then active; otherwise the document is
    // inactive and failure() tells why. The bytes are not kept.
    //
    // Accepted: UTF-8 (with or without a byte order mark), UTF-16 in either byte
    // order (with a byte order mark, or starting with "<"), and 8-bit text in
    // any encoding the XML declaration names that Qt can decode, ISO-8859-1
    // among them.
    [[nodiscard]] bool load(QByteArrayView bytes);
    const XmlParseFailure &failure() const noexcept { return m_failure; }

    bool isActive() const noexcept { return m_document != nullptr; }
    // Releases the tree; every XmlNode taken from it dangles from now on.
    void close() noexcept;

    // The whole document as the parser kept it: its XML declaration, if it had
    // one, exactly as written (so it may still name an encoding such as
    // ISO-8859-1, although the result is decoded text), no indentation or line
    // breaks added, and the white space dropped between tags left out. Empty
    // when inactive.
    QString xml() const;

    // Every element named exactly `name`, in document order (the order of
    // their start tags). Empty when inactive.
    XmlNodeList elementsByTagName(const QString &name) const;

private:
    std::unique_ptr<pugi::xml_document> m_document;
    XmlParseFailure m_failure;
};

} // namespace Raveridizi
