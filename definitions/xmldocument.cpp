#include "xmldocument.h"

#include <QByteArray>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// Comments, processing instructions, the declaration and the DOCTYPE are kept
// so that the tree and its serialization show the answer as it came. Keeping
// the DOCTYPE only keeps its text: pugixml never interprets it.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi
    | pugi::parse_declaration | pugi::parse_doctype;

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
// Plain UTF-8 is not copied: the result refers to the caller's bytes.
struct Utf8Answer
{
    QByteArray utf8;
    std::optional<XmlParseFailure> failure;
};

Utf8Answer toUtf8(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    else if (bytes.startsWith("\xFF\xFE"))
        return {decoded(QStringDecoder(QStringConverter::Utf16LE), bytes.sliced(2)).toUtf8(), {}};
    else if (bytes.startsWith("\xFE\xFF"))
        return {decoded(QStringDecoder(QStringConverter::Utf16BE), bytes.sliced(2)).toUtf8(), {}};
    else if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == '\0')
        return {decoded(QStringDecoder(QStringConverter::Utf16LE), bytes).toUtf8(), {}};
    else if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] == '<')
        return {decoded(QStringDecoder(QStringConverter::Utf16BE), bytes).toUtf8(), {}};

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
    return {decoded(QStringDecoder(name.constData()), bytes).toUtf8(), {}};
}

class Utf8Writer final : public pugi::xml_writer
{
public:
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }

    QByteArray bytes;
};

} // namespace

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

bool XmlDocument::load(QByteArrayView bytes)
{
    close();
    m_failure = {};

    Utf8Answer answer = toUtf8(bytes);
    if (answer.failure) {
        m_failure = std::move(*answer.failure);
        return false;
    }
    const QByteArray &utf8 = answer.utf8;
    // pugixml takes a NUL for the end of the text, which would let a document
    // that goes on after one pass for a shorter one. XML allows no NUL at all.
    if (const qsizetype nul = utf8.indexOf('\0'); nul >= 0) {
        m_failure = failureAt(u"Invalid character U+0000"_s, utf8, nul);
        return false;
    }

    // load_buffer parses a copy, so the bytes stay as they came for a failure's
    // line and source text.
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result =
        document->load_buffer(utf8.constData(), size_t(utf8.size()), parseOptions, pugi::encoding_utf8);
    if (!result) {
        m_failure = failureAt(QString::fromLatin1(result.description()), utf8, result.offset);
        return false;
    }
    m_document = std::move(document);
    return true;
}

void XmlDocument::close() noexcept
{
    m_document.reset();
}

QString XmlDocument::xml() const
{
    if (!m_document)
        return {};
    Utf8Writer writer;
    m_document->save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromUtf8(writer.bytes);
}

XmlNodeList XmlDocument::elementsByTagName(const QString &name) const
{
    XmlNodeList list;
    if (!m_document)
        return list;
    const QByteArray wanted = name.toUtf8();
    // Pre-order walk without recursion: answers may nest arbitrarily deep.
    const pugi::xml_node root = *m_document;
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_element && std::strcmp(node.name(), wanted.constData()) == 0)
            list.m_nodes.push_back(XmlNode(node.internal_object()));
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node != root && !node.next_sibling())
            node = node.parent();
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    return list;
}

} // namespace Raveridizi
