#include "ui/bausteine/kontrast.h"

#include <QTest>

class TestKontrast : public QObject
{
    Q_OBJECT

private slots:
    void verhaeltnis_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("soll");
        QTest::newRow("schwarz auf weiß") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("gleich") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        // Values from the WCAG examples: #777 on white is just below 4.5.
        QTest::newRow("777 auf weiß") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("umgekehrt") << QColor(Qt::white) << QColor(0x77, 0x77, 0x77) << 4.48;
    }
    void verhaeltnis()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, soll);
        QVERIFY2(qAbs(Kontrast::Verhaeltnis(a, b) - soll) < 0.01,
                 qPrintable(QString::number(Kontrast::Verhaeltnis(a, b))));
    }

    // Disabled text is made readable on light and dark grounds, stays apart from the
    // normal text, and a palette that is readable already is left alone.
    void lesbarDeaktiviert_data()
    {
        QTest::addColumn<QColor>("grund");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("blass auf hell") << QColor(239, 239, 239) << QColor(190, 190, 190) << false;
        QTest::newRow("blass auf dunkel") << QColor(40, 40, 40) << QColor(80, 80, 80) << false;
        QTest::newRow("schon lesbar") << QColor(Qt::white) << QColor(60, 60, 60) << true;
    }
    void lesbarDeaktiviert()
    {
        QFETCH(QColor, grund);
        QFETCH(QColor, text);
        QFETCH(bool, bleibt);
        QPalette p;
        p.setColor(QPalette::Disabled, QPalette::Base, grund);
        p.setColor(QPalette::Disabled, QPalette::Text, text);
        p.setColor(QPalette::Active, QPalette::Text, bleibt ? QColor(Qt::black) : text);
        const QPalette neu = Kontrast::LesbarDeaktiviert(p);
        const QColor ergebnis = neu.color(QPalette::Disabled, QPalette::Text);
        QVERIFY(Kontrast::Verhaeltnis(ergebnis, grund) >= Kontrast::MindestKontrast);
        QCOMPARE(ergebnis == text, bleibt);
        QCOMPARE(neu.color(QPalette::Disabled, QPalette::Base), grund);
        // Only as far as needed: not all the way to black or white.
        QVERIFY(ergebnis != QColor(Qt::black) && ergebnis != QColor(Qt::white));
    }

    // A box disabled only to be read takes the enabled colours of text and ground; the
    // other groups and roles stay.
    void wieSchreibgeschuetzt()
    {
        QPalette p;
        p.setColor(QPalette::Active, QPalette::Text, QColor(10, 20, 30));
        p.setColor(QPalette::Active, QPalette::Base, QColor(250, 240, 230));
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(190, 190, 190));
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(239, 239, 239));
        p.setColor(QPalette::Disabled, QPalette::Window, QColor(1, 2, 3));
        const QPalette neu = Kontrast::WieSchreibgeschuetzt(p);
        QCOMPARE(neu.color(QPalette::Disabled, QPalette::Text), QColor(10, 20, 30));
        QCOMPARE(neu.color(QPalette::Disabled, QPalette::Base), QColor(250, 240, 230));
        QCOMPARE(neu.color(QPalette::Active, QPalette::Text), QColor(10, 20, 30));
        QCOMPARE(neu.color(QPalette::Disabled, QPalette::Window), QColor(1, 2, 3));
    }
};

QTEST_MAIN(TestKontrast)
#include "tst_kontrast.moc"
