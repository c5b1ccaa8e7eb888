#include "testfiles.h"
#include "xml/xmldocument.h"

#include <QFile>
#include <QTemporaryFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

QStringList childValues(const XmlNode &node)
{
    QStringList values;
    const XmlNodeList children = node.childNodes();
    for (qsizetype i = 0; i < children.length(); ++i)
        values << children.item(i).nodeValue();
    return values;
}

QByteArray utf16(const QString &text, QStringConverter::Encoding encoding, bool withBom)
{
    QStringEncoder encoder(encoding, withBom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

QByteArray nested(const QByteArray &open, const QByteArray &inner, const QByteArray &close, int depth)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

} // namespace

class TestXmlDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void childNodes_data();
    void childNodes();
    void attributesInWrittenOrder();
    void namespaceDeclarationsInWrittenOrder_data();
    void namespaceDeclarationsInWrittenOrder();
    void elementsByTagName();
    void encodings_data();
    void encodings();
    void serializationKeepsTheDocument();
    void failures_data();
    void failures();
    void failedOrClosedDocumentIsInactive();
    void entities_data();
    void entities();
    void deepNesting();
    void nineMegabytesOfText();
    void documentsKeepTheirOwnMemory();
    void hostileAnswers_data();
    void hostileAnswers();

private:
    QTemporaryDir m_dir;
    QString m_secretDtdUrl;
    QString m_secretTextUrl;
};

void TestXmlDocument::initTestCase()
{
    // libxml2 then reports on standard error whatever it does with catalogs.
    qputenv("XML_DEBUG_CATALOG", "1");
    QVERIFY(m_dir.isValid());
    const QString dtd = m_dir.filePath(u"secret.dtd"_s);
    QVERIFY(writeFile(dtd, "<!ENTITY secret \"TOP-SECRET\">\n"));
    m_secretDtdUrl = u"file://"_s + dtd;
    const QString text = m_dir.filePath(u"secret.txt"_s);
    QVERIFY(writeFile(text, "TOP-SECRET"));
    m_secretTextUrl = u"file://"_s + text;
}

void TestXmlDocument::childNodes_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("white space between tags is no node")
        << QByteArray("<t>\n\t<a>1</a>\r\n  <b/> \t</t>") << QStringList{u""_s, u""_s};
    QTest::newRow("white space alone is no node") << QByteArray("<t> \r\n\t</t>") << QStringList{};
    QTest::newRow("white space after a comment is no node")
        << QByteArray("<t>x<!--c--> \n</t>") << QStringList{u"x"_s, u"c"_s};
    QTest::newRow("text keeps its own white space")
        << QByteArray("<t>  x \n<a/> </t>") << QStringList{u"  x \n"_s, u""_s};
    QTest::newRow("white-space CDATA is a node") << QByteArray("<t><![CDATA[ ]]></t>") << QStringList{u" "_s};
    QTest::newRow("CDATA sections that follow each other are one node")
        << QByteArray("<t><![CDATA[a]]><![CDATA[]]><![CDATA[b]]></t>") << QStringList{u"ab"_s};
    QTest::newRow("CDATA is not unescaped")
        << QByteArray("<t><![CDATA[<b>&amp;</b>]]></t>") << QStringList{u"<b>&amp;</b>"_s};
    QTest::newRow("comment") << QByteArray("<t><!-- a note --></t>") << QStringList{u" a note "_s};
    QTest::newRow("processing instruction")
        << QByteArray("<t><?render mode=\"fast\"?></t>") << QStringList{u"mode=\"fast\""_s};
    QTest::newRow("text around a comment is two nodes")
        << QByteArray("<t>x<!--c-->y</t>") << QStringList{u"x"_s, u"c"_s, u"y"_s};
    QTest::newRow("element value is empty") << QByteArray("<t><a>inner</a></t>") << QStringList{u""_s};
    QTest::newRow("empty element") << QByteArray("<t/>") << QStringList{};
    QTest::newRow("predefined entities and references")
        << QByteArray("<t>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x20AC;&#x1D400;</t>")
        << QStringList{u"<>&\"'AB\u20ac\U0001D400"_s};
    QTest::newRow("line breaks normalized") << QByteArray("<t>a\r\nb\rc</t>") << QStringList{u"a\nb\nc"_s};
    QTest::newRow("prefixed names as written")
        << QByteArray("<r xmlns:m=\"urn:m\"><m:t>one</m:t><t>two</t></r>") << QStringList{u"two"_s};
}

