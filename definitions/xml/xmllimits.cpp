#include "xml/xmllimits.h"

#include "xml/xmltreewalk.h"

#include <libxml/entities.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace Raveridizi::Xml {

namespace {

// What entities expand to: how many bytes, the entities they name expanded
// in turn (past `limit` every figure is limit + 1), and whether markup, so
// nodes, is among them.
class Expansions final
{
public:
    struct Expansion
    {
        qsizetype size = 0;
        bool hasMarkup = false;
    };

    Expansions(xmlDocPtr document, qsizetype limit) : m_document(document), m_limit(limit) { }

    Expansion of(const xmlChar *name, int depth = 0)
    {
        const xmlEntityPtr entity = xmlGetDocEntity(m_document, name);
        if (!entity)
            return {qsizetype(std::strlen(reinterpret_cast<const char *>(name))) + 2, false}; // stays as written
        if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY)
            return {1, false};
        if (entity->etype != XML_INTERNAL_GENERAL_ENTITY || !entity->content)
            return {}; // external: read as nothing
        if (const auto known = m_known.find(entity); known != m_known.end())
            return known->second;
        // libxml2 refuses deeper nesting; a loop is refused here.
        constexpr int deepest = 40;
        m_known[entity] = {m_limit + 1, true};
        if (depth > deepest)
            return {m_limit + 1, true};

        Expansion expansion;
        for (const char *c = reinterpret_cast<const char *>(entity->content); *c && expansion.size <= m_limit;) {
            const char *const end = *c == '&' && c[1] != '#' ? std::strchr(c, ';') : nullptr;
            if (!end) {
                expansion.hasMarkup = expansion.hasMarkup || *c == '<';
                ++expansion.size;
                ++c;
                continue;
            }
            const std::string inner(c + 1, end);
            const Expansion named = of(reinterpret_cast<const xmlChar *>(inner.c_str()), depth + 1);
            expansion.size += named.size;
            expansion.hasMarkup = expansion.hasMarkup || named.hasMarkup;
            c = end + 1;
        }
        expansion.size = std::min(expansion.size, m_limit + 1);
        return m_known[entity] = expansion;
    }

private:
    xmlDocPtr m_document;
    qsizetype m_limit;
    std::unordered_map<xmlEntityPtr, Expansion> m_known;
};

} // namespace

MarkupCount markupCount(QByteArrayView text)
{
    constexpr int block = 128;
    MarkupCount count;
    qsizetype i = 0;
    const char *const bytes = text.data();
    for (; i + block <= text.size(); i += block) {
        unsigned char angles = 0;
        unsigned char equals = 0;
        for (int j = 0; j < block; ++j) {
            angles += static_cast<unsigned char>(bytes[i + j] == '<');
            equals += static_cast<unsigned char>(bytes[i + j] == '=');
        }
        count.angles += angles;
        count.equals += equals;
    }
    for (; i < text.size(); ++i) {
        count.angles += qsizetype(text[i] == '<');
        count.equals += qsizetype(text[i] == '=');
    }
    return count;
}

qsizetype pastMostMarkup(QByteArrayView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if ((text[i] == '<' || text[i] == '=') && ++count > mostMarkup)
            return i;
    }
    return -1;
}

qsizetype tagWithMostAttributes(QByteArrayView text)
{
    qsizetype i = 0;
    while ((i = text.indexOf('<', i)) >= 0) {
        const qsizetype start = i++;
        if (i < text.size() && (text[i] == '!' || text[i] == '?' || text[i] == '/'))
            continue;
        int attributes = 0;
        char quote = 0;
        for (; i < text.size() && text[i] != '<'; ++i) {
            const char c = text[i];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            } else if (c == '=' && ++attributes > mostAttributes) {
                return start;
            }
        }
    }
    return -1;
}

qsizetype pastLongestText(QByteArrayView text)
{
    for (qsizetype from = 0; from < text.size();) {
        qsizetype next = text.indexOf('<', from);
        if (next < 0)
            next = text.size();
        if (next - from > mostText) {
            // The stretch starts with the rest of a tag.
            const qsizetype start = from + text.sliced(from, next - from).indexOf('>') + 1;
            if (next - start > mostText)
                return start + mostText;
        }
        from = next + 1;
    }
    return -1;
}

qsizetype expansionBudget(qsizetype size)
{
    return 1'000'000 + size;
}

std::optional<Overflow> expansionOverflow(xmlDocPtr unexpanded, qsizetype budget, qsizetype size)
{
    Expansions expansions(unexpanded, std::max(budget, mostText));
    qsizetype nodesAndValues = 0;
    qsizetype text = 0;
    std::optional<Overflow> overflow;
    forEachNode(unexpanded, [&](xmlNodePtr node) {
        if (overflow || node->type != XML_ENTITY_REF_NODE)
            return;
        const bool inAttribute = node->parent && node->parent->type == XML_ATTRIBUTE_NODE;
        const Expansions::Expansion expansion = expansions.of(node->name);
        const bool isText = !inAttribute && !expansion.hasMarkup;
        qsizetype &total = isText ? text : nodesAndValues;
        total = std::min(total + expansion.size, std::numeric_limits<qsizetype>::max() / 2);
        if (total <= (isText ? mostText : budget))
            return;
        xmlNodePtr const holder = inAttribute ? node->parent->parent : node->parent;
        const long line = std::max(1L, holder ? xmlGetLineNo(holder) : 1L);
        const bool isRunaway = isText && total > 10 * size;
        overflow = Overflow{isRunaway ? u"Detected an entity reference loop"_s : u"Entity expansion too large"_s, line};
    });
    return overflow;
}

} // namespace Raveridizi::Xml
