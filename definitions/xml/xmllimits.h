#pragma once

// Inside the XML document's load: the bounds that keep it within time and
// memory for any answer. The markup is counted on the bytes before libxml2
// sees them; what entities expand to is measured on the tree parsed without
// expanding them, before a second parse expands them.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

struct _xmlDoc;

namespace Raveridizi::Xml {

// Each "<" starts at most one node (element, comment, processing instruction,
// CDATA section) and the text after it, each "=" at most one attribute and
// its value: so this many of them bound the tree to a few hundred megabytes.
// A dictionary answer holds a few hundred.
constexpr qsizetype mostMarkup = 1'000'000;

// libxml2 2.9 checks each attribute of a start tag against all the ones
// before it, so a tag's time grows with the square of its attributes (and
// namespace declarations). A dictionary answer's elements have a few.
constexpr int mostAttributes = 1'000;

// libxml2's own bound on one text or attribute value, in bytes.
constexpr qsizetype mostText = 10'000'000;

// How many "<" and "=" the text holds: counted in blocks of a fixed size that
// the compiler vectorises.
struct MarkupCount
{
    qsizetype angles = 0;
    qsizetype equals = 0;
};

MarkupCount markupCount(QByteArrayView text);

// Where the markup passes mostMarkup, or -1.
qsizetype pastMostMarkup(QByteArrayView text);

// Where a start tag with more than mostAttributes attributes begins, or -1.
// A value holds no "<", so each tag ends by the next one at the latest.
qsizetype tagWithMostAttributes(QByteArrayView text);

// Where a stretch of text between two tags passes 10,000,000 bytes, or -1.
// libxml2 2.9 holds one text to that only while it grows piece by piece, as
// it does when its input is converted; UTF-8 it reads whole, at once.
qsizetype pastLongestText(QByteArrayView text);

// The bytes that entities may expand to, in element text and attribute values
// together: as much as the answer could spell out itself, and a megabyte.
qsizetype expansionBudget(qsizetype size);

// Where the expansion of entities passes its bounds, and why.
struct Overflow
{
    QString reason;
    long line = 0; // of the element whose text or attribute value holds the reference
};

// What entities expand to is bounded in two parts. Attribute values and the
// nodes that entities holding markup make, together: by `budget`. Text in
// element content: by 10,000,000 bytes, libxml2's own limit for one text.
// Text that grows far beyond the answer fails as libxml2 itself words it,
// whichever release finds it first.
std::optional<Overflow> expansionOverflow(_xmlDoc *unexpanded, qsizetype budget, qsizetype size);

} // namespace Raveridizi::Xml