void TestXmlDocument::childNodes()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, values);

    XmlDocument document;
    QVERIFY2(document.load(xml), qPrintable(document.failure().reason));
    const XmlNode t = document.elementsByTagName(u"t"_s).item(0);
    QVERIFY(t);
    QCOMPARE(childValues(t), values);
    QCOMPARE(t.hasChildNodes(), !values.isEmpty());
    QCOMPARE(t.firstChild().nodeValue(), values.value(0));
    QCOMPARE(t.lastChild().nodeValue(), values.value(values.size() - 1));
    QCOMPARE(bool(t.firstChild()), !values.isEmpty());
    QVERIFY(!t.childNodes().item(values.size()));
    QVERIFY(!t.childNodes().item(-1));

    // The same nodes, sibling by sibling.
    const XmlNodeList children = t.childNodes();
    XmlNode sibling = t.firstChild();
    for (qsizetype i = 0; i < children.length(); ++i, sibling = sibling.nextSibling())
        QVERIFY(sibling == children.item(i));
    QVERIFY(!sibling);
    QVERIFY(t.lastChild() == children.item(children.length() - 1));
}

void TestXmlDocument::attributesInWrittenOrder()
{
    XmlDocument document;
    QVERIFY(document.load("<r><t z=\"1\" a='2' m=\"x&#9;y\" b=\"&lt;&amp;&#x41;\">text</t></r>"));
    const XmlNode t = document.elementsByTagName(u"t"_s).item(0);
    const XmlNodeList attributes = t.attributes();
    QCOMPARE(attributes.length(), 4);
    QStringList values;
    for (qsizetype i = 0; i < attributes.length(); ++i)
        values << attributes.item(i).nodeValue();
    QCOMPARE(values, (QStringList{u"1"_s, u"2"_s, u"x\ty"_s, u"<&A"_s}));
    QVERIFY(!attributes.item(4));

    // Attributes are not children, and hold none.
    QCOMPARE(childValues(t), QStringList{u"text"_s});
    QVERIFY(!attributes.item(0).hasChildNodes());
    QVERIFY(!attributes.item(0).firstChild());
    QCOMPARE(attributes.item(0).childNodes().length(), 0);

    QCOMPARE(document.elementsByTagName(u"r"_s).item(0).attributes().length(), 0);
    QCOMPARE(t.firstChild().attributes().length(), 0);

    // A namespace declaration is an attribute as well.
    QVERIFY(document.load("<entry xmlns=\"urn:d\" id=\"moss[1]\"/>"));
    const XmlNodeList declared = document.elementsByTagName(u"entry"_s).item(0).attributes();
    QCOMPARE(declared.length(), 2);
    QCOMPARE(declared.item(0).nodeValue(), u"urn:d"_s);
    QCOMPARE(declared.item(1).nodeValue(), u"moss[1]"_s);
}

void TestXmlDocument::namespaceDeclarationsInWrittenOrder_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("values"); // of the attributes of every element "t", in document order

    QTest::newRow("declaration after an attribute")
        << QByteArray("<t id=\"moss[1]\" xmlns:a=\"urn:x\"/>") << QStringList{u"moss[1] urn:x"_s};
    QTest::newRow("declarations and attributes interleaved")
        << QByteArray("<t a:x=\"1\" xmlns=\"urn:d\" y=\"2\" xmlns:a=\"urn:a\" z='3'/>")
        << QStringList{u"1 urn:d 2 urn:a 3"_s};
    QTest::newRow("same attributes, each element its own order")
        << QByteArray("<r><t x=\"1\" xmlns=\"urn:1\"/><t xmlns=\"urn:2\" x=\"2\"/><t x=\"3\" xmlns=\"urn:3\"/></r>")
        << QStringList{u"1 urn:1"_s, u"urn:2 2"_s, u"3 urn:3"_s};
    QTest::newRow("look-alikes in a comment, CDATA, an instruction, the DOCTYPE and a value")
        << QByteArray("<!DOCTYPE r [<!-- <t xmlns='c' x='c'/> --><!ENTITY e \"<t x='d' xmlns='d'/>\">]>"
                      "<r><!-- <t xmlns=\"c\" x=\"c\"/> --><![CDATA[<t xmlns='c' x='c'>]]><?pi <t xmlns='p' x='p'>?>"
                      "<t v=\"a>b\" w='x=&quot;1&quot; xmlns=&quot;q&quot;' xmlns=\"urn:t\"/></r>")
        << QStringList{u"a>b x=\"1\" xmlns=\"q\" urn:t"_s};
    QTest::newRow("declarations first, as libxml2 keeps them")
        << QByteArray("<t xmlns=\"urn:d\" xmlns:a=\"urn:a\" a:x=\"1\"/>") << QStringList{u"urn:d urn:a 1"_s};
}

