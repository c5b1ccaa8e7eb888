#include "xml/xmlparser.h"

#include <libxml/SAX2.h>
#include <libxml/catalog.h>
#include <libxml/xmlIO.h>

#include <mutex>
#include <new>

using namespace Qt::StringLiterals;

namespace Raveridizi::Xml {

namespace {

void noteError(void *data, XmlErrorPointer error)
{
    auto *const errors = static_cast<ParseErrors *>(data);
    if (!errors || !error || error->level < XML_ERR_ERROR)
        return;
    // An entity's text may be parsed on its own, with lines of its own: the
    // line is then that of the reference, where the document's parse stands.
    const long line = error->ctxt == errors->context && error->line > 0
        ? error->line
        : (errors->context ? xmlSAX2GetLineNumber(errors->context) : 0);
    errors->note(error->message ? QByteArray(error->message) : QByteArray(), line,
                 error->level == XML_ERR_FATAL && error->domain != XML_FROM_NAMESPACE);
    // libxml2 spends a while on each; an answer with this many is no answer.
    constexpr int mostNamespaceErrors = 10'000;
    if (error->domain == XML_FROM_NAMESPACE && ++errors->namespaceErrors > mostNamespaceErrors
        && errors->context && !errors->isFatal) {
        errors->note("More than 10,000 namespace errors", line, true);
        xmlStopParser(errors->context);
    }
}

// Every external entity, DTD or parameter entity reads as empty text:
// nothing is opened, neither a file nor the network.
xmlParserInputPtr nothingOutside(const char *, const char *, xmlParserCtxtPtr context)
{
    xmlParserInputBufferPtr empty = xmlParserInputBufferCreateMem("", 0, XML_CHAR_ENCODING_NONE);
    return empty ? xmlNewIOInputStream(context, empty, XML_CHAR_ENCODING_NONE) : nullptr;
}

struct FreeContext
{
    void operator()(xmlParserCtxtPtr context) const noexcept { xmlFreeParserCtxt(context); }
};

} // namespace

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(nothingOutside);
#ifdef LIBXML_CATALOG_ENABLED
        // An answer's <?oasis-xml-catalog?> would otherwise set up the
        // process's catalogs from inside the load.
        xmlCatalogSetDefaults(XML_CATA_ALLOW_NONE);
#endif
    });
}

QString reasonFrom(const QByteArray &message, const Scrub &scrub)
{
    QString reason = scrubbed(scrub, QString::fromUtf8(message)).simplified();
    if (reason.startsWith(u"Excessive depth in document"_s)) {
        // "Excessive depth in document: 256 use XML_PARSE_HUGE option": the
        // limit is the deepest level that fails, counted from zero.
        const qsizetype digits = reason.indexOf(u':') + 1;
        bool isNumber = false;
        const int limit = reason.sliced(digits).section(u' ', 1, 1).toInt(&isNumber);
        return u"Elements nested deeper than %1 levels"_s.arg(isNumber ? limit + 1 : 257);
    }
    if (reason.contains(u"huge text node"_s) || reason.contains(u"Huge input lookup"_s)
        || reason.startsWith(u"AttValue length too long"_s))
        return u"A text or attribute value longer than 10,000,000 bytes"_s;
    constexpr qsizetype longest = 100;
    if (reason.size() > longest)
        reason = reason.first(longest - 3) + u"..."_s;
    return reason.isEmpty() ? u"Not well-formed"_s : reason;
}

Document parsed(const QByteArray &bytes, int options, ParseErrors &errors)
{
    const std::unique_ptr<xmlParserCtxt, FreeContext> context(xmlNewParserCtxt());
    if (!context)
        throw std::bad_alloc();
    errors.context = context.get();
#if LIBXML_VERSION >= 21300
    xmlCtxtSetErrorHandler(context.get(), noteError, &errors);
#else
    xmlSetStructuredErrorFunc(&errors, noteError); // for this thread
#endif
    Document document(
        xmlCtxtReadMemory(context.get(), bytes.constData(), int(bytes.size()), nullptr, nullptr, options));
#if LIBXML_VERSION < 21300
    xmlSetStructuredErrorFunc(nullptr, nullptr);
#endif
    errors.context = nullptr;
    if (errors.isFatal)
        document.reset();
    if (!document && !errors.hasFailure)
        errors.note("Not well-formed", 0, true);
    return document;
}

} // namespace Raveridizi::Xml
