#include "testfiles.h"
#include "xmldocument.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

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
    void elementsByTagName();
    void encodings_data();
    void encodings();
    void serializationKeepsTheDocument();
    void failures_data();
    void failures();
    void failedOrClosedDocumentIsInactive();
    void declaredEntitiesStayText_data();
    void declaredEntitiesStayText();
    void deepNesting();
    void fiftyMegabytesOfText();

private:
    QTemporaryDir m_dir;
    QString m_secretDtdUrl;
};

void TestXmlDocument::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString dtd = m_dir.filePath(u"secret.dtd"_s);
    QVERIFY(writeFile(dtd, "<!ENTITY secret \"TOP-SECRET\">\n"));
    m_secretDtdUrl = u"file://"_s + dtd;
}

void TestXmlDocument::childNodes_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("white space between tags is no node")
        << QByteArray("<t>\n\t<a>1</a>\r\n  <b/> \t</t>") << QStringList{u""_s, u""_s};
    QTest::newRow("text keeps its own white space")
        << QByteArray("<t>  x \n<a/> </t>") << QStringList{u"  x \n"_s, u""_s};
    QTest::newRow("white-space CDATA is a node") << QByteArray("<t><![CDATA[ ]]></t>") << QStringList{u" "_s};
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
    QTest::newRow("undeclared entity stays as written") << QByteArray("<t>&nbsp;x</t>") << QStringList{u"&nbsp;x"_s};
    QTest::newRow("line breaks normalized") << QByteArray("<t>a\r\nb\rc</t>") << QStringList{u"a\nb\nc"_s};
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
}

void TestXmlDocument::encodings()
{
    QFETCH(QByteArray, bytes);

    XmlDocument document;
    QVERIFY2(document.load(bytes), qPrintable(document.failure().reason));
    QCOMPARE(document.elementsByTagName(u"t"_s).item(0).firstChild().nodeValue(), u"\u00e9\u20ac\u00ff"_s);
    QVERIFY(document.xml().endsWith(u"<t>\u00e9\u20ac\u00ff</t>"_s));
}

void TestXmlDocument::serializationKeepsTheDocument()
{
    const QByteArray answer = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                              "<!DOCTYPE entry_list>\n"
                              "<!-- served -->\n"
                              "<entry_list version=\"1.0\">\n"
                              "\t<entry id='caf\xe9[1]' b=\"x &amp; y\">\n"
                              "\t\t<dt>:a &lt;cosy&gt; place <![CDATA[<raw>]]><?pi data?><vi/></dt>\n"
                              "\t</entry>\n"
                              "</entry_list>\n";
    const QString expected = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE entry_list><!-- served -->"
                             "<entry_list version=\"1.0\"><entry id=\"caf\u00e9[1]\" b=\"x &amp; y\">"
                             "<dt>:a &lt;cosy&gt; place <![CDATA[<raw>]]><?pi data?><vi/></dt></entry></entry_list>"_s;

    XmlDocument document;
    QVERIFY(document.load(answer));
    QCOMPARE(document.xml(), expected);

    // The text keeps the declaration as written, so it reads back in that encoding.
    XmlDocument again;
    QVERIFY(again.load(expected.toLatin1()));
    QCOMPARE(again.xml(), expected);

    QVERIFY(document.load("<a>x</a>"));
    QCOMPARE(document.xml(), u"<a>x</a>"_s);
}