void TestXmlDocument::namespaceDeclarationsInWrittenOrder()
{
    QFETCH(QByteArray, xml);

    XmlDocument document;
    QVERIFY2(document.load(xml), qPrintable(document.failure().reason));
    QStringList found;
    const XmlNodeList elements = document.elementsByTagName(u"t"_s);
    for (qsizetype i = 0; i < elements.length(); ++i) {
        const XmlNodeList attributes = elements.item(i).attributes();
        QStringList each;
        for (qsizetype j = 0; j < attributes.length(); ++j)
            each << attributes.item(j).nodeValue();
        found << each.join(u' ');
    }
    QTEST(found, "values");
}

void TestXmlDocument::elementsByTagName()
{
    XmlDocument document;
    QVERIFY(document.load("<?a x?><r><!--a--><a id=\"1\"><a id=\"2\"><b><a id=\"3\"/></b></a></a>"
                          "<A id=\"upper\"/><b><a id=\"4\">a</a></b></r>"));
    const XmlNodeList found = document.elementsByTagName(u"a"_s);
    QStringList ids;
    for (qsizetype i = 0; i < found.length(); ++i)
        ids << found.item(i).attributes().item(0).nodeValue();
    QCOMPARE(ids, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    QVERIFY(!found.item(found.length()));
    QCOMPARE(document.elementsByTagName(u"r"_s).length(), 1);
    QCOMPARE(document.elementsByTagName(u"x"_s).length(), 0);
    QCOMPARE(document.elementsByTagName(QString()).length(), 0);

    // What the DOCTYPE declares is found only where it is used.
    QVERIFY(document.load("<!DOCTYPE r [<!ENTITY e \"<a id='5'/>\">]><r><a id=\"4\"/>&e;&e;</r>"));
    QCOMPARE(document.elementsByTagName(u"a"_s).length(), 3);
}

void TestXmlDocument::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The answer holds "é€ÿ" in every encoding that can write it.
    const QString withDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<t>\u00e9\u20ac\u00ff</t>"_s;
    const QString plain = u"<t>\u00e9\u20ac\u00ff</t>"_s;
    QTest::newRow("UTF-8") << plain.toUtf8();
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + plain.toUtf8();
    QTest::newRow("UTF-8 declared") << (u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"_s + plain).toUtf8();
    QTest::newRow("UTF-16LE with BOM") << utf16(withDeclaration, QStringConverter::Utf16LE, true);
    QTest::newRow("UTF-16BE with BOM") << utf16(withDeclaration, QStringConverter::Utf16BE, true);
    QTest::newRow("UTF-16LE without BOM") << utf16(withDeclaration, QStringConverter::Utf16LE, false);
    QTest::newRow("UTF-16BE without BOM") << utf16(withDeclaration, QStringConverter::Utf16BE, false);
    QTest::newRow("windows-1252 declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><t>\xe9\x80\xff</t>");
    QTest::newRow("ISO-8859-1 declared, CR LF lines")
        << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<t>\xe9&#x20AC;\xff</t>\r\n");
}

void TestXmlDocument::encodings()
{
    QFETCH(QByteArray, bytes);

    XmlDocument document;
    QVERIFY2(document.load(bytes), qPrintable(document.failure().reason));
    QCOMPARE(document.elementsByTagName(u"t"_s).item(0).firstChild().nodeValue(), u"\u00e9\u20ac\u00ff"_s);
    QVERIFY(document.xml().endsWith(u"\n<t>\u00e9\u20ac\u00ff</t>\n"_s));
}

void TestXmlDocument::serializationKeepsTheDocument()
{
    const QByteArray answer = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                              "<!DOCTYPE entry_list>\n"
                              "<!-- served -->\n"
                              "<entry_list version=\"1.0\">\n"
                              "\t<entry id='caf\xe9[1]' b=\"x &amp; y\">\n"
                              "\t\t<dt>:a &lt;cosy&gt; place <![CDATA[<raw>]]><?pi data?><vi/></dt>\n"
                              "\t</entry>\n"
                              "</entry_list>\n";
    // The text is decoded, so the declaration names UTF-8; everything else
    // stays, white space between tags included.
    const QString expected = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE entry_list>\n<!-- served -->\n"
                             "<entry_list version=\"1.0\">\n\t<entry id=\"caf\u00e9[1]\" b=\"x &amp; y\">\n"
                             "\t\t<dt>:a &lt;cosy&gt; place <![CDATA[<raw>]]><?pi data?><vi/></dt>\n\t</entry>\n"
                             "</entry_list>\n"_s;

    XmlDocument document;
    QVERIFY(document.load(answer));
    QCOMPARE(document.xml(), expected);

    // The text reads back as the same document.
    XmlDocument again;
    QVERIFY(again.load(expected.toUtf8()));
    QCOMPARE(again.xml(), expected);

    // Entities show expanded, under the DOCTYPE that declares them.
    QVERIFY(document.load("<!DOCTYPE a [<!ENTITY e \"&#233;\">]><a b=\"&e;\">&e;</a>"));
    QCOMPARE(document.xml(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE a [\n<!ENTITY e \"&#233;\">\n]>\n"
                             "<a b=\"\u00e9\">\u00e9</a>\n"_s);
}

void TestXmlDocument::failures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<qsizetype>("line");
    QTest::addColumn<QString>("sourceText");

    // Not well-formed XML 1.0.
    QTest::newRow("undeclared entity") << QByteArray("<html>\n<p>a&nbsp;b</p>\n</html>")
                                       << u"Entity 'nbsp' not defined"_s << qsizetype(2) << u"<p>a&nbsp;b</p>"_s;
    QTest::newRow("text after the root") << QByteArray("<a>x</a>\nService Unavailable\n")
                                         << u"Extra content at the end of the document"_s << qsizetype(2)
                                         << u"Service Unavailable"_s;
    QTest::newRow("second root") << QByteArray("<entry_list/>\n\n<entry_list/>")
                                 << u"Extra content at the end of the document"_s << qsizetype(3) << u"<entry_list/>"_s;
    QTest::newRow("duplicate attribute") << QByteArray("<a>\n<entry id=\"x\" id=\"y\"/></a>")
                                         << u"Attribute id redefined"_s << qsizetype(2)
                                         << u"<entry id=\"x\" id=\"y\"/></a>"_s;
    QTest::newRow("< in an attribute value") << QByteArray("<a>\n\n<b c=\"1<2\"/></a>")
                                             << u"Unescaped '<' not allowed in attributes values"_s << qsizetype(3)
                                             << u"<b c=\"1<2\"/></a>"_s;
    QTest::newRow("end tag mismatch") << QByteArray("<a>\n<b>\n</c></a>")
                                      << u"Opening and ending tag mismatch: b line 2 and c"_s << qsizetype(3)
                                      << u"</c></a>"_s;
    QTest::newRow("unclosed") << QByteArray("<entry_list>\n<entry id=\"x\">\n<dt>:abc")
                              << u"Premature end of data in tag dt line 3"_s << qsizetype(3) << u"<dt>:abc"_s;
    QTest::newRow("declaration after white space")
        << QByteArray("\n<?xml version=\"1.0\"?><a/>") << u"XML declaration allowed only at the start of the document"_s
        << qsizetype(2) << u"<?xml version=\"1.0\"?><a/>"_s;
    QTest::newRow("declaration after a byte order mark and a comment")
        << QByteArray("\xEF\xBB\xBF<!-- x --><?xml version=\"1.0\"?><a/>")
        << u"XML declaration allowed only at the start of the document"_s << qsizetype(1)
        << u"<!-- x --><?xml version=\"1.0\"?><a/>"_s;
    QTest::newRow("bytes not UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>caf\xe9</a>")
        << u"Input is not proper UTF-8, indicate encoding ! Bytes: 0xE9 0x3C 0x2F 0x61"_s << qsizetype(2)
        << u"<a>caf\ufffd</a>"_s;
    QTest::newRow("bytes not Shift_JIS")
        << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a>\n\x82\xa0\x81</a>")
        << u"input conversion failed due to input error, bytes 0x81 0x3C 0x2F 0x61"_s << qsizetype(1)
        << u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>"_s;
    QTest::newRow("lone surrogate in UTF-16")
        << QByteArray("\xFF\xFE<\0a\0>\0\n\0\x00\xD8<\0/\0a\0>\0", 20) << u"input conversion failed due to input error, bytes 0x00 0xD8 0x3C 0x00"_s
        << qsizetype(1) << u"<a>"_s;
    QTest::newRow("control character") << QByteArray("<a>\n&#1;</a>") << u"xmlParseCharRef: invalid xmlChar value 1"_s
                                       << qsizetype(2) << u"&#1;</a>"_s;
    QTest::newRow("CR LF lines") << QByteArray("<a>\r\n<b x=1/>\r\n</a>") << u"AttValue: \" or ' expected"_s
                                 << qsizetype(2) << u"<b x=1/>"_s;
    QTest::newRow("CR lines") << QByteArray("<a>\r<b>\r<!-- x</b></a>") << u"Comment not terminated"_s
                              << qsizetype(3) << u"<!-- x</b></a>"_s;
    QTest::newRow("empty") << QByteArray() << u"Document is empty"_s << qsizetype(1) << QString();
    QTest::newRow("white space only") << QByteArray("  \n  ") << u"Start tag expected, '<' not found"_s
                                      << qsizetype(2) << u"  "_s;
    QTest::newRow("plain text") << QByteArray("Service Unavailable") << u"Start tag expected, '<' not found"_s
                                << qsizetype(1) << u"Service Unavailable"_s;
    QTest::newRow("NUL after the root") << QByteArray("<a>x</a>\0<b/>", 13) << u"Invalid character U+0000"_s
                                        << qsizetype(1) << u"<a>x</a>\0<b/>"_s;
    QTest::newRow("long name in the reason")
        << "<" + QByteArray(1000, 'n') + "></a>"_ba
        << u"Opening and ending tag mismatch: "_s + QString(64, u'n') + u"..."_s << qsizetype(1)
        << u"<"_s + QString(1000, u'n') + u"></a>"_s;

    // What the encoding declaration names.
    QTest::newRow("unknown encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-no-such\"?>\n<a/>")
        << u"Unsupported encoding x-no-such"_s << qsizetype(1)
        << u"<?xml version=\"1.0\" encoding=\"x-no-such\"?>"_s;
    // The reason is one line of an error message: the name can't break it or flood it.
    QTest::newRow("line break in the encoding name")
        << QByteArray("<?xml version=\"0.0\" encoding=\"ISO\r\n-8859-1\"?>\n<a/>") << u"Unsupported version '0.0'"_s
        << qsizetype(1) << u"<?xml version=\"0.0\" encoding=\"ISO"_s;
    QTest::newRow("long encoding name")
        << "<?xml version=\"1.0\" encoding=\"x-"_ba + QByteArray(1000, 'a') + "\"?><a/>"_ba
        << u"Unsupported encoding x-"_s + QString(74, u'a') + u"..."_s << qsizetype(1)
        << u"<?xml version=\"1.0\" encoding=\"x-"_s + QString(1000, u'a') + u"\"?><a/>"_s;
    QTest::newRow("UTF-16 named in 8-bit text")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>")
        << u"Document labelled UTF-16 but has UTF-8 content"_s << qsizetype(1)
        << u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>"_s;
    QTest::newRow("ISO-8859-1 source quoted as UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xe9t\xe9</b>")
        << u"Opening and ending tag mismatch: a line 2 and b"_s << qsizetype(2) << u"<a>\ufffdt\ufffd</b>"_s;
    QTest::newRow("UTF-16 source decoded")
        << utf16(u"<a>\nna\u00efve</b>"_s, QStringConverter::Utf16LE, true)
        << u"Opening and ending tag mismatch: a line 1 and b"_s << qsizetype(2) << u"na\u00efve</b>"_s;
}

void TestXmlDocument::failures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(qsizetype, line);
    QFETCH(QString, sourceText);

    XmlDocument document;
    QVERIFY(!document.load(bytes));
    QCOMPARE(document.failure().reason, reason);
    QCOMPARE(document.failure().line, line);
    QCOMPARE(document.failure().sourceText, sourceText);
}

void TestXmlDocument::failedOrClosedDocumentIsInactive()
{
    XmlDocument document;
    QVERIFY(!document.isActive());
    QVERIFY(document.load("<a><b/></a>"));
    QVERIFY(document.isActive());
    QCOMPARE(document.failure().reason, QString());

    QVERIFY(!document.load("<a><b></a>"));
    QVERIFY(!document.isActive());
    QCOMPARE(document.elementsByTagName(u"b"_s).length(), 0);
    QCOMPARE(document.xml(), QString());

    QVERIFY(document.load("<a><b/></a>"));
    QCOMPARE(document.failure().line, 0);
    document.close();
    QVERIFY(!document.isActive());
    QCOMPARE(document.elementsByTagName(u"b"_s).length(), 0);
    QCOMPARE(document.xml(), QString());
}

void TestXmlDocument::entities_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("values"); // of the children of r
    QTest::addColumn<QString>("reason");     // of the failure, or null when the document loads

    QTest::newRow("internal entity, in text and attribute")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"expanded\">]><r a=\"&e;\">&e;</r>") << QStringList{u"expanded"_s}
        << QString();
    QTest::newRow("entity with markup joins the text around it")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"x<b>y</b>z\">]><r>a&e;c</r>")
        << QStringList{u"ax"_s, u""_s, u"zc"_s} << QString();
    QTest::newRow("nested entities") << QByteArray("<!DOCTYPE r [<!ENTITY a \"A\"><!ENTITY b \"&a;-&a;\">]><r>&b;</r>")
                                     << QStringList{u"A-A"_s} << QString();
    QTest::newRow("entity of white space is no node")
        << QByteArray("<!DOCTYPE r [<!ENTITY s \" \">]><r><b/>&s;<b/></r>") << QStringList{u""_s, u""_s} << QString();

    // Nothing outside the bytes is read: an external entity expands to nothing.
    QTest::newRow("external entity to /etc/passwd")
        << QByteArray("<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]><r>a&xxe;b</r>")
        << QStringList{u"ab"_s} << QString();
    const QByteArray textUrl = m_secretTextUrl.toUtf8();
    QTest::newRow("external entity to a file")
        << "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"" + textUrl + "\">]><r>a&xxe;b</r>" << QStringList{u"ab"_s}
        << QString();
    QTest::newRow("external entity over http")
        << QByteArray("<!DOCTYPE r [<!ENTITY web SYSTEM \"http://127.0.0.1:9/x\">]><r>a&web;b</r>")
        << QStringList{u"ab"_s} << QString();
    const QByteArray dtdUrl = m_secretDtdUrl.toUtf8();
    QTest::newRow("external DTD") << "<!DOCTYPE r SYSTEM \"" + dtdUrl + "\"><r>a&secret;b</r>"
                                  << QStringList{u"ab"_s} << QString();
    QTest::newRow("external parameter entity")
        << "<!DOCTYPE r [<!ENTITY % remote SYSTEM \"" + dtdUrl + "\"> %remote;]><r>a&secret;b</r>"
        << QStringList{u"ab"_s} << QString();
    QTest::newRow("external entity in an attribute")
        << "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"" + textUrl + "\">]><r a=\"&xxe;\"/>" << QStringList{}
        << u"Attribute references external entity 'xxe'"_s;

    // Expansion that blows up.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY lol" + QByteArray::number(i) + " \""
            + ("&lol" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    }
    laughs += "]>\n<r>&lol9;</r>";
    QTest::newRow("billion laughs") << laughs << QStringList{} << u"Detected an entity reference loop"_s;
    // Eight kilobytes that would make two million elements.
    QTest::newRow("thousand elements a thousand times")
        << "<!DOCTYPE r [<!ENTITY e \"" + QByteArray("<b/>").repeated(1000) + "\">]><r>"
            + QByteArray("&e;").repeated(2000) + "</r>"
        << QStringList{} << u"Entity expansion too large"_s;
    QTest::newRow("long text a hundred thousand times")
        << "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(100'000, 'x') + "\">]><r>" + QByteArray("&e;").repeated(100'000)
            + "</r>"
        << QStringList{} << u"Detected an entity reference loop"_s;
}

