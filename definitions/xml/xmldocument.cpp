#include "xml/xmldocument.h"

#include "xml/xmlbytes.h"
#include "xml/xmldomshape.h"
#include "xml/xmllimits.h"
#include "xml/xmlparser.h"

#include <libxml/tree.h>

#include <cstring>
#include <limits>
#include <new>

using namespace Qt::StringLiterals;

namespace Raveridizi {

using namespace Xml;

namespace {

bool hasName(const xmlNode *node, const QByteArray &wanted)
{
    const char *local = reinterpret_cast<const char *>(node->name);
    if (!node->ns || !node->ns->prefix)
        return std::strcmp(local, wanted.constData()) == 0;
    // Names are compared as written, prefix included.
    const QByteArrayView prefix(reinterpret_cast<const char *>(node->ns->prefix));
    return wanted.size() > prefix.size() && wanted.startsWith(prefix) && wanted[prefix.size()] == ':'
        && std::strcmp(local, wanted.constData() + prefix.size() + 1) == 0;
}

} // namespace

void XmlDocument::Free::operator()(_xmlDoc *document) const noexcept
{
    xmlFreeDoc(document);
}

XmlDocument::XmlDocument() = default;

XmlDocument::~XmlDocument()
{
    close();
}

bool XmlDocument::load(QByteArrayView bytes, const std::function<QString(QString)> &scrub)
{
    close();
    m_failure = {};
    const auto fail = [&](XmlParseFailure failure) {
        failure.sourceText = scrubbed(scrub, std::move(failure.sourceText));
        m_failure = std::move(failure);
        return false;
    };

    if (bytes.size() > std::numeric_limits<int>::max())
        return fail({u"The answer is larger than 2 GB"_s, 1, {}});
    const Answer answer = answerOf(bytes);
    const QByteArray &utf8 = answer.utf8;
    // The parser would take a NUL for the end of the text and let a document
    // that goes on after one pass for a shorter one. XML allows no NUL at all.
    if (const qsizetype nul = utf8.indexOf('\0'); nul >= 0)
        return fail(failureAt(u"Invalid character U+0000"_s, utf8, nul));
    static_assert(mostMarkup == 1'000'000 && mostAttributes == 1'000 && mostText == 10'000'000,
                  "the messages name the limits");
    const MarkupCount markup = markupCount(utf8);
    if (markup.angles + markup.equals > mostMarkup)
        return fail(
            failureAt(u"The answer holds more than 1,000,000 tags and attributes"_s, utf8, pastMostMarkup(utf8)));
    if (markup.equals > mostAttributes) {
        if (const qsizetype tag = tagWithMostAttributes(utf8); tag >= 0)
            return fail(failureAt(u"An element with more than 1,000 attributes"_s, utf8, tag));
    }
    if (const qsizetype past = pastLongestText(utf8); past >= 0)
        return fail(failureAt(u"A text or attribute value longer than 10,000,000 bytes"_s, utf8, past));

    initialiseOnce();
    ParseErrors errors;
    const auto parseFailure = [&] {
        return fail(failureAt(reasonFrom(errors.message, scrub), utf8, startOfLine(utf8, errors.line)));
    };
    // Entities are first counted, unexpanded, and only expanded when what they
    // expand to stays within the budget.
    if (contains(utf8, "<!ENTITY")) {
        // External parameter entities and DTDs are read (as nothing) as when
        // expanding, or what they might have declared would be missed.
        const Document unexpanded = parsed(answer.parsed, parseOptions | XML_PARSE_DTDLOAD, errors);
        if (!unexpanded)
            return parseFailure();
        if (const std::optional<Overflow> overflow =
                expansionOverflow(unexpanded.get(), expansionBudget(utf8.size()), utf8.size()))
            return fail(failureAt(overflow->reason, utf8, startOfLine(utf8, overflow->line)));
    }
    Document document = parsed(answer.parsed, parseOptions | XML_PARSE_NOENT, errors);
    if (!document)
        return parseFailure();
    if (xmlGetIntSubset(document.get()))
        withoutUndeclaredEntities(document.get());

    if (contains(utf8, "xmlns"))
        keepAttributeOrders(document.get(), utf8, m_attributeOrders);
    m_document.reset(document.release());
    return true;
}

void XmlDocument::close() noexcept
{
    m_document.reset();
    m_attributeOrders.clear();
}

QString XmlDocument::xml() const
{
    if (!m_document)
        return {};
    xmlChar *text = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(m_document.get(), &text, &size, "UTF-8");
    if (!text)
        throw std::bad_alloc();
    const QString xml = QString::fromUtf8(reinterpret_cast<const char *>(text), size);
    xmlFree(text);
    return xml;
}

XmlNodeList XmlDocument::elementsByTagName(const QString &name) const
{
    XmlNodeList list;
    if (!m_document || name.isEmpty())
        return list;
    const QByteArray wanted = name.toUtf8();
    // One pre-order pass through the elements, without recursion; the DOCTYPE
    // and what it declares are not part of the tree.
    xmlNode *const top = reinterpret_cast<xmlNode *>(m_document.get());
    xmlNode *node = top->children;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            if (hasName(node, wanted))
                list.m_nodes.push_back(XmlNode(node));
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node != top && !node->next)
            node = node->parent;
        node = node == top ? nullptr : node->next;
    }
    return list;
}

} // namespace Raveridizi
