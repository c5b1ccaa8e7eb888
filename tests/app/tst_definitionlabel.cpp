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

QTEST_MAIN(TestDefinitionLabel)
#include "tst_definitionlabel.moc"
