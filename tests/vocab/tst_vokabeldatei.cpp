#include "vocab/vokabeldatei.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "kindprozess.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Kodierung)

namespace {

QByteArray lesenDatei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

bool schreibeDatei(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Names, then pairs "w<r>"/"t<r>" for r = 1..paare, every line ended by CR LF.
QByteArray paarDatei(int paare, bool letztesZeilenende = true)
{
    QByteArray b = "Deutsch\r\nEnglisch\r\n";
    for (int r = 1; r <= paare; ++r)
        b += "w" + QByteArray::number(r) + "\r\nt" + QByteArray::number(r) + "\r\n";
    if (!letztesZeilenende)
        b.chop(2);
    return b;
}

VokabelTabelle tabelleAus(const QStringList &zellen)
{
    // zellen: rows 0.. as column 0, column 1, column 0, ...; the count is the last row.
    VokabelTabelle t;
    for (int i = 0; i < zellen.size(); ++i)
        t.SetzeZelle(i % 2, i / 2, zellen.at(i));
    t.SetzePaarAnzahl(int(zellen.size() / 2) - 1);
    return t;
}

QStringList zellenBis(const VokabelTabelle &t, int zeilen)
{
    QStringList z;
    for (int r = 0; r < zeilen; ++r)
        z << t.Zelle(0, r) << t.Zelle(1, r);
    return z;
}

} // namespace

class TestVokabelDatei : public QObject
{
    Q_OBJECT

private slots:
    void schreiben_data()
    {
        QTest::addColumn<QStringList>("zellen");
        QTest::addColumn<Kodierung>("kodierung");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Kodierung>("geschrieben");

        const auto w1252 = Kodierung::Windows1252;
        QTest::newRow("leer") << QStringList{QString(), QString()} << w1252
                              << QByteArray("\r\n\r\n") << w1252;
        QTest::newRow("ein paar") << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Haus"_s, u"house"_s}
                                  << w1252 << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n")
                                  << w1252;
        QTest::newRow("umlaute, eszett, euro")
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Öl Maß"_s, u"oil 5 €"_s} << w1252
            << QByteArray("Deutsch\r\nEnglisch\r\n\xd6l Ma\xdf\r\noil 5 \x80\r\n") << w1252;
        QTest::newRow("zeichen ausserhalb 1252 -> utf-8 mit bom")
            << QStringList{u"Deutsch"_s, u"Griechisch"_s, u"Alpha"_s, u"α"_s} << w1252
            << QByteArray("\xef\xbb\xbf"
                          "Deutsch\r\nGriechisch\r\nAlpha\r\n\xce\xb1\r\n")
            << Kodierung::Utf8MitBom;
        QTest::newRow("1252-text, der wie utf-8 aussieht")
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"BÃ¤r"_s, u"bear"_s} << w1252
            << QByteArray("\xef\xbb\xbf"
                          "Deutsch\r\nEnglisch\r\nB\xc3\x83\xc2\xa4r\r\nbear\r\n")
            << Kodierung::Utf8MitBom;
        QTest::newRow("1252-text, der wie eine bom beginnt")
            << QStringList{u"ï»¿x"_s, u"y"_s} << w1252
            << QByteArray("\xef\xbb\xbf\xc3\xaf\xc2\xbb\xc2\xbfx\r\ny\r\n")
            << Kodierung::Utf8MitBom;
        QTest::newRow("utf-8-text, der mit U+FEFF beginnt")
            << QStringList{u"\uFEFFx"_s, u"y"_s} << Kodierung::Utf8
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx\r\ny\r\n") << Kodierung::Utf8MitBom;
        QTest::newRow("utf-8 wie verlangt")
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Bär"_s, u"bear"_s} << Kodierung::Utf8
            << QByteArray("Deutsch\r\nEnglisch\r\nB\xc3\xa4r\r\nbear\r\n") << Kodierung::Utf8;
        QTest::newRow("utf-8 mit bom wie verlangt")
            << QStringList{u"Deutsch"_s, u"Englisch"_s} << Kodierung::Utf8MitBom
            << QByteArray("\xef\xbb\xbf"
                          "Deutsch\r\nEnglisch\r\n")
            << Kodierung::Utf8MitBom;
    }
    void schreiben()
    {
        QFETCH(QStringList, zellen);
        QFETCH(Kodierung, kodierung);
        QFETCH(QByteArray, bytes);
        QFETCH(Kodierung, geschrieben);

        const VokabelTabelle t = tabelleAus(zellen);
        Kodierung tatsaechlich = Kodierung::Utf8;
        QCOMPARE(Kodieren(t, kodierung, &tatsaechlich), bytes);
        QCOMPARE(tatsaechlich, geschrieben);

        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(DateiSchreiben(pfad, t, kodierung));
        QCOMPARE(lesenDatei(pfad), bytes);
        VokabelTabelle zurueck;
        QVERIFY(DateiLesen(pfad, zurueck));
        for (int zeile = 0; zeile <= t.PaarAnzahl(); ++zeile)
            QCOMPARE(zellenBis(zurueck, zeile + 1).mid(2 * zeile),
                     zellenBis(t, zeile + 1).mid(2 * zeile));
    }