void TestXmlDocument::failures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<qsizetype>("line");
    QTest::addColumn<QString>("sourceText");

    QTest::newRow("end tag mismatch") << QByteArray("<a>\n<b>\n</c></a>") << u"Start-end tags mismatch"_s
                                      << qsizetype(3) << u"</c></a>"_s;
    QTest::newRow("truncated") << QByteArray("<entry_list>\n<entry id=\"x\">\n<dt>:abc") << u"Start-end tags mismatch"_s
                               << qsizetype(3) << u"<dt>:abc"_s;
    QTest::newRow("CR LF lines") << QByteArray("<a>\r\n<b x=1/>\r\n</a>") << u"Error parsing element attribute"_s
                                 << qsizetype(2) << u"<b x=1/>"_s;
    QTest::newRow("CR lines") << QByteArray("<a>\r<b>\r<!-- x</b></a>") << u"Error parsing comment"_s
                              << qsizetype(3) << u"<!-- x</b></a>"_s;
    QTest::newRow("empty") << QByteArray() << u"No document element found"_s << qsizetype(1) << QString();
    QTest::newRow("white space only") << QByteArray("  \n  ") << u"No document element found"_s << qsizetype(2)
                                      << u"  "_s;
    QTest::newRow("plain text") << QByteArray("Service Unavailable") << u"No document element found"_s
                                << qsizetype(1) << u"Service Unavailable"_s;
    QTest::newRow("NUL after the root") << QByteArray("<a>x</a>\0<b/>", 13) << u"Invalid character U+0000"_s
                                        << qsizetype(1) << u"<a>x</a>\0<b/>"_s;
    QTest::newRow("unknown encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-no-such\"?>\n<a/>")
        << u"Unsupported encoding \"x-no-such\""_s << qsizetype(1)
        << u"<?xml version=\"1.0\" encoding=\"x-no-such\"?>"_s;
    // The reason is one line of an error message: the name can't break it or flood it.
    QTest::newRow("line break in the encoding name")
        << QByteArray("<?xml version=\"0.0\" encoding=\"ISO\r\n-8859-1\"?>\n<a/>") << u"Invalid encoding name"_s
        << qsizetype(1) << u"<?xml version=\"0.0\" encoding=\"ISO"_s;
    QTest::newRow("long encoding name")
        << "<?xml version=\"1.0\" encoding=\"x-"_ba + QByteArray(1000, 'a') + "\"?><a/>"_ba
        << u"Unsupported encoding \"x-"_s + QString(38, u'a') + u"...\""_s << qsizetype(1)
        << u"<?xml version=\"1.0\" encoding=\"x-"_s + QString(1000, u'a') + u"\"?><a/>"_s;
    QTest::newRow("UTF-16 named in 8-bit text")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>")
        << u"Encoding \"UTF-16\" does not match the document's bytes"_s << qsizetype(1)
        << u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>"_s;
    QTest::newRow("ISO-8859-1 source decoded")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xe9t\xe9</b>")
        << u"Start-end tags mismatch"_s << qsizetype(2) << u"<a>\u00e9t\u00e9</b>"_s;
    QTest::newRow("UTF-16 source decoded")
        << utf16(u"<a>\nna\u00efve</b>"_s, QStringConverter::Utf16LE, true) << u"Start-end tags mismatch"_s
        << qsizetype(2) << u"na\u00efve</b>"_s;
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

void TestXmlDocument::declaredEntitiesStayText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY lol" + QByteArray::number(i) + " \""
            + ("&lol" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    }
    laughs += "]>\n<r>&lol9;</r>";
    QTest::newRow("billion laughs") << laughs << u"&lol9;"_s;
    QTest::newRow("internal entity")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"expanded\">]><r a=\"&e;\">&e;</r>") << u"&e;"_s;
    QTest::newRow("external entity to /etc/passwd")
        << QByteArray("<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]><r>&xxe;</r>") << u"&xxe;"_s;
    const QByteArray url = m_secretDtdUrl.toUtf8();
    QTest::newRow("external DTD") << "<!DOCTYPE r SYSTEM \"" + url + "\"><r>&secret;</r>" << u"&secret;"_s;
    QTest::newRow("external parameter entity")
        << "<!DOCTYPE r [<!ENTITY % remote SYSTEM \"" + url + "\"> %remote;]><r>&secret;</r>" << u"&secret;"_s;
}

void TestXmlDocument::declaredEntitiesStayText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    XmlDocument document;
    QVERIFY2(document.load(bytes), qPrintable(document.failure().reason));
    const XmlNode r = document.elementsByTagName(u"r"_s).item(0);
    QCOMPARE(childValues(r), QStringList{text});
    const XmlNode attribute = r.attributes().item(0);
    if (attribute)
        QCOMPARE(attribute.nodeValue(), text);
    const QString xml = document.xml();
    QVERIFY(!xml.contains(u"TOP-SECRET"_s));
    QVERIFY(!xml.contains(u"root:"_s));
    QVERIFY(!xml.contains(u"lollol"_s));
    QVERIFY(xml.size() <= bytes.size() + 16);
}

void TestXmlDocument::deepNesting()
{
    constexpr int depth = 100'000;
    const QByteArray deep = nested("<a>", "x", "</a>", depth);

    XmlDocument document;
    QVERIFY(document.load(deep));
    const XmlNodeList elements = document.elementsByTagName(u"a"_s);
    QCOMPARE(elements.length(), depth);
    QCOMPARE(childValues(elements.item(depth - 1)), QStringList{u"x"_s});
    QCOMPARE(document.xml(), QString::fromLatin1(deep));
    document.close();

    QVERIFY(!document.load(deep.left(deep.size() - 4)));
    QCOMPARE(document.failure().reason, u"Start-end tags mismatch"_s);
    QVERIFY(!document.load("<!DOCTYPE r [" + QByteArray("<![").repeated(depth) + "]><r/>"));
    QVERIFY(!document.load(QByteArray("<a>").repeated(depth)));
    QCOMPARE(document.failure().line, 1);
}

void TestXmlDocument::fiftyMegabytesOfText()
{
    constexpr qsizetype size = 50 * 1024 * 1024;
    const QByteArray text(size, 'a');

    XmlDocument document;
    QVERIFY(document.load("<r>" + text + "</r>"));
    QCOMPARE(document.elementsByTagName(u"r"_s).item(0).firstChild().nodeValue().size(), size);

    QVERIFY(!document.load("<r>" + text));
    QCOMPARE(document.failure().line, 1);
    QCOMPARE(document.failure().sourceText.size(), size + 3);
}

QTEST_GUILESS_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
