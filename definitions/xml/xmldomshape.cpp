#include "xml/xmldomshape.h"

#include "xml/xmlbytes.h"
#include "xml/xmltreewalk.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Raveridizi::Xml {

namespace {

// Takes `node` out of the tree and frees it; text on either side of it is
// joined.
void removeNode(xmlNodePtr node)
{
    xmlNodePtr const before = node->prev;
    xmlNodePtr const after = node->next;
    xmlUnlinkNode(node);
    xmlFreeNode(node);
    if (before && after && before->type == XML_TEXT_NODE && after->type == XML_TEXT_NODE)
        xmlTextMerge(before, after);
}

// The start tags of the document's own text (not those inside its DTD,
// comments, CDATA sections or processing instructions) that write both
// namespace declarations and other attributes: their name, and the names of
// the declarations and the attributes, each in the order written.
struct MixedStartTag
{
    std::string signature; // element, declarations and attributes
    std::string order;     // "n" for a declaration, "a" for an attribute
};

std::string declarationPrefix(QByteArrayView name)
{
    return name.size() > 6 ? std::string(name.sliced(6).data(), size_t(name.size() - 6)) : std::string();
}

std::vector<MixedStartTag> mixedStartTags(QByteArrayView text)
{
    std::vector<MixedStartTag> tags;
    const auto skipTo = [&](qsizetype from, QByteArrayView end) {
        const qsizetype at = text.indexOf(end, from);
        return at < 0 ? text.size() : at + end.size();
    };
    const auto isNameEnd = [](char c) { return isXmlSpace(c) || c == '=' || c == '>' || c == '/'; };
    qsizetype i = 0;
    while ((i = text.indexOf('<', i)) >= 0) {
        const QByteArrayView rest = text.sliced(i);
        if (rest.startsWith("<!--")) {
            i = skipTo(i + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = skipTo(i + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            i = skipTo(i + 2, "?>");
        } else if (rest.startsWith("<!")) { // the DOCTYPE, internal subset and all
            int depth = 0;
            for (i += 2; i < text.size(); ++i) {
                const char c = text[i];
                if (c == '"' || c == '\'')
                    i = skipTo(i + 1, QByteArrayView(&c, 1)) - 1;
                else if (text.sliced(i).startsWith("<!--"))
                    i = skipTo(i + 4, "-->") - 1;
                else if (text.sliced(i).startsWith("<?"))
                    i = skipTo(i + 2, "?>") - 1;
                else if (c == '[')
                    ++depth;
                else if (c == ']')
                    --depth;
                else if (c == '>' && depth <= 0)
                    break;
            }
        } else if (rest.startsWith("</")) {
            i += 2;
        } else {
            qsizetype j = i + 1;
            while (j < text.size() && !isNameEnd(text[j]))
                ++j;
            std::string element(text.data() + i + 1, size_t(j - i - 1));
            std::string declarations;
            std::string attributes;
            std::string order;
            while (j < text.size()) {
                while (j < text.size() && isXmlSpace(text[j]))
                    ++j;
                if (j >= text.size() || text[j] == '>' || text[j] == '/')
                    break;
                const qsizetype nameStart = j;
                while (j < text.size() && !isNameEnd(text[j]))
                    ++j;
                const QByteArrayView name = text.sliced(nameStart, j - nameStart);
                while (j < text.size() && text[j] != '"' && text[j] != '\'')
                    ++j;
                if (j < text.size())
                    j = skipTo(j + 1, QByteArrayView(text.data() + j, 1));
                if (name == "xmlns" || name.startsWith("xmlns:")) {
                    order += 'n';
                    declarations += declarationPrefix(name) + '\n';
                } else {
                    order += 'a';
                    attributes.append(name.data(), size_t(name.size())) += '\n';
                }
            }
            if (!declarations.empty() && !attributes.empty())
                tags.push_back({element + '\t' + declarations + '\t' + attributes, order});
            i = j;
        }
    }
    return tags;
}

std::string qualifiedName(const xmlNs *ns, const xmlChar *name)
{
    std::string whole;
    if (ns && ns->prefix)
        whole.append(reinterpret_cast<const char *>(ns->prefix)) += ':';
    return whole.append(reinterpret_cast<const char *>(name));
}

std::string signatureOf(const xmlNode *element)
{
    std::string declarations;
    for (const xmlNs *declaration = element->nsDef; declaration; declaration = declaration->next) {
        if (declaration->prefix)
            declarations.append(reinterpret_cast<const char *>(declaration->prefix));
        declarations += '\n';
    }
    std::string attributes;
    for (const xmlAttr *attribute = element->properties; attribute; attribute = attribute->next)
        attributes.append(qualifiedName(attribute->ns, attribute->name)) += '\n';
    return qualifiedName(element->ns, element->name) + '\t' + declarations + '\t' + attributes;
}

} // namespace

void withoutUndeclaredEntities(xmlDocPtr document)
{
    std::vector<xmlNodePtr> removed;
    forEachNode(document, [&](xmlNodePtr node) {
        if (node->type == XML_ENTITY_REF_NODE)
            removed.push_back(node);
    });
    for (xmlNodePtr node : removed)
        removeNode(node);
}

void keepAttributeOrders(xmlDocPtr document, QByteArrayView text, std::deque<std::string> &orders)
{
    const std::vector<MixedStartTag> tags = mixedStartTags(text);
    if (tags.empty())
        return;
    std::unordered_map<std::string, std::vector<const std::string *>> written;
    for (const MixedStartTag &tag : tags)
        written[tag.signature].push_back(&tag.order);
    std::unordered_map<std::string, size_t> taken;
    forEachNode(document, [&](xmlNodePtr node) {
        if (node->type != XML_ELEMENT_NODE || !node->nsDef || !node->properties)
            return;
        const std::string signature = signatureOf(node);
        const auto found = written.find(signature);
        if (found == written.end())
            return;
        // Same tags, same orders in turn; an element an entity made has no
        // start tag of its own, and takes the last.
        size_t &next = taken[signature];
        orders.push_back(*found->second[std::min(next++, found->second.size() - 1)]);
        node->_private = &orders.back();
    });
}

} // namespace Raveridizi::Xml
