#include "ui/lernstandbild/lernstandfenster.h"

#include "ui/bausteine/fensterplatz.h"
#include "ui/bausteine/schriften.h"

#include "trainer/zahlformat.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QShortcut>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Colours apart also for red-green blindness, and the wrong answers hatched as well.
const QColor Blau(0x1f, 0x5f, 0xa8);
const QColor Orange(0xc2, 0x5a, 0x00);

QString Prozent(double anteil)
{
    return Zahlformat::DeutscheProzent(anteil);
}

// A scale of round numbers: steps of 1, 2 or 5 times a power of ten, at most six of them,
// up to the first step at or above `hoechster`.
std::pair<int, int> Skala(int hoechster)
{
    int schritt = 1;
    for (int zehner = 1;; zehner *= 10) {
        for (const int faktor : {1, 2, 5}) {
            schritt = faktor * zehner;
            if ((hoechster + schritt - 1) / schritt <= 6)
                return {schritt * ((hoechster + schritt - 1) / schritt), schritt};
        }
    }
}

QChartView *Diagramm(const QString &name, QWidget *eltern)
{
    auto *ansicht = new QChartView(eltern);
    ansicht->setObjectName(name);
    ansicht->setRenderHint(QPainter::Antialiasing);
    ansicht->setMinimumHeight(220);
    // Tab reaches it: a screen reader reads its name and its figures.
    ansicht->setFocusPolicy(Qt::StrongFocus);
    return ansicht;
}

