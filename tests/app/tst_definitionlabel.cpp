#include "definitionlabel.h"

#include <QPainter>
#include <QTest>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

class TestDefinitionLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelDrawsAmpersandsAsMnemonics();
    void literalTextShowsAsItIs();
};

// What the definition panel draws, against plain text drawn without any
// ampersand handling.
void TestDefinitionLabel::labelDrawsAmpersandsAsMnemonics()
{
    DefinitionLabel label;
    label.resize(200, 40);
    const auto drawn = [&](const QString &text) {
        label.setText(text);
        return label.grab().toImage();
    };
    const auto plain = [&](const QString &text) {
        QImage image = drawn(QString()); // the label's own background
        QPainter painter(&image);
        painter.setFont(label.font());
        painter.setPen(label.palette().color(QPalette::WindowText));
        painter.drawText(label.contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        return image;
    };

    QCOMPARE(drawn(u"x&&y"_s), plain(u"x&y"_s)); // "&&" draws one "&"
    const QImage marked = drawn(u"&xy"_s);
    QVERIFY(marked != plain(u"&xy"_s)); // a single "&" is not drawn...
    QVERIFY(marked != plain(u"xy"_s));  // ...and the next letter is underlined
    QCOMPARE(drawn(u"one\r\ntwo"_s), plain(u"one\ntwo"_s)); // CR LF is one line break
    QCOMPARE(drawn(u"ab&"_s), plain(u"ab"_s)); // a last "&" is not drawn
}

// Offline text through literalText() reads back unchanged, and the closing
// line of one that does not fit names the word as typed, "&" and all.
void TestDefinitionLabel::literalTextShowsAsItIs()
{
    DefinitionLabel label;
    label.resize(249, 337);
    const QString plain = u"R&B\r\n\r\n1. (noun) Rhythm & blues.\r\n\r\n2. (noun) "_s
        + u"A sense far longer than the panel. "_s.repeated(200) + u"\r\n\r\n"_s;
    label.setText(DefinitionLabel::literalText(plain));
    QCOMPARE(label.shownText(), QString(plain).replace(u"\r\n"_s, u"\n"_s));

    label.setText(label.sensesThatFit(DefinitionLabel::literalText(plain), u"R&B"_s));
    QCOMPARE(label.shownText(), u"R&B\n\n1. (noun) Rhythm & blues.\n\n1 more sense: raveridizi-cli define r&b"_s);
}

QTEST_MAIN(TestDefinitionLabel)
#include "tst_definitionlabel.moc"
