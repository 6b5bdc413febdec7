#include "ui/sprachausgabedialog.h"

#include "dokument/vokabeldokument.h"
#include "sprache/sprachnamen.h"
#include "sprache/sprecher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The slider's steps: tenths of the engine's rate.
constexpr int Stufen = 10;

} // namespace

SprachausgabeDialog::SprachausgabeDialog(Vorleser &vorleser, const QStringList &sprachnamen,
                                         QWidget *parent)
    : QDialog(parent), m_vorleser(vorleser)
{
    setObjectName(u"Sprachausgabe"_s);
    setWindowTitle(u"Sprachausgabe"_s);
    auto *aussen = new QVBoxLayout(this);
    const Sprecher *sprecher = vorleser.AktuellerSprecher();
    QList<QLocale> installiert = sprecher ? sprecher->Sprachen() : QList<QLocale>();
    std::sort(installiert.begin(), installiert.end(), [](const QLocale &a, const QLocale &b) {
        return Sprachnamen::Anzeige(a).localeAwareCompare(Sprachnamen::Anzeige(b)) < 0;
    });

    if (const QString hindernis = vorleser.Hindernis(); !hindernis.isEmpty()) {
        auto *hinweis = new QLabel(hindernis, this);
        hinweis->setObjectName(u"Hindernis"_s);
        hinweis->setWordWrap(true);
        aussen->addWidget(hinweis);
    }
    if (sprachnamen.isEmpty()) {
        auto *leer = new QLabel(u"Die Sprachen haben noch keine Namen: „Neu“ oder „Laden“ "
                                u"gibt sie."_s,
                                this);
        leer->setWordWrap(true);
        aussen->addWidget(leer);
    }
    for (const QString &name : sprachnamen) {
        auto *gruppe = new QGroupBox(name, this);
        auto *form = new QFormLayout(gruppe);
        const Vorleser::Stimmwahl wahl = vorleser.Wahl(name);
        Zeile z{name, new QComboBox(gruppe), new QComboBox(gruppe),
                new QSlider(Qt::Horizontal, gruppe)};
        const std::optional<QLocale> gemeint = vorleser.NachDemNamen(name);
        const QString automatisch =
            u"Nach dem Namen: "_s + (gemeint ? Sprachnamen::Anzeige(*gemeint) : u"keine Stimme"_s);
        z.sprache->addItem(automatisch);
        for (const QLocale &l : std::as_const(installiert)) {
            z.sprache->addItem(Sprachnamen::Anzeige(l), l.name());
            if (l.name() == wahl.sprache)
                z.sprache->setCurrentIndex(z.sprache->count() - 1);
        }
        z.sprache->setAccessibleName(u"Sprache der Stimmen für %1"_s.arg(name));
        z.stimme->setAccessibleName(u"Stimme für %1"_s.arg(name));
        z.tempo->setRange(-Stufen, Stufen);
        z.tempo->setPageStep(2);
        z.tempo->setTickPosition(QSlider::TicksBelow);
        z.tempo->setValue(int(std::lround(wahl.tempo * Stufen)));
        z.tempo->setAccessibleName(u"Tempo für %1"_s.arg(name));
        auto *probe = new QPushButton(u"Probe"_s, gruppe);
        probe->setAccessibleDescription(u"Liest ein Wort mit dieser Stimme vor"_s);
        probe->setEnabled(vorleser.Hindernis().isEmpty());
        auto *tempo = new QHBoxLayout;
        tempo->addWidget(new QLabel(u"langsam"_s, gruppe));
        tempo->addWidget(z.tempo, 1);
        tempo->addWidget(new QLabel(u"schnell"_s, gruppe));
        form->addRow(u"Sprache:"_s, z.sprache);
        form->addRow(u"Stimme:"_s, z.stimme);
        form->addRow(u"Tempo:"_s, tempo);
        form->addRow(QString(), probe);
        aussen->addWidget(gruppe);
        m_zeilen << z;
        stimmenFuellen(z, wahl.stimme);
        connect(z.sprache, &QComboBox::currentIndexChanged, this,
                [this, z] { stimmenFuellen(z, {}); });
        connect(probe, &QPushButton::clicked, this, [this, z] { this->probe(z); });
    }

    m_neben = new QCheckBox(u"Fragen auch neben einem &Bildschirmleser vorlesen"_s, this);
    m_neben->setChecked(vorleser.NebenBildschirmleser());
    m_neben->setToolTip(u"Sonst schweigt „Fragen vorlesen“, solange ein Bildschirmleser "
                        u"läuft, und fällt ihm nicht ins Wort."_s);
    m_neben->setAccessibleDescription(m_neben->toolTip());
    aussen->addWidget(m_neben);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(u"Abbrechen"_s);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    aussen->addWidget(knoepfe);
}

std::optional<QLocale> SprachausgabeDialog::sprache(const Zeile &z) const
{
    const QString gewaehlt = z.sprache->currentData().toString();
    const Sprecher *sprecher = m_vorleser.AktuellerSprecher();
    if (!gewaehlt.isEmpty() && sprecher)
        for (const QLocale &l : sprecher->Sprachen())
            if (l.name() == gewaehlt)
                return l;
    return m_vorleser.NachDemNamen(z.name);
}

void SprachausgabeDialog::stimmenFuellen(const Zeile &z, const QString &gewaehlt)
{
    z.stimme->clear();
    z.stimme->addItem(u"Die erste der Sprache"_s);
    const Sprecher *sprecher = m_vorleser.AktuellerSprecher();
    const std::optional<QLocale> l = sprache(z);
    if (!sprecher || !l)
        return;
    for (const QString &stimme : sprecher->Stimmen(*l)) {
        z.stimme->addItem(stimme, stimme);
        if (stimme == gewaehlt)
            z.stimme->setCurrentIndex(z.stimme->count() - 1);
    }
}

void SprachausgabeDialog::probe(const Zeile &z)
{
    Sprecher *sprecher = m_vorleser.AktuellerSprecher();
    const std::optional<QLocale> l = sprache(z);
    if (!sprecher || !l || !m_vorleser.Hindernis().isEmpty())
        return;
    // A word of the vocabulary in that language, or its name.
    const Vokabeldokument &d = m_vorleser.Dokument();
    QString text = z.name;
    for (int spalte = 0; spalte < 2; ++spalte)
        if (d.Sprache(spalte).trimmed() == z.name && d.PaarAnzahl() > 0 &&
            !d.Tabelle().Zelle(spalte, 1).isEmpty())
            text = d.Tabelle().Zelle(spalte, 1);
    sprecher->Sprechen(text.left(Vorleser::LaengstesWort), *l, z.stimme->currentData().toString(),
                       double(z.tempo->value()) / Stufen);
}

void SprachausgabeDialog::accept()
{
    for (const Zeile &z : std::as_const(m_zeilen))
        m_vorleser.WahlSetzen(z.name, {z.sprache->currentData().toString(),
                                       z.stimme->currentData().toString(),
                                       double(z.tempo->value()) / Stufen});
    m_vorleser.NebenBildschirmleserSetzen(m_neben->isChecked());
    QDialog::accept();
}
