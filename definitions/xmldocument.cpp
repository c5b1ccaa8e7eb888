#include "xmldocument.h"

#include "xmlarena.h"

#include <QByteArray>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/entities.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <span>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the encoding pseudo-attribute of an XML declaration at the very
// start of 8-bit text; empty when there is no declaration or it names none.
// A malformed declaration also gives empty: the parser reports it.
QByteArrayView declaredEncoding(QByteArrayView text)
{
    if (!text.startsWith("<?xml") || text.size() < 6 || !isXmlSpace(text[5]))
        return {};
    qsizetype i = 5;
    const auto skipSpace = [&] {
        while (i < text.size() && isXmlSpace(text[i]))
            ++i;
    };
    for (;;) {
        skipSpace();
        const qsizetype nameStart = i;
        while (i < text.size() && !isXmlSpace(text[i]) && text[i] != '=' && text[i] != '?')
            ++i;
        const QByteArrayView name = text.sliced(nameStart, i - nameStart);
        skipSpace();
        if (name.isEmpty() || i >= text.size() || text[i] != '=')
            return {};
        ++i;
        skipSpace();
        if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
            return {};
        const qsizetype valueEnd = text.indexOf(text[i], i + 1);
        if (valueEnd < 0)
            return {};
        if (name == "encoding")
            return text.sliced(i + 1, valueEnd - i - 1);
        i = valueEnd + 1;
    }
}

// An encoding name as XML writes one: a letter, then letters, digits, ".",
// "_" and "-". Anything else could carry a line break into the error message.
bool isEncodingName(QByteArrayView name)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return !name.isEmpty() && isLetter(name.front())
        && std::all_of(name.begin(), name.end(), [&](char c) {
               return isLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
           });
}

// The name as a message quotes it, cut short when it would not fit a line.
QString quotedEncodingName(QByteArrayView name)
{
    constexpr qsizetype longest = 40;
    if (name.size() > longest)
        return u'"' + QString::fromLatin1(name.first(longest)) + u"...\""_s;
    return u'"' + QString::fromLatin1(name) + u'"';
}

QString decoded(QStringDecoder decoder, QByteArrayView bytes)
{
    return decoder.decode(bytes);
}

XmlParseFailure failureAt(QString reason, QByteArrayView utf8, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, utf8.size());
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        const char c = utf8[i];
        if (c == '\n' || (c == '\r' && (i + 1 == utf8.size() || utf8[i + 1] != '\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    qsizetype lineEnd = lineStart;
    while (lineEnd < utf8.size() && utf8[lineEnd] != '\r' && utf8[lineEnd] != '\n')
        ++lineEnd;
    return {std::move(reason), line, QString::fromUtf8(utf8.sliced(lineStart, lineEnd - lineStart))};
}

// The answer in UTF-8, or the failure that keeps it from being decoded.
// Plain UTF-8 is not copied: the result refers to the caller's bytes. The
// parser checks UTF-8 itself.
struct Utf8Answer
{
    QByteArray utf8;
    std::optional<XmlParseFailure> failure;
};

// Text in another encoding, in UTF-8; bytes the encoding does not allow fail
// where the first of them stands.
Utf8Answer converted(QStringDecoder decoder, const QString &quotedName, QByteArrayView bytes)
{
    QString text = decoder.decode(bytes);
    // The decoder lets a UTF-16 surrogate without its partner through.
    qsizetype bad = decoder.hasError() ? text.indexOf(QChar(0)) : -1;
    for (qsizetype i = 0; bad < 0 && i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            bad = i;
    }
    if (bad >= 0 || decoder.hasError()) {
        bad = qMax<qsizetype>(bad, 0);
        const qsizetype at = QStringView(text).first(bad).toUtf8().size();
        if (bad < text.size())
            text[bad] = QChar::ReplacementCharacter;
        return {{}, failureAt(u"Bytes not valid in the encoding "_s + quotedName, text.toUtf8(), at)};
    }
    return {text.toUtf8(), {}};
}

Utf8Answer utf16(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    const auto name = encoding == QStringConverter::Utf16LE ? u"\"UTF-16LE\""_s : u"\"UTF-16BE\""_s;
    return converted(QStringDecoder(encoding, QStringConverter::Flag::ConvertInvalidToNull), name, bytes);
}

Utf8Answer toUtf8(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    else if (bytes.startsWith("\xFF\xFE"))
        return utf16(QStringConverter::Utf16LE, bytes.sliced(2));
    else if (bytes.startsWith("\xFE\xFF"))
        return utf16(QStringConverter::Utf16BE, bytes.sliced(2));
    else if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == '\0')
        return utf16(QStringConverter::Utf16LE, bytes);
    else if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] == '<')
        return utf16(QStringConverter::Utf16BE, bytes);

    const QByteArrayView encoding = declaredEncoding(bytes);
    if (encoding.isEmpty() || encoding.compare("UTF-8", Qt::CaseInsensitive) == 0
        || encoding.compare("UTF8", Qt::CaseInsensitive) == 0) {
        return {QByteArray::fromRawData(bytes.data(), bytes.size()), {}};
    }

    const QByteArray name = encoding.toByteArray();
    const qsizetype nameOffset = encoding.data() - bytes.data();
    if (!isEncodingName(name))
        return {{}, failureAt(u"Invalid encoding name"_s, bytes, nameOffset)};
    const QString quotedName = quotedEncodingName(name);
    if (!QStringDecoder(name.constData()).isValid())
        return {{}, failureAt(u"Unsupported encoding "_s + quotedName, bytes, nameOffset)};
    // The declaration was read as ASCII, so the encoding must write it that way:
    // UTF-16 or UTF-32 named inside 8-bit text is a contradiction.
    if (decoded(QStringDecoder(name.constData()), "<?xml") != "<?xml"_L1) {
        return {{}, failureAt(u"Encoding "_s + quotedName + u" does not match the document's bytes"_s,
                              bytes, nameOffset)};
    }
    return converted(QStringDecoder(name.constData(), QStringConverter::Flag::ConvertInvalidToNull), quotedName,
                     bytes);
}

