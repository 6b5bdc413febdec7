#include "ui/uebungstafel.h"

#include "ui/bausteine/kontrast.h"
#include "ui/bausteine/schriften.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using Marke = Korrektur::Marke;

// The colour wanted, or the text colour where it would be too faint on the ground.
QColor Lesbar(const QColor &wunsch, const QColor &grund, const QColor &text)
{
    return Kontrast::Verhaeltnis(wunsch, grund) >= Kontrast::MindestKontrast ? wunsch : text;
}

QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

Uebungstafel::Uebungstafel(QWidget *eltern, Ereignis ereignis, Benennen benennen)
    : QFrame(eltern), m_ereignis(std::move(ereignis)), m_benennen(std::move(benennen))
{
    setObjectName(u"Uebungstafel"_s);
    // It covers the answer box and its label.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    m_benennen(this, u"Abfrage"_s);
    installEventFilter(this);
    m_antwort = new QLabel(this);
    m_antwort->setObjectName(u"Antwortzeile"_s);
    m_loesung = new QLabel(this);
    m_loesung->setObjectName(u"Loesungszeile"_s);
    m_karte = new QLabel(this);
    m_karte->setObjectName(u"Kartentext"_s);
    for (QLabel *l : {m_antwort, m_loesung, m_karte}) {
        // The words are what the learner reads: larger than the labels around.
        l->setFont(Schriften::Arial(11));
        l->setTextFormat(Qt::RichText);
        l->setFocusPolicy(Qt::NoFocus);
    }
    const auto knopf = [this](const char *name, const QString &text) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(QString::fromUtf8(name));
        k->setAutoDefault(false);
        k->installEventFilter(this);
        return k;
    };
    // The four grades in the order of their keys.
    using Handler = void (Trainer::*)();
    const std::array<std::tuple<const char *, QString, QString, Handler>, 4> noten{{
        {"Nochmal", u"Nicht gewusst: bald noch einmal (1)"_s, u"Taste 1"_s,
         &Trainer::Nochmal_Click},
        {"Schwer", u"Gewusst, aber mit Mühe (2)"_s, u"Taste 2"_s, &Trainer::Schwer_Click},
        {"Gut", u"Gewusst (3, Eingabetaste oder Leertaste)"_s,
         u"Taste 3, Eingabetaste oder Leertaste"_s, &Trainer::Gut_Click},
        {"Leicht", u"Gewusst, ganz leicht (4)"_s, u"Taste 4"_s, &Trainer::Leicht_Click},
    }};
    for (size_t i = 0; i < noten.size(); ++i) {
        const auto &[name, tipp, tasten, handler] = noten[i];
        QPushButton *k = knopf(name, QString::fromUtf8(name));
        k->setToolTip(tipp);
        k->setAccessibleDescription(tasten);
        connect(k, &QPushButton::clicked, this, [this, h = handler] { m_ereignis(h); });
        m_noten[i] = k;
    }
    for (int i = 0; i < 4; ++i) {
        auto *k = knopf("Antwort", QString());
        k->setObjectName(u"Antwort%1"_s.arg(i + 1));
        m_benennen(k, u"Antwort %1"_s.arg(i + 1));
        k->setAccessibleDescription(u"Taste %1"_s.arg(i + 1));
        k->setToolTip(u"Antwort %1 wählen (%1)"_s.arg(i + 1));
        connect(k, &QPushButton::clicked, this,
                [this, i] { m_ereignis([i](Trainer &t) { t.Waehlen(i + 1); }); });
        m_antworten[size_t(i)] = k;
    }
    hide();
}

QColor Uebungstafel::FarbeFalsch() const
{
    return Lesbar(QColor(170, 0, 0), palette().color(QPalette::Window),
                  palette().color(QPalette::WindowText));
}

QColor Uebungstafel::FarbeRichtig() const
{
    return Lesbar(QColor(0, 110, 0), palette().color(QPalette::Window),
                  palette().color(QPalette::WindowText));
}

QString Uebungstafel::Markiert(const QString &wort, const QList<Korrektur::Abschnitt> &marken,
                               const QColor &farbe) const
{
    QString html;
    for (const Korrektur::Abschnitt &a : marken) {
        QString teil = wort.mid(a.anfang, a.laenge);
        if (a.marke == Marke::Gleich) {
            html += Escaped(teil);
            continue;
        }
        // A marked blank would be a mark on nothing: it shows as a dot.
        teil.replace(u' ', u'·');
        // Each kind has a line of its own: wrong underlined, extra struck through, missing
        // overlined.
        const QString linie = a.marke == Marke::Zuviel  ? u"line-through"_s
                              : a.marke == Marke::Fehlt ? u"overline"_s
                                                        : u"underline"_s;
        html += u"<span style=\"color:%1; font-weight:bold; text-decoration:%2\">%3</span>"_s.arg(
            farbe.name(), linie, Escaped(teil));
    }
    return html;
}

