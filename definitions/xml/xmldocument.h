#pragma once

// A dictionary answer as a read-only XML tree.
//
// load() hands the answer's bytes, as the service sent them, to libxml2,
// which finds their encoding and parses them as XML 1.0 demands: a document
// that is not well-formed does not load, and failure() says why, on which
// line. The tree is then read through XmlNode handles (elements by tag name,
// children, attributes, values) and can be serialized for display, until
// close() releases it.
//
// No validation. Entities declared in the document's own DTD are expanded;
// nothing outside the bytes is ever read: an external DTD is not loaded, an
// external entity expands to nothing, and XML catalogs are never consulted.
// Loading is bounded in time and memory for any input. What entities expand
// to in attribute values, and the elements they make, may not pass 1,000,000
// bytes plus the size of the answer, all together; the text they expand to
// in element content is bounded by libxml2 itself (10,000,000 bytes, or ten
// times what it has read). An answer may not hold more than 1,000,000 "<"
// and "=" (which bounds its nodes and attributes), elements may not nest
// deeper than 257 levels, and a single text or attribute value may not pass
// 10,000,000 bytes.
// Text made only of spaces, tabs and line breaks between two tags does not
// become a node.
//
// A load goes through the files beside this one in turn: xmllimits.h counts
// the markup, xmlparser.h parses the bytes with libxml2 (once without
// expanding entities when the answer declares any, so that xmllimits.h can
// weigh what they expand to), and xmldomshape.h drops the references to
// undeclared entities and notes the written order of attributes. xmlbytes.h
// holds what these share.

#include "xml/xmlnode.h"
#include "xml/xmlparsefailure.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>
#include <string>

struct _xmlDoc;

namespace Raveridizi {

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
    // Accepted: what libxml2 decodes. UTF-8 (with or without a byte order
    // mark), UTF-16 in either byte order (with a byte order mark, or starting
    // with an XML declaration), and 8-bit text in the encoding the XML
    // declaration names, ISO-8859-1 and windows-1252 among them.
    //
    // `scrubbed`, when given, rewrites the reason and the source text before
    // they are cut to length, so that a secret the bytes repeat (the service
    // key) can be taken out whole.
    [[nodiscard]] bool load(QByteArrayView bytes, const std::function<QString(QString)> &scrubbed = {});
    const XmlParseFailure &failure() const noexcept { return m_failure; }

    bool isActive() const noexcept { return m_document != nullptr; }
    // Releases the tree; every XmlNode taken from it dangles from now on.
    void close() noexcept;

    // libxml2's serialization of the whole document, in full: an XML
    // declaration (always, naming UTF-8, the encoding of the text), the DOCTYPE,
    // comments and processing instructions, every element, attribute and
    // character, white space between tags included, with entities expanded.
    // Empty when inactive.
    QString xml() const;

    // Every element named exactly `name`, in document order (the order of
    // their start tags). Empty when inactive.
    XmlNodeList elementsByTagName(const QString &name) const;

private:
    struct Free
    {
        void operator()(_xmlDoc *document) const noexcept;
    };
    std::unique_ptr<_xmlDoc, Free> m_document;
    XmlParseFailure m_failure;
    // The written order of an element's attributes where it has namespace
    // declarations as well as others, which libxml2 keeps apart: one letter
    // for each, "n" for a declaration, "a" for an attribute. Elements point
    // at theirs.
    std::deque<std::string> m_attributeOrders;
};

} // namespace Raveridizi