// glibc's memmem, several times faster than QByteArray::contains() on a large
// answer. An empty text may have no data at all, which memmem must not see.
bool contains(QByteArrayView text, QByteArrayView part)
{
    return !text.isEmpty() && memmem(text.data(), size_t(text.size()), part.data(), size_t(part.size()));
}

// XML treats CR LF and a lone CR as LF. Doing so before parsing makes the
// parser's line numbers count every kind of line end.
QByteArray withLineFeeds(QByteArray text)
{
    qsizetype to = 0;
    char *data = text.data(); // detaches borrowed bytes: only when a CR is there
    for (qsizetype from = 0; from < text.size(); ++from) {
        if (data[from] == '\r') {
            data[to++] = '\n';
            if (from + 1 < text.size() && data[from + 1] == '\n')
                ++from;
        } else {
            data[to++] = data[from];
        }
    }
    text.truncate(to);
    return text;
}

// Entities may not build a tree much larger than the bytes could spell out
// themselves: no answer without entities comes near one node for every two
// bytes.
qsizetype mostNodes(qsizetype size)
{
    return 100'000 + size / 2;
}

// libxml2's messages end in a line break, may hold more, and quote names of
// any length; the reason is one line of an error message.
QString reasonFrom(const char *message)
{
    QString reason = QString::fromUtf8(message).simplified();
    if (reason.startsWith(u"Excessive depth in document"_s))
        return u"Elements nested deeper than %1 levels"_s.arg(xmlParserMaxDepth + 1);
    if (reason.contains(u"huge text node"_s) || reason.contains(u"Huge input lookup"_s)
        || reason.startsWith(u"AttValue length too long"_s))
        return u"A text or attribute value longer than 10,000,000 bytes"_s;
    constexpr qsizetype longest = 100;
    if (reason.size() > longest)
        reason = reason.first(longest - 3) + u"..."_s;
    return reason.isEmpty() ? u"Not well-formed"_s : reason;
}

// What one load learns from libxml2 through its global hooks, which are
// per thread and set only while the load runs.
struct LoadWatch
{
    xmlParserCtxtPtr context = nullptr;
    XmlArena *arena = nullptr;
    XmlDocument::ElementIndex *index = nullptr; // only with an arena
    qsizetype nodeBudget = 0;
    bool hasFailure = false;
    bool isFatal = false;
    QString reason;
    int line = 0;

    void note(const QString &why, int where, bool fatal)
    {
        // The first fatal error says why; anything after it follows from it.
        if (isFatal || (hasFailure && !fatal))
            return;
        hasFailure = true;
        isFatal = fatal;
        reason = why;
        line = where > 0 ? where : (context && context->input ? context->input->line : 1);
    }
};

thread_local LoadWatch *currentLoad = nullptr;

void noteError(void *, xmlErrorPtr error)
{
    if (!currentLoad || !error || error->level < XML_ERR_ERROR)
        return;
    // Namespace errors leave the document well-formed XML 1.0: they only
    // fail when nothing worse comes.
    // An entity's text is parsed on its own, with lines of its own: the line
    // is then that of the reference, where the document's parse stands.
    const int line = error->ctxt == currentLoad->context ? error->line : 0;
    currentLoad->note(reasonFrom(error->message), line,
                      error->level == XML_ERR_FATAL && error->domain != XML_FROM_NAMESPACE);
}