void Uebungstafel::Zeigen(const Uebungsfeld &feld)
{
    m_feld = feld;
    using A = Uebungsfeld::Art;
    setVisible(feld.art != A::Keines);
    const int b = width() - 8;
    const int h = height();
    const bool korrektur = feld.art == A::Korrektur;
    const bool karte = feld.art == A::Karte;
    const bool auswahl = feld.art == A::Auswahl;
    m_antwort->setVisible(korrektur);
    m_loesung->setVisible(korrektur);
    m_karte->setVisible(karte);
    for (QPushButton *k : m_noten)
        k->setVisible(karte && feld.gewendet);
    if (korrektur) {
        const Korrektur &k = feld.korrektur;
        m_antwort->setGeometry(4, 2, b, h / 2 - 2);
        m_loesung->setGeometry(4, h / 2, b, h / 2 - 2);
        m_antwort->setText(u"Ihre Antwort: "_s +
                           Markiert(k.antwort, k.antwortMarken, FarbeFalsch()));
        m_loesung->setText(u"Richtig: "_s + Markiert(k.loesung, k.loesungsMarken, FarbeRichtig()));
        m_benennen(m_antwort, u"Ihre Antwort: "_s + k.antwort);
        m_benennen(m_loesung, u"Richtig: "_s + k.loesung);
        // The verdict with the answer and the solution is said once, as the announcement;
        // the panel's own name only says what it is.
        m_benennen(this, u"Korrektur"_s);
        setToolTip(u"Unterstrichen: falsch; durchgestrichen: zu viel; überstrichen: fehlt"_s);
        setAccessibleDescription(u"Eingabetaste fragt das nächste Wortpaar ab"_s);
    } else if (karte) {
        m_karte->setGeometry(4, 2, b, h / 2 - 2);
        // In the order of their keys, each with the interval it would give.
        const int kb = b / 4 - 6;
        int x = 4;
        for (size_t i = 0; i < m_noten.size(); ++i) {
            QPushButton *k = m_noten[i];
            k->setGeometry(x, h / 2 + 2, kb, h / 2 - 6);
            x += kb + 8;
            const QString name = k->objectName();
            const QString text =
                feld.abstaende[i].isEmpty() ? name : name + u" · "_s + feld.abstaende[i];
            k->setText(text);
            m_benennen(k, text);
        }
        const QString text = feld.gewendet ? u"Lösung: <b>%1</b>"_s.arg(Escaped(feld.loesung))
                                           : u"Leertaste oder Eingabetaste dreht die Karte um."_s;
        m_karte->setText(text);
        m_benennen(m_karte, feld.gewendet ? u"Lösung: "_s + feld.loesung : u"Karteikarte"_s);
        // The solution is said once per turn, by the announcement and the card's text;
        // the panel itself is only named.
        m_benennen(this, u"Karteikarte"_s);
        setAccessibleDescription(feld.gewendet
                                     ? u"Nochmal: 1, Schwer: 2, Gut: 3 oder Eingabetaste, "
                                       u"Leicht: 4"_s
                                     : u"Leertaste oder Eingabetaste dreht die Karte um"_s);
    } else if (feld.art == A::Keines) {
        m_benennen(this, u"Abfrage"_s);
        setToolTip(QString());
    } else if (auswahl) {
        m_benennen(this, u"Auswahlfragen"_s);
        setAccessibleDescription(u"Tasten 1 bis 4 oder Pfeiltasten und Eingabetaste"_s);
    }
    // Two rows of two; the right one and the one chosen are marked by a sign too.
    const int kb = b / 2 - 4;
    const int kh = h / 2 - 4;
    for (int i = 0; i < 4; ++i) {
        QPushButton *k = m_antworten[size_t(i)];
        const bool da = auswahl && i < feld.woerter.size();
        k->setVisible(da);
        if (!da) {
            m_benennen(k, u"Antwort %1"_s.arg(i + 1));
            continue;
        }
        k->setGeometry(4 + (i % 2) * (kb + 8), 2 + (i / 2) * (kh + 4), kb, kh);
        // Decided, the right answer and a wrong one chosen say so in words, in bold and
        // in colour.
        QString wort = feld.woerter.at(i);
        QString zusatz;
        QColor farbe = palette().color(QPalette::ButtonText);
        if (feld.entschieden && i == feld.richtig) {
            zusatz = u"richtig"_s;
            farbe = Lesbar(QColor(0, 110, 0), palette().color(QPalette::Button), farbe);
        } else if (feld.entschieden && i == feld.gewaehlt) {
            zusatz = u"falsch"_s;
            farbe = Lesbar(QColor(170, 0, 0), palette().color(QPalette::Button), farbe);
        }
        const QString text = u"%1  %2"_s.arg(i + 1).arg(wort.replace(u'&', u"&&"_s));
        k->setText(zusatz.isEmpty() ? text : text + u"  ("_s + zusatz + u')');
        m_benennen(k, zusatz.isEmpty()
                          ? u"%1: %2"_s.arg(i + 1).arg(feld.woerter.at(i))
                          : u"%1: %2, %3"_s.arg(i + 1).arg(feld.woerter.at(i), zusatz));
        QFont f = font();
        f.setBold(!zusatz.isEmpty());
        k->setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::ButtonText, farbe);
        k->setPalette(p);
    }
}

