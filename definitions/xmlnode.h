#pragma once

// Read-only handles on the nodes of an XmlDocument: elements, text, CDATA
// sections, comments, processing instructions and attributes. A handle is a
// small value; it is valid while its document is loaded and dangles once the
// document is closed, reloaded or destroyed. A default-constructed handle is
// "no node": every operation on it gives no node, no children and an empty
// value, so a walk down a path of missing nodes needs no checks on the way.

#include <QString>

#include <vector>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
} // namespace pugi

namespace Raveridizi {

class XmlNodeList;

class XmlNode final
{
public:
    XmlNode() = default;

    bool isNull() const noexcept { return !m_node && !m_attribute; }
    explicit operator bool() const noexcept { return !isNull(); }

    // An attribute has no children: its only content is its value.
    XmlNode firstChild() const;
    XmlNode lastChild() const;
    XmlNodeList childNodes() const;
    bool hasChildNodes() const;

    // In the order written in the start tag; empty for anything but an element.
    XmlNodeList attributes() const;

    // Text of a text, CDATA or comment node, content of a processing
    // instruction, value of an attribute; empty for an element.
    QString nodeValue() const;

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct *node) noexcept : m_node(node) { }
    explicit XmlNode(pugi::xml_attribute_struct *attribute) noexcept : m_attribute(attribute) { }

    pugi::xml_node_struct *m_node = nullptr;
    pugi::xml_attribute_struct *m_attribute = nullptr;
};

class XmlNodeList final
{
public:
    qsizetype length() const noexcept { return qsizetype(m_nodes.size()); }
    // No node for an index outside 0 .. length() - 1.
    XmlNode item(qsizetype index) const noexcept
    {
        return index >= 0 && index < length() ? m_nodes[size_t(index)] : XmlNode();
    }

private:
    friend class XmlNode;
    friend class XmlDocument;

    std::vector<XmlNode> m_nodes;
};

} // namespace Raveridizi
