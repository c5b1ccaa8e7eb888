#include "xmlnode.h"

#include <pugixml.hpp>

namespace Raveridizi {

XmlNode XmlNode::firstChild() const
{
    return XmlNode(pugi::xml_node(m_node).first_child().internal_object());
}

XmlNode XmlNode::lastChild() const
{
    return XmlNode(pugi::xml_node(m_node).last_child().internal_object());
}

XmlNodeList XmlNode::childNodes() const
{
    XmlNodeList list;
    for (pugi::xml_node child : pugi::xml_node(m_node).children())
        list.m_nodes.push_back(XmlNode(child.internal_object()));
    return list;
}

bool XmlNode::hasChildNodes() const
{
    return !pugi::xml_node(m_node).first_child().empty();
}

XmlNodeList XmlNode::attributes() const
{
    XmlNodeList list;
    for (pugi::xml_attribute attribute : pugi::xml_node(m_node).attributes())
        list.m_nodes.push_back(XmlNode(attribute.internal_object()));
    return list;
}

QString XmlNode::nodeValue() const
{
    if (m_attribute)
        return QString::fromUtf8(pugi::xml_attribute(m_attribute).value());
    const pugi::xml_node node(m_node);
    if (node.type() == pugi::node_element)
        return QString();
    return QString::fromUtf8(node.value());
}

} // namespace Raveridizi