void countNode(xmlNodePtr)
{
    LoadWatch *load = currentLoad;
    if (!load || --load->nodeBudget >= 0 || load->isFatal)
        return;
    load->note(u"Entity expansion too large"_s, 0, true);
    xmlStopParser(load->context);
}

// Every external entity, DTD or parameter entity reads as empty text:
// nothing is opened, neither a file nor the network.
xmlParserInputPtr nothingOutside(const char *, const char *, xmlParserCtxtPtr context)
{
    return xmlNewStringInputStream(context, reinterpret_cast<const xmlChar *>(""));
}

// libxml2 joins adjacent CDATA sections into one node; each is a node of
// its own in a DOM.
void cdataSection(void *userData, const xmlChar *value, int length)
{
    const auto context = static_cast<xmlParserCtxtPtr>(userData);
    if (!context->node)
        return;
    if (xmlNodePtr section = xmlNewCDataBlock(context->myDoc, value, length))
        xmlAddChild(context->node, section);
}

void startElement(void *userData, const xmlChar *name, const xmlChar *prefix, const xmlChar *uri,
                  int namespaceCount, const xmlChar **namespaces, int attributeCount, int defaultedCount,
                  const xmlChar **attributes)
{
    const auto context = static_cast<xmlParserCtxtPtr>(userData);
    const int depth = context->nodeNr;
    xmlSAX2StartElementNs(userData, name, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
    // Only the document's own elements: an entity's text is parsed apart.
    LoadWatch *load = currentLoad;
    if (!load || !load->index || !load->index->isComplete || context != load->context || context->nodeNr <= depth)
        return;
    XmlDocument::ElementIndex &index = *load->index;
    if (index.size == index.capacity) {
        const std::size_t capacity = std::max<std::size_t>(256, index.capacity * 2);
        void *grown = load->arena->reallocate(index.elements, capacity * sizeof(XmlDocument::Element));
        if (!grown) {
            index.isComplete = false;
            return;
        }
        index.elements = static_cast<XmlDocument::Element *>(grown);
        index.capacity = capacity;
    }
    const xmlNode *node = context->node;
    index.elements[index.size++] = {node->name, node->ns ? node->ns->prefix : nullptr, context->node};
}

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        XmlArena::install();
        xmlInitParser();
        xmlSetExternalEntityLoader(nothingOutside);
        // What libxml2 sets up for good on its first parse must not come
        // from an arena, which goes with its document.
        xmlFreeDoc(xmlReadMemory("<a/>", 4, nullptr, "UTF-8", XML_PARSE_NONET));
    });
}

// About what the tree of a document without entities takes, so that one
// chunk holds it: a node is some 120 bytes, and a dictionary answer has one
// for every 10 bytes or so, white space between tags included. Memory that is
// reserved but never written costs nothing; beyond the cap, later chunks grow.
std::size_t expectedTreeSize(qsizetype size)
{
    constexpr std::size_t largestFirstChunk = 64 * 1024 * 1024;
    return std::min(std::size_t(size) * 16, largestFirstChunk);
}

// Sets the hooks for the life of one load and puts back what was there.
class Watching final
{
    Q_DISABLE_COPY_MOVE(Watching)

public:
    // Without an entity declaration nothing is expanded, and the nodes are
    // not counted.
    Watching(LoadWatch &load, bool countNodes)
        : m_errorContext(xmlStructuredErrorContext)
        , m_errorHandler(xmlStructuredError)
        , m_countNodes(countNodes)
        , m_nodeHook(countNodes ? xmlRegisterNodeDefault(countNode) : nullptr)
    {
        currentLoad = &load;
        xmlSetStructuredErrorFunc(nullptr, noteError);
    }
    ~Watching()
    {
        xmlSetStructuredErrorFunc(m_errorContext, m_errorHandler);
        if (m_countNodes)
            xmlRegisterNodeDefault(m_nodeHook);
        currentLoad = nullptr;
    }

private:
    void *m_errorContext;
    xmlStructuredErrorFunc m_errorHandler;
    bool m_countNodes;
    xmlRegisterNodeFunc m_nodeHook;
};

struct FreeContext
{
    void operator()(xmlParserCtxtPtr context) const noexcept { xmlFreeParserCtxt(context); }
};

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