QWidget *Uebungstafel::Fokusziel(const Uebungsfeld &feld)
{
    using A = Uebungsfeld::Art;
    if (feld.art == A::Karte && feld.gewendet)
        return m_noten[2];
    if (feld.art == A::Auswahl && feld.entschieden && !feld.woerter.isEmpty())
        return m_antworten[size_t(std::clamp(int(feld.richtig), 0, 3))];
    // An open question: on the panel, so that an Enter by habit chooses nothing; the
    // arrows move to the answers.
    return this;
}

bool Uebungstafel::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::KeyPress) {
        const auto *t = static_cast<QKeyEvent *>(ereignis);
        const auto mods = t->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && !t->isAutoRepeat() && taste(t->key(), objekt))
            return true;
    }
    return QFrame::eventFilter(objekt, ereignis);
}

bool Uebungstafel::taste(int key, QObject *objekt)
{
    using A = Uebungsfeld::Art;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    switch (m_feld.art) {
    case A::Keines:
        return false;
    case A::Korrektur:
        if (enter)
            m_ereignis(&Trainer::Weiter_Click);
        return enter;
    case A::Karte:
        if (!m_feld.gewendet) {
            if (enter || key == Qt::Key_Space)
                m_ereignis(&Trainer::KarteWenden_Click);
            return enter || key == Qt::Key_Space;
        }
        // Enter and Space grade "Gut" wherever the focus is in the panel, as 3 does.
        if (enter || key == Qt::Key_Space || key == Qt::Key_3)
            m_ereignis(&Trainer::Gut_Click);
        else if (key == Qt::Key_1)
            m_ereignis(&Trainer::Nochmal_Click);
        else if (key == Qt::Key_2)
            m_ereignis(&Trainer::Schwer_Click);
        else if (key == Qt::Key_4)
            m_ereignis(&Trainer::Leicht_Click);
        return enter || key == Qt::Key_Space || (key >= Qt::Key_1 && key <= Qt::Key_4);
    case A::Auswahl: {
        const int anzahl = int(m_feld.woerter.size());
        if (key >= Qt::Key_1 && key < Qt::Key_1 + anzahl) {
            const int nummer = key - Qt::Key_1 + 1;
            m_ereignis([nummer](Trainer &t) { t.Waehlen(nummer); });
            return true;
        }
        const auto it = std::find(m_antworten.begin(), m_antworten.end(), objekt);
        const int hier = it == m_antworten.end() ? -1 : int(it - m_antworten.begin());
        if (enter) {
            // On a decided question Enter goes on, wherever the focus is.
            const int nummer = hier >= 0 && !m_feld.entschieden ? hier + 1 : 0;
            m_ereignis([nummer](Trainer &t) { nummer > 0 ? t.Waehlen(nummer) : t.Weiter_Click(); });
            return true;
        }
        // The arrows go round the answers as down a list, in the order of their numbers,
        // as a screen reader presents them; the two rows of two are only their layout.
        int schritt = 0;
        if (key == Qt::Key_Right || key == Qt::Key_Down)
            schritt = 1;
        else if (key == Qt::Key_Left || key == Qt::Key_Up)
            schritt = -1;
        if (schritt == 0 || anzahl == 0)
            return false;
        // From the question itself, to the first answer or the last.
        const int ziel =
            hier < 0 ? (schritt > 0 ? 0 : anzahl - 1) : (hier + schritt + anzahl) % anzahl;
        m_antworten[size_t(ziel)]->setFocus(Qt::TabFocusReason);
        return true;
    }
    }
    return false;
}