void TestXmlDocument::entities()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, values);
    QFETCH(QString, reason);

    XmlDocument document;
    const bool loaded = document.load(bytes);
    QCOMPARE(document.failure().reason, reason);
    QCOMPARE(loaded, reason.isNull());
    if (!loaded) {
        QCOMPARE(document.failure().line, bytes.count('\n') + 1);
        return;
    }
    const XmlNode r = document.elementsByTagName(u"r"_s).item(0);
    QCOMPARE(childValues(r), values);
    if (const XmlNode attribute = r.attributes().item(0))
        QCOMPARE(attribute.nodeValue(), values.value(0));
    const QString xml = document.xml();
    QVERIFY(!xml.contains(u"TOP-SECRET"_s));
    QVERIFY(!xml.contains(u"root:"_s));
}

void TestXmlDocument::deepNesting()
{
    // libxml2's limit: 257 levels load, one more does not.
    constexpr int depth = 257;
    const QByteArray deep = nested("<a>", "x", "</a>", depth);

    XmlDocument document;
    QVERIFY(document.load(deep));
    const XmlNodeList elements = document.elementsByTagName(u"a"_s);
    QCOMPARE(elements.length(), depth);
    QCOMPARE(childValues(elements.item(depth - 1)), QStringList{u"x"_s});
    QCOMPARE(document.xml(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s + QString::fromLatin1(deep) + u'\n');

    QVERIFY(!document.load(nested("<a>\n", "x", "</a>", depth + 1)));
    QCOMPARE(document.failure().reason, u"Elements nested deeper than 257 levels"_s);
    QCOMPARE(document.failure().line, depth + 1);
    QVERIFY(!document.load(nested("<a>", "x", "</a>", 100'000)));
    QVERIFY(!document.load("<!DOCTYPE r [" + QByteArray("<![").repeated(100'000) + "]><r/>"));
    QVERIFY(!document.load(QByteArray("<a>").repeated(100'000)));
    QCOMPARE(document.failure().line, 1);
}

void TestXmlDocument::nineMegabytesOfText()
{
    // libxml2's limit on one text: nine million bytes load, ten million do not.
    constexpr qsizetype size = 9'000'000;
    const QByteArray text(size, 'a');

    XmlDocument document;
    QVERIFY(document.load("<r>" + text + "</r>"));
    QCOMPARE(document.elementsByTagName(u"r"_s).item(0).firstChild().nodeValue().size(), size);

    const QByteArray tooLong(10'000'000, 'a');
    QVERIFY(!document.load("<r>\n" + tooLong + "</r>"));
    QCOMPARE(document.failure().reason, u"A text or attribute value longer than 10,000,000 bytes"_s);
    QCOMPARE(document.failure().line, 2);
    QCOMPARE(document.failure().sourceText.size(), tooLong.size() + 4);

    QVERIFY(!document.load("<r>" + text));
    QCOMPARE(document.failure().line, 1);
    QCOMPARE(document.failure().sourceText.size(), size + 3);
}

void TestXmlDocument::documentsKeepTheirOwnMemory()
{
    // Each tree is allocated as a whole and released as a whole, and what a
    // closed document leaves is used again: a document must never see another
    // one's memory, whatever the order of loads and closes, on any thread.
    const auto answer = [](int n) {
        QByteArray xml = "<r n=\"" + QByteArray::number(n) + "\">\n";
        for (int i = 0; i < 2'000; ++i)
            xml += "\t<dt>" + QByteArray::number(n) + " gloss " + QByteArray::number(i) + "</dt>\n";
        return xml + "</r>\n";
    };
    const auto intact = [](const XmlDocument &document, int n) {
        const XmlNodeList glosses = document.elementsByTagName(u"dt"_s);
        return document.elementsByTagName(u"r"_s).item(0).attributes().item(0).nodeValue() == QString::number(n)
            && glosses.length() == 2'000
            && glosses.item(1'999).firstChild().nodeValue() == u"%1 gloss 1999"_s.arg(n);
    };

    auto first = std::make_unique<XmlDocument>();
    QVERIFY(first->load(answer(1)));
    XmlDocument failed;
    QVERIFY(!failed.load(answer(2) + "<r/>"));
    XmlDocument second;
    QVERIFY(second.load(answer(3)));
    first.reset();
    XmlDocument third;
    QVERIFY(third.load(answer(4)));
    QVERIFY(!failed.load("<r>"));
    QVERIFY(intact(second, 3));
    QVERIFY(intact(third, 4));
    QCOMPARE(second.xml(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s + QString::fromLatin1(answer(3)));

    // Loaded on one thread and closed on another, while others load.
    std::vector<std::unique_ptr<XmlDocument>> documents(4);
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < int(documents.size()); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                XmlDocument scratch;
                if (!scratch.load(answer(100 * t + round)) || !intact(scratch, 100 * t + round))
                    ++wrong;
                if (scratch.load("<r><dt></r>"))
                    ++wrong;
            }
            documents[t] = std::make_unique<XmlDocument>();
            if (!documents[t]->load(answer(t)))
                ++wrong;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
    for (int t = 0; t < int(documents.size()); ++t)
        QVERIFY(intact(*documents[t], t));
    documents.clear();
    QVERIFY(intact(second, 3));
}

// Answers made to cost time or memory, or to reach outside the load: each
// fails quickly with its reason, or loads as any other answer would.
void TestXmlDocument::hostileAnswers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");        // of the failure, or null when the document loads
    QTest::addColumn<qsizetype>("line");         // of the failure
    QTest::addColumn<qsizetype>("attributeSize"); // of the first "a" element's first attribute, once loaded

    const auto declaring = [](qsizetype length) {
        return "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(length, 'x') + "\">]>\n";
    };
    const auto attributes = [](int references, int elements) {
        return ("<a x=\"" + QByteArray("&e;").repeated(references) + "\"/>\n").repeated(elements);
    };
    const QString tooLarge = u"Entity expansion too large"_s;
    const QString tooMuchMarkup = u"The answer holds more than 1,000,000 tags and attributes"_s;

    // 109 KB that would expand to 297 MB of attribute values; libxml2 bounds
    // each value to 10 MB, but not their sum.
    QTest::newRow("long entity 99 times an attribute, 30 times")
        << declaring(100'000) + "<r>\n" + attributes(99, 30) + "</r>" << tooLarge << qsizetype(3) << qsizetype(0);
    QTest::newRow("entity of 1,000 characters 3,000 times an attribute")
        << declaring(1'000) + "<r>\n" + attributes(3'000, 30) + "</r>" << tooLarge << qsizetype(3) << qsizetype(0);
    // Within the budget of a megabyte and the answer's size, attribute values
    // and the nodes that entities make together.
    QTest::newRow("attribute values within the budget")
        << declaring(1'000) + "<r>\n" + attributes(300, 3) + "</r>" << QString() << qsizetype(0) << qsizetype(300'000);
    QTest::newRow("attribute values past the budget, counted together")
        << declaring(1'000) + "<r>\n" + attributes(300, 4) + "</r>" << tooLarge << qsizetype(6) << qsizetype(0);
    // libxml2 decodes UTF-16 itself; the budget is weighed on the same text.
    QTest::newRow("attribute values past the budget, in UTF-16")
        << utf16(QString::fromLatin1(declaring(1'000) + "<r>\n" + attributes(300, 4) + "</r>"),
                 QStringConverter::Utf16BE, true)
        << tooLarge << qsizetype(6) << qsizetype(0);
    QTest::newRow("elements and attribute values past the budget together")
        << "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(1'000, 'x') + "\"><!ENTITY b \"<b>" + QByteArray(996, 'y')
            + "</b>\">]>\n<r>\n" + attributes(600, 1) + QByteArray("&b;").repeated(500) + "\n</r>"
        << tooLarge << qsizetype(2) << qsizetype(0); // where the element holding the references starts

    // Text in element content: up to 10,000,000 bytes.
    QTest::newRow("text within 10 MB")
        << declaring(1'000) + "<r>\n<a x=\"&e;\"/>" + QByteArray("&e;").repeated(3'000) + "</r>" << QString()
        << qsizetype(0) << qsizetype(1'000);
    QTest::newRow("text past 10 MB, within ten times the answer")
        << declaring(100'000) + "<r>\n<!--" + QByteArray(1'100'000, 'c') + "-->" + QByteArray("&e;").repeated(101)
            + "</r>"
        << tooLarge << qsizetype(2) << qsizetype(0);

    // Nodes by the million: a namespace error for each element, or none.
    QTest::newRow("elements with namespace errors")
        << "<r>" + QByteArray("<a:b:c/>").repeated(1'000'000) + "</r>" << tooMuchMarkup << qsizetype(1)
        << qsizetype(0);
    QTest::newRow("empty elements") << QByteArray("<a/>\n").repeated(1'000'001) << tooMuchMarkup
                                    << qsizetype(1'000'001) << qsizetype(0);
    QByteArray manyAttributes = "<r><a";
    for (int i = 0; i < 1'000'000; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=''";
    QTest::newRow("attributes") << manyAttributes + "/></r>" << tooMuchMarkup << qsizetype(1) << qsizetype(0);

    // Work that grows faster than the answer: libxml2 checks each attribute
    // against those before it, and spends a while on each namespace error.
    QByteArray thousandAttributes = "<r><a";
    for (int i = 0; i < 1'000; ++i)
        thousandAttributes += " a" + QByteArray::number(i) + "=''";
    QTest::newRow("1,000 attributes") << thousandAttributes + "/></r>" << QString() << qsizetype(0) << qsizetype(0);
    QTest::newRow("1,001 attributes")
        << "<r>\n" + thousandAttributes + " z='='/></r>" << u"An element with more than 1,000 attributes"_s
        << qsizetype(2) << qsizetype(0);
    QTest::newRow("10,000 namespace errors")
        << "<r>" + QByteArray("<a:b/>").repeated(10'000) + "<a x=\"1\"/></r>" << QString() << qsizetype(0)
        << qsizetype(1);
    QTest::newRow("10,001 namespace errors") << "<r>\n" + QByteArray("<a:b/>\n").repeated(10'001) + "</r>"
                                             << u"More than 10,000 namespace errors"_s << qsizetype(10'002)
                                             << qsizetype(0);

    // Catalogs are never set up or read by an answer.
    QTest::newRow("catalog processing instruction")
        << QByteArray("<?oasis-xml-catalog catalog=\"file:///etc/xml/catalog\"?>\n<r><a x=\"1\"/></r>") << QString()
        << qsizetype(0) << qsizetype(1);
}

void TestXmlDocument::hostileAnswers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(qsizetype, line);
    QFETCH(qsizetype, attributeSize);

    // What libxml2 writes on standard error meanwhile is kept.
    QTemporaryFile said;
    QVERIFY(said.open());
    std::fflush(stderr);
    const int standardError = dup(STDERR_FILENO);
    QVERIFY(standardError >= 0);
    dup2(int(said.handle()), STDERR_FILENO);
    XmlDocument document;
    const bool loaded = document.load(bytes);
    std::fflush(stderr);
    dup2(standardError, STDERR_FILENO);
    close(standardError);

    QFile written(said.fileName()); // read from its start: standard error moved the shared offset
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray());
    QCOMPARE(document.failure().reason, reason);
    QCOMPARE(loaded, reason.isNull());
    if (!loaded) {
        QCOMPARE(document.failure().line, line);
        return;
    }
    QCOMPARE(document.elementsByTagName(u"a"_s).item(0).attributes().item(0).nodeValue().size(), attributeSize);
}

QTEST_GUILESS_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