bool XmlDocument::load(QByteArrayView bytes)
{
    close();
    m_failure = {};

    Utf8Answer answer = toUtf8(bytes);
    if (answer.failure) {
        m_failure = std::move(*answer.failure);
        return false;
    }
    // The parser would take a NUL for the end of the text and let a document
    // that goes on after one pass for a shorter one. XML allows no NUL at all.
    if (const qsizetype nul = answer.utf8.indexOf('\0'); nul >= 0) {
        m_failure = failureAt(u"Invalid character U+0000"_s, answer.utf8, nul);
        return false;
    }
    const QByteArray utf8 = answer.utf8.contains('\r') ? withLineFeeds(std::move(answer.utf8)) : answer.utf8;
    if (utf8.size() > std::numeric_limits<int>::max()) {
        m_failure = {u"The answer is larger than 2 GB"_s, 1, {}};
        return false;
    }

    initialiseOnce();
    const bool declaresEntities = contains(utf8, "<!ENTITY");
    auto arena = declaresEntities ? nullptr : std::make_unique<XmlArena>(expectedTreeSize(utf8.size()));
    LoadWatch load;
    std::unique_ptr<_xmlDoc, Free> document;
    {
        std::optional<XmlArena::Scope> inArena;
        if (arena)
            inArena.emplace(*arena);
        {
            const std::unique_ptr<xmlParserCtxt, FreeContext> context(xmlNewParserCtxt());
            if (!context)
                throw std::bad_alloc();
            // No node for an entity that is not expanded (an undeclared one,
            // when an unread external DTD might have declared it).
            context->sax->reference = nullptr;
            context->sax->cdataBlock = cdataSection;
            context->sax->startElementNs = startElement;

            load.context = context.get();
            if (arena) {
                load.arena = arena.get();
                load.index = &m_index;
                m_index.isComplete = true;
            }
            load.nodeBudget = mostNodes(utf8.size());
            const Watching watching(load, declaresEntities);
            // The bytes are UTF-8 by now, whatever the declaration says. No
            // XML_PARSE_HUGE: libxml2's limits on depth, sizes and entity
            // amplification stay on.
            constexpr int options = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_IGNORE_ENC
                | XML_PARSE_COMPACT | XML_PARSE_NOWARNING;
            document.reset(xmlCtxtReadMemory(context.get(), utf8.constData(), int(utf8.size()), nullptr,
                                             "UTF-8", options));
            if (!context->wellFormed || load.isFatal)
                document.reset();
            if (!document && !load.hasFailure)
                load.note(u"Not well-formed"_s, 0, true);
            load.context = nullptr;
        }
        // libxml2 keeps a copy of the last error for the thread, made in the
        // arena when there is one.
        xmlResetLastError();
    }
    if (document) {
        m_arena = std::move(arena);
        m_document = std::move(document);
        return true;
    }
    m_index = {};
    const QByteArrayView lines(utf8);
    qsizetype start = 0;
    for (int line = 1; line < load.line; ++line) {
        const qsizetype next = lines.indexOf('\n', start);
        if (next < 0)
            break;
        start = next + 1;
    }
    m_failure = failureAt(load.reason, lines, start);
    return false;
}

void XmlDocument::close() noexcept
{
    m_index = {};
    if (m_arena && m_document) {
        // The tree goes with its arena; only what it holds outside (its
        // dictionary's lock) is released on its own.
        const XmlArena::Scope inArena(*m_arena);
        xmlDictFree(m_document.release()->dict);
    }
    m_document.reset();
    m_arena.reset();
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
    if (m_index.isComplete && m_document->dict) {
        xmlDict *const names = m_document->dict;
        const auto known = [&](QByteArrayView text) {
            return static_cast<const void *>(
                xmlDictExists(names, reinterpret_cast<const xmlChar *>(text.data()), int(text.size())));
        };
        // A name as written is either itself (no prefix, or one that was
        // never declared) or a declared prefix and a local name.
        const void *const whole = known(wanted);
        const qsizetype colon = wanted.indexOf(':');
        const QByteArray prefix = colon > 0 ? wanted.first(colon) : QByteArray();
        const void *const local = colon > 0 ? known(QByteArrayView(wanted).sliced(colon + 1)) : nullptr;
        if (!whole && !local)
            return list;
        for (const Element &element : std::span(m_index.elements, m_index.size)) {
            const bool found = element.prefix
                ? local && element.name == local
                    && std::strcmp(static_cast<const char *>(element.prefix), prefix.constData()) == 0
                : whole && element.name == whole;
            if (found)
                list.m_nodes.push_back(XmlNode(element.node));
        }
        return list;
    }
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