    void schreibenNurBisZurAnzahl()
    {
        VokabelTabelle t = tabelleAus({u"D"_s, u"E"_s, u"a"_s, u"b"_s});
        t.SetzeZelle(0, 2, u"übrig"_s); // past the count: not part of the vocabulary
        t.SetzeZelle(1, 2, u"α"_s);     // and so no reason to leave the code page
        QCOMPARE(Kodieren(t, Kodierung::Windows1252), QByteArray("D\r\nE\r\na\r\nb\r\n"));
    }

    void lesen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QStringList>("zellen"); // rows 0.. as column 0, column 1, ...
        QTest::addColumn<Kodierung>("kodierung");

        const auto w1252 = Kodierung::Windows1252;
        const QStringList einPaar{u"Deutsch"_s, u"Englisch"_s, u"Haus"_s, u"house"_s};
        QTest::newRow("cr lf") << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n") << 1
                               << einPaar << w1252;
        QTest::newRow("nur cr") << QByteArray("Deutsch\rEnglisch\rHaus\rhouse\r") << 1 << einPaar
                                << w1252;
        QTest::newRow("nur lf") << QByteArray("Deutsch\nEnglisch\nHaus\nhouse\n") << 0
                                << QStringList{u"DeutschEnglischHaushouse"_s, QString()} << w1252;
        QTest::newRow("ohne letztes cr lf")
            << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse") << 1 << einPaar << w1252;
        QTest::newRow("ungerade zeilenzahl")
            << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\n") << 1
            << (einPaar + QStringList{u"Baum"_s, QString()}) << w1252;
        QTest::newRow("leere zeile in der mitte")
            << QByteArray("D\r\nE\r\nHaus\r\n\r\nhouse\r\nBaum\r\ntree\r\n") << 2
            << QStringList{u"D"_s,     u"E"_s,    u"Haus"_s, QString(),
                           u"house"_s, u"Baum"_s, u"tree"_s, QString()}
            << w1252;
        QTest::newRow("leere namen")
            << QByteArray("\r\n\r\nHaus\r\nhouse\r\n") << 1
            << QStringList{QString(), QString(), u"Haus"_s, u"house"_s} << w1252;
        QTest::newRow("letztes paar halb leer")
            << QByteArray("D\r\nE\r\nHaus\r\nhouse\r\nBaum\r\n\r\n") << 1
            << QStringList{u"D"_s, u"E"_s, u"Haus"_s, u"house"_s, u"Baum"_s, QString()} << w1252;
        QTest::newRow("leere zeile vor dem letzten vollen paar")
            << QByteArray("D\r\nE\r\n\r\nhouse\r\nBaum\r\ntree\r\n") << 2
            << QStringList{u"D"_s, u"E"_s, QString(), u"house"_s, u"Baum"_s, u"tree"_s} << w1252;
        QTest::newRow("leere datei")
            << QByteArray() << 0 << QStringList{QString(), QString()} << w1252;
        QTest::newRow("nur zwei leere zeilen")
            << QByteArray("\r\n\r\n") << 1 << QStringList{QString(), QString()} << w1252;
        QTest::newRow("lf mitten im wort")
            << QByteArray("D\r\nE\r\nHa\nus\r\nho\n\nuse\r\n") << 1
            << QStringList{u"D"_s, u"E"_s, u"Haus"_s, u"house"_s} << w1252;
        QTest::newRow("windows-1252")
            << QByteArray("Deutsch\r\nEnglisch\r\nB\xe4r\r\nbear\r\n") << 1
            << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Bär"_s, u"bear"_s} << w1252;
        QTest::newRow("utf-8") << QByteArray("Deutsch\r\nEnglisch\r\nB\xc3\xa4r\r\nbear\r\n") << 1
                               << QStringList{u"Deutsch"_s, u"Englisch"_s, u"Bär"_s, u"bear"_s}
                               << Kodierung::Utf8;
        QTest::newRow("utf-8 mit bom") << QByteArray("\xef\xbb\xbf"
                                                     "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n")
                                       << 1 << einPaar << Kodierung::Utf8MitBom;
        QTest::newRow("ungueltiges utf-8 ist 1252")
            << QByteArray("D\r\nE\r\n\xc3\r\n\xa4\xc3\r\n") << 1
            << QStringList{u"D"_s, u"E"_s, u"Ã"_s, u"¤Ã"_s} << w1252;
    }
    void lesen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, anzahl);
        QFETCH(QStringList, zellen);
        QFETCH(Kodierung, kodierung);

        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(schreibeDatei(pfad, bytes));
        VokabelTabelle t;
        t.SprachenSetzen(u"alt"_s, u"old"_s);
        Kodierung gelesen = Kodierung::Utf8;
        QVERIFY(DateiLesen(pfad, t, {}, &gelesen));
        QCOMPARE(t.PaarAnzahl(), anzahl);
        QCOMPARE(zellenBis(t, int(zellen.size() / 2)), zellen);
        QCOMPARE(gelesen, kodierung);
    }

    void rueckrufNachJedemDatensatz_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("aufrufe");
        QTest::newRow("zwei paare") << paarDatei(2) << QList<int>{1, 2, 3};
        QTest::newRow("ohne letztes cr lf") << paarDatei(2, false) << QList<int>{1, 2};
        QTest::newRow("leer") << QByteArray() << QList<int>{};
        QTest::newRow("nur lf") << QByteArray("a\nb\n") << QList<int>{};
    }
    void rueckrufNachJedemDatensatz()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, aufrufe);
        VokabelTabelle t;
        QList<int> gesehen;
        QVERIFY(BytesLesen(bytes, t, [&](int n) { gesehen << n; }));
        QCOMPARE(gesehen, aufrufe);
    }

    void grenzeVon10000Paaren_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("erfolg");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("zeile10000"); // column 1 of the last row
        QTest::newRow("10000 mit letztem cr lf")
            << paarDatei(10000) << true << 10000 << u"t10000"_s;
        QTest::newRow("10000 ohne letztes cr lf")
            << paarDatei(10000, false) << true << 10000 << u"t10000"_s;
        QTest::newRow("9999") << paarDatei(9999) << true << 9999 << QString();
        QTest::newRow("10001") << paarDatei(10001) << false << 10000 << u"t10000"_s;
        QTest::newRow("10000 und ein leerer datensatz") << paarDatei(10000) + "\r\n\r\n"
                                                        << false << 10000 << u"t10000"_s;
        QTest::newRow("10001 leere datensaetze")
            << QByteArray("\r\n").repeated(20002) << true << 10000 << QString();
    }
    void grenzeVon10000Paaren()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, erfolg);
        QFETCH(int, anzahl);
        QFETCH(QString, zeile10000);
        VokabelTabelle t;
        QCOMPARE(BytesLesen(bytes, t), erfolg);
        QCOMPARE(t.PaarAnzahl(), anzahl);
        QCOMPARE(t.Zelle(1, 10000), zeile10000);
    }

    void geschriebenesWirdGelesen_data()
    {
        QTest::addColumn<int>("paare");
        QTest::addColumn<QString>("besonders");
        QTest::newRow("leer") << 0 << QString();
        QTest::newRow("drei") << 3 << u"Straße"_s;
        QTest::newRow("voll") << 10000 << u"€uro"_s;
        QTest::newRow("voll, utf-8") << 10000 << u"ωmega"_s;
    }
    void geschriebenesWirdGelesen()
    {
        QFETCH(int, paare);
        QFETCH(QString, besonders);
        VokabelTabelle t;
        t.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
        for (int r = 1; r <= paare; ++r)
            t.PaarHinzufuegen(besonders + QString::number(r), u"w%1"_s.arg(r));

        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(DateiSchreiben(pfad, t));
        VokabelTabelle gelesen;
        QVERIFY(DateiLesen(pfad, gelesen));
        QCOMPARE(gelesen, t);
    }

    void jedesByteUeberlebt_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        QByteArray alle;
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                alle += char(b);
        QTest::newRow("alle bytes ausser cr und lf") << alle;
        QTest::newRow("undefinierte 1252-bytes") << QByteArray("\x81\x8d\x8f\x90\x9d");
        QTest::newRow("nul und steuerzeichen") << QByteArray("a\0b\x1a\x7f", 5);
        QTest::newRow("utf-8 ohne bom") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                      "e \xe2\x82\xac");
    }
    void jedesByteUeberlebt()
    {
        QFETCH(QByteArray, zeile);
        const QByteArray datei = zeile + "\r\nx\r\nHaus\r\nhouse\r\n";
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        QVERIFY(schreibeDatei(pfad, datei));
        VokabelTabelle t;
        Kodierung kodierung;
        QVERIFY(DateiLesen(pfad, t, {}, &kodierung));
        QCOMPARE(t.PaarAnzahl(), 1);
        const QString neu = dir.filePath(u"neu.txt"_s);
        QVERIFY(DateiSchreiben(neu, t, kodierung));
        QCOMPARE(lesenDatei(neu), datei);
    }

    // The code page agrees with Qt's own windows-1252 codec on every byte and every
    // character of the Basic Multilingual Plane.
    void codepageWieQt()
    {
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            QStringDecoder qt("windows-1252");
            QCOMPARE(Dekodieren(byte, Kodierung::Windows1252), qt.decode(byte));
        }
        VokabelTabelle t;
        t.SetzeZelle(1, 0, u"x"_s);
        for (char16_t u = 1; u != 0; ++u) {
            if (QChar::isSurrogate(u))
                continue;
            const QString zeichen(QChar{u});
            t.SetzeZelle(0, 0, zeichen);
            QStringEncoder qt("windows-1252");
            const QByteArray erwartet = qt.encode(zeichen);
            Kodierung geschrieben;
            const QByteArray bytes = Kodieren(t, Kodierung::Windows1252, &geschrieben);
            if (qt.hasError()) {
                QCOMPARE(geschrieben, Kodierung::Utf8MitBom);
            } else {
                QCOMPARE(geschrieben, Kodierung::Windows1252);
                QCOMPARE(bytes, erwartet + "\r\nx\r\n");
            }
        }
    }

    void ungueltigeNamen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("leer") << QString();
        QTest::newRow("stern") << u"*.txt"_s;
        QTest::newRow("fragezeichen") << u"v?.txt"_s;
        QTest::newRow("ordner") << u"ordner.txt"_s;
        QTest::newRow("fehlende datei") << u"fehlt.txt"_s;
    }
    void ungueltigeNamen()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"ordner.txt"_s));
        const QString altesVerzeichnis = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));

        VokabelTabelle t;
        t.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
        t.PaarHinzufuegen(u"Haus"_s, u"house"_s);
        VokabelTabelle gelesen = t;
        const bool lesen = DateiLesen(name, gelesen);
        // Reading empties the table before it looks at the name.
        const bool geleert = gelesen == VokabelTabelle();
        const bool schreiben = name == u"fehlt.txt"_s ? false : DateiSchreiben(name, t);
        const QStringList eintraege =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QDir::setCurrent(altesVerzeichnis);

        QVERIFY(!lesen);
        QVERIFY(geleert);
        QVERIFY(!schreiben);
        QCOMPARE(eintraege, QStringList{u"ordner.txt"_s});
    }

    void schreibenInFehlendenOrdner()
    {
        QTemporaryDir dir;
        VokabelTabelle t;
        QVERIFY(!DateiSchreiben(dir.filePath(u"fehlt/v.txt"_s), t));
        QVERIFY(!QFileInfo::exists(dir.filePath(u"fehlt"_s)));
    }

    // A save that dies part-way must leave the previous file as it was.
    void fehlgeschlagenesSpeichernLaesstAlteDatei()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"v.txt"_s);
        const QByteArray alt = paarDatei(50);
        QVERIFY(schreibeDatei(pfad, alt));

        VokabelTabelle gross;
        gross.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
        for (int r = 1; r <= 10000; ++r)
            gross.PaarHinzufuegen(u"neu%1"_s.arg(r), u"new%1"_s.arg(r));

        // Permissions stop nothing for root: a file size limit does.
        QCOMPARE(imKindprozess([] { dateigroesseBegrenzen(4096); },
                               [&] { return DateiSchreiben(pfad, gross); }),
                 1);
        QCOMPARE(lesenDatei(pfad), alt);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{u"v.txt"_s});
    }
};

QTEST_GUILESS_MAIN(TestVokabelDatei)
#include "tst_vokabeldatei.moc"
