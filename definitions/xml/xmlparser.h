#pragma once

// Inside the XML document's load: one parse by libxml2, in memory, with
// nothing read from outside the bytes, and what its errors say.

#include "xml/xmlbytes.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlversion.h>

#include <memory>

namespace Raveridizi::Xml {

// libxml2's messages end in a line break, may hold more, and quote names of
// any length; the reason is one line of an error message.
QString reasonFrom(const QByteArray &message, const Scrub &scrub);

// libxml2 2.12 made the error it reports constant.
#if LIBXML_VERSION >= 21200
using XmlErrorPointer = const xmlError *;
#else
using XmlErrorPointer = xmlError *;
#endif

// What one parse learns from libxml2's errors: the first fatal one says why,
// as anything after it follows from it. Namespace errors leave the document
// well-formed XML 1.0: they only count when the parse fails with nothing
// worse.
struct ParseErrors
{
    xmlParserCtxtPtr context = nullptr;
    bool hasFailure = false;
    bool isFatal = false;
    QByteArray message;
    long line = 0;
    int namespaceErrors = 0;

    void note(QByteArray why, long where, bool fatal)
    {
        if (isFatal || (hasFailure && !fatal))
            return;
        hasFailure = true;
        isFatal = fatal;
        message = std::move(why);
        line = where;
    }
};

struct FreeDocument
{
    void operator()(xmlDocPtr document) const noexcept { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, FreeDocument>;

// Sets libxml2 up for every parse of the process, once: no external entity,
// DTD or catalog is ever read.
void initialiseOnce();

// No XML_PARSE_HUGE: libxml2's limits on depth, sizes and entity
// amplification stay on.
constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_COMPACT | XML_PARSE_NOWARNING
#if LIBXML_VERSION >= 21400
    | XML_PARSE_NO_SYS_CATALOG
#endif
    ;

// The tree, or null and `errors` say why. libxml2 finds the encoding.
Document parsed(const QByteArray &bytes, int options, ParseErrors &errors);

} // namespace Raveridizi::Xml
