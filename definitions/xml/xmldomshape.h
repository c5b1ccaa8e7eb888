#pragma once

// Inside the XML document's load: two touches to libxml2's tree that the
// definition text depends on. A reference to an entity that only an unread
// external DTD might declare leaves no node, so the text around it stays one
// node; and an element's namespace declarations and other attributes keep
// the order their start tag wrote them in (libxml2 keeps the two apart), so
// that the first attribute written, the headword, comes first.

#include <QByteArrayView>

#include <deque>
#include <string>

struct _xmlDoc;

namespace Raveridizi::Xml {

// Takes out the node of each reference to an entity never declared (an
// unread external DTD might have declared it), joining the text around it.
void withoutUndeclaredEntities(_xmlDoc *document);

// Points each element that has namespace declarations as well as other
// attributes at the order its start tag wrote them in, kept in `orders`.
void keepAttributeOrders(_xmlDoc *document, QByteArrayView text, std::deque<std::string> &orders);

} // namespace Raveridizi::Xml