// A chart of bars per day; every fifth bar and the last have their date under them.
QChart *Balken(QAbstractBarSeries *reihe, const QList<Lernstatistik::Tag> &tage,
               const QString &titel)
{
    auto *chart = new QChart;
    chart->setTitle(titel);
    chart->addSeries(reihe);
    // Bars stand at 0, 1, 2, ...; a label placed on a value sits under that bar.
    auto *achse = new QCategoryAxis;
    achse->setMin(-0.5);
    achse->setMax(double(tage.size()) - 0.5);
    achse->setStartValue(-0.5);
    achse->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (qsizetype i = 0; i < tage.size(); ++i)
        if (i % 5 == 0 || i == tage.size() - 1)
            achse->append(tage.at(i).datum.toString(u"d.M."_s), double(i));
    chart->addAxis(achse, Qt::AlignBottom);
    reihe->attachAxis(achse);
    auto *werte = new QValueAxis;
    werte->setLabelFormat(u"%d"_s);
    werte->setMin(0);
    chart->addAxis(werte, Qt::AlignLeft);
    reihe->attachAxis(werte);
    // A day counts either answers (stacked) or pairs due: its bar is their sum.
    int hoechster = 1;
    for (const Lernstatistik::Tag &t : tage)
        hoechster = std::max(hoechster, t.richtig + t.falsch + t.faellig);
    const auto [oben, schritt] = Skala(hoechster);
    werte->setMax(oben);
    werte->setTickCount(oben / schritt + 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

} // namespace

Lernstandfenster::Lernstandfenster(QWidget &haupt)
    : Lernstandanzeige(&haupt, Qt::Window), m_haupt(haupt)
{
    setObjectName(u"Lernstand"_s);
    // Closed, it goes: hidden, its current tab would still say it had the focus.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Lernstand – Quelvarn"_s);
    setWindowIcon(haupt.windowIcon());
    setFont(Schriften::Standard());
    resize(760, 640);
    // Narrower, a chart has no room for its dates.
    setMinimumWidth(520);

    m_richtung = new QLabel(this);
    m_richtung->setObjectName(u"LernstandRichtung"_s);
    m_zusammenfassung = new QLabel(this);
    m_zusammenfassung->setObjectName(u"LernstandZusammenfassung"_s);
    m_zusammenfassung->setWordWrap(true);
    // The summary takes the focus, so that a screen reader reads it first.
    m_zusammenfassung->setTextInteractionFlags(Qt::TextSelectableByKeyboard |
                                               Qt::TextSelectableByMouse);
    m_zusammenfassung->setFocusPolicy(Qt::StrongFocus);

    auto *reiter = new QTabWidget(this);
    m_antworten = Diagramm(u"AntwortenJeTag"_s, reiter);
    m_faellig = Diagramm(u"FaelligJeTag"_s, reiter);
    reiter->addTab(m_antworten, u"&Antworten"_s);
    reiter->addTab(m_faellig, u"&Fällig"_s);

    m_tabelle = new QTableWidget(this);
    m_tabelle->setObjectName(u"LernstandZahlen"_s);
    m_tabelle->setAccessibleName(u"Zahlen je Tag"_s);
    m_tabelle->setColumnCount(4);
    m_tabelle->setHorizontalHeaderLabels({u"Tag"_s, u"Richtig"_s, u"Falsch"_s, u"Fällig"_s});
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setTabKeyNavigation(false);
    m_tabelle->verticalHeader()->hide();
    m_tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(m_richtung);
    spalte->addWidget(m_zusammenfassung);
    spalte->addWidget(reiter, 3);
    spalte->addWidget(m_tabelle, 2);
    setTabOrder(m_zusammenfassung, reiter);
    setTabOrder(reiter, m_tabelle);

    for (const QKeySequence &taste :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *schliessen = new QShortcut(taste, this);
        schliessen->setContext(Qt::WindowShortcut);
        connect(schliessen, &QShortcut::activated, this, &QWidget::close);
    }
}

void Lernstandfenster::Zeigen(const Lernstatistik &statistik, const QString &gegeben,
                              const QString &gefragt)
{
    Aktualisieren(statistik, gegeben, gefragt);
    if (!m_platziert) {
        m_platziert = true;
        // Beside the main window where a side has room, else over it, on the screen.
        if (const QScreen *schirm = m_haupt.screen()) {
            const QRect frei = schirm->availableGeometry();
            const auto ziel = Fensterplatz::Daneben(size(), minimumWidth(), m_haupt.frameGeometry(),
                                                    m_haupt.geometry().top(), frei);
            setGeometry(ziel ? *ziel
                             : Fensterplatz::Zentriert(size(), m_haupt.frameGeometry(), frei));
        }
    }
    show();
    raise();
    activateWindow();
    m_zusammenfassung->setFocus(Qt::OtherFocusReason);
}

void Lernstandfenster::Aktualisieren(const Lernstatistik &statistik, const QString &gegeben,
                                     const QString &gefragt)
{
    m_statistik = statistik;
    m_richtung->setText(u"%1 → %2"_s.arg(gegeben, gefragt));
    zeichnen();
}

void Lernstandfenster::zeichnen()
{
    const Lernstatistik &s = m_statistik;
    int richtig = 0, falsch = 0, faellig = 0;
    for (const Lernstatistik::Tag &t : s.vergangen) {
        richtig += t.richtig;
        falsch += t.falsch;
    }
    for (const Lernstatistik::Tag &t : s.kommend)
        faellig += t.faellig;
    const QString quote =
        s.trefferquote < 0
            ? u"Noch keine Antwort auf ein fälliges Wortpaar (Ziel %1)."_s.arg(Prozent(s.ziel))
            : u"Richtig bei fälligen Wortpaaren: %1 von %2 Antworten, %3 (Ziel %4)."_s
                  .arg(qRound(s.trefferquote * s.faelligeAntworten))
                  .arg(s.faelligeAntworten)
                  .arg(Prozent(s.trefferquote), Prozent(s.ziel));
    m_zusammenfassung->setText(
        u"Letzte %1 Tage: %2 richtig, %3 falsch. %4\nNächste %1 Tage: %5 Wortpaare fällig.\n"
        u"Neu: %6, in Arbeit: %7, gefestigt: %8."_s.arg(Lernstatistik::Tage)
            .arg(richtig)
            .arg(falsch)
            .arg(quote)
            .arg(faellig)
            .arg(s.neu)
            .arg(s.lernend)
            .arg(s.gefestigt));

    auto *richtigSatz = new QBarSet(u"Richtig"_s);
    auto *falschSatz = new QBarSet(u"Falsch"_s);
    richtigSatz->setColor(Blau);
    falschSatz->setColor(Orange);
    falschSatz->setBrush(QBrush(Orange, Qt::BDiagPattern));
    falschSatz->setBorderColor(Orange);
    for (const Lernstatistik::Tag &t : s.vergangen) {
        *richtigSatz << t.richtig;
        *falschSatz << t.falsch;
    }
    auto *antworten = new QStackedBarSeries;
    antworten->append(richtigSatz);
    antworten->append(falschSatz);
    QChart *alt = m_antworten->chart();
    m_antworten->setChart(Balken(antworten, s.vergangen,
                                 u"Antworten je Tag, letzte %1 Tage"_s.arg(Lernstatistik::Tage)));
    delete alt;
    m_antworten->setAccessibleName(
        u"Antworten je Tag: %1 richtig, %2 falsch"_s.arg(richtig).arg(falsch));
    QStringList tageMitAntworten;
    for (const Lernstatistik::Tag &t : s.vergangen)
        if (t.richtig + t.falsch > 0)
            tageMitAntworten << u"%1: %2 richtig, %3 falsch"_s.arg(
                Zahlformat::DeutschesDatum(t.datum), QString::number(t.richtig),
                QString::number(t.falsch));
    m_antworten->setAccessibleDescription(
        tageMitAntworten.isEmpty() ? u"Noch keine Antworten."_s : tageMitAntworten.join(u"; "_s));

    auto *faelligSatz = new QBarSet(u"Fällig"_s);
    faelligSatz->setColor(Blau);
    for (const Lernstatistik::Tag &t : s.kommend)
        *faelligSatz << t.faellig;
    auto *faelligReihe = new QBarSeries;
    faelligReihe->append(faelligSatz);
    alt = m_faellig->chart();
    m_faellig->setChart(
        Balken(faelligReihe, s.kommend,
               u"Fällige Wortpaare je Tag, nächste %1 Tage"_s.arg(Lernstatistik::Tage)));
    delete alt;
    m_faellig->setAccessibleName(
        u"Fällige Wortpaare je Tag: %1 in %2 Tagen"_s.arg(faellig).arg(Lernstatistik::Tage));
    QStringList tageMitFaelligen;
    for (const Lernstatistik::Tag &t : s.kommend)
        if (t.faellig > 0)
            tageMitFaelligen << u"%1: %2"_s.arg(Zahlformat::DeutschesDatum(t.datum),
                                                QString::number(t.faellig));
    m_faellig->setAccessibleDescription(
        tageMitFaelligen.isEmpty() ? u"Nichts fällig."_s : tageMitFaelligen.join(u"; "_s));

    // One row per learning day with something to say, oldest first: today has both its
    // answers and the pairs due.
    std::map<QDate, std::array<QString, 3>> tage;
    for (const Lernstatistik::Tag &t : s.vergangen)
        if (t.richtig + t.falsch > 0) {
            tage[t.datum][0] = QString::number(t.richtig);
            tage[t.datum][1] = QString::number(t.falsch);
        }
    for (const Lernstatistik::Tag &t : s.kommend)
        if (t.faellig > 0)
            tage[t.datum][2] = QString::number(t.faellig);
    m_tabelle->setRowCount(0);
    for (const auto &[datum, zahlen] : tage) {
        const int n = m_tabelle->rowCount();
        m_tabelle->insertRow(n);
        m_tabelle->setItem(n, 0, new QTableWidgetItem(Zahlformat::DeutschesDatum(datum)));
        for (int spalte = 1; spalte <= 3; ++spalte)
            m_tabelle->setItem(n, spalte, new QTableWidgetItem(zahlen[size_t(spalte - 1)]));
    }
}
