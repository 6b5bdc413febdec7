/*
 * Builds one group per language name with a combo of the engine's languages, a combo of its
 * voices, a rate slider and a sample button, bundled as a Zeile whose copies in the lambdas share
 * the same widgets. Starting values come from Vorleser::Wahl; the speaker's zustandGeaendert
 * reruns aktualisieren, which refills the lists while keeping what is selected. In both combos the
 * first entry carries no data, so an empty string stands for "by the name" or "the first voice of
 * the language". accept writes every row back through WahlSetzen.
 */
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
#include <QSignalBlocker>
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
    m_hindernis = new QLabel(this);
    m_hindernis->setObjectName(u"Hindernis"_s);
    m_hindernis->setWordWrap(true);
    aussen->addWidget(m_hindernis);
    // With no names there are no rows, and accept stores only the checkbox.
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
                new QSlider(Qt::Horizontal, gruppe), new QPushButton(u"Probe"_s, gruppe)};
        sprachenFuellen(z, wahl.sprache);
        z.sprache->setAccessibleName(u"Sprache der Stimmen für %1"_s.arg(name));
        z.stimme->setAccessibleName(u"Stimme für %1"_s.arg(name));
        z.tempo->setRange(-Stufen, Stufen);
        z.tempo->setPageStep(2);
        z.tempo->setTickPosition(QSlider::TicksBelow);
        // The stored rate is a fraction of the engine's range: 0.35 gives lround(3.5) = 4, which
        // accept turns back into 0.4.
        z.tempo->setValue(int(std::lround(wahl.tempo * Stufen)));
        z.tempo->setAccessibleName(u"Tempo für %1"_s.arg(name));
        z.probe->setAccessibleDescription(u"Liest ein Wort mit dieser Stimme vor"_s);
        auto *tempo = new QHBoxLayout;
        tempo->addWidget(new QLabel(u"langsam"_s, gruppe));
        tempo->addWidget(z.tempo, 1);
        tempo->addWidget(new QLabel(u"schnell"_s, gruppe));
        form->addRow(u"Sprache:"_s, z.sprache);
        form->addRow(u"Stimme:"_s, z.stimme);
        form->addRow(u"Tempo:"_s, tempo);
        form->addRow(QString(), z.probe);
        aussen->addWidget(gruppe);
        m_zeilen << z;
        // After sprachenFuellen, because the voices follow the language that sprache(z) reads from
        // the language combo.
        stimmenFuellen(z, wahl.stimme);
        // A language picked by hand refills the voices with nothing chosen, so the first entry is
        // selected.
        connect(z.sprache, &QComboBox::currentIndexChanged, this,
                [this, z] { stimmenFuellen(z, {}); });
        connect(z.probe, &QPushButton::clicked, this, [this, z] { this->probe(z); });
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
    // Connected only when a speaker exists now; without one the dialog is never refreshed.
    if (Sprecher *sprecher = vorleser.AktuellerSprecher())
        connect(sprecher, &Sprecher::zustandGeaendert, this, &SprachausgabeDialog::aktualisieren);
    // Run once at the end, so the obstacle text and the sample buttons' state are right from the
    // start.
    aktualisieren();
}

void SprachausgabeDialog::aktualisieren()
{
    const QString hindernis = m_vorleser.Hindernis();
    m_hindernis->setText(hindernis);
    m_hindernis->setVisible(!hindernis.isEmpty());
    for (const Zeile &z : std::as_const(m_zeilen)) {
        z.probe->setEnabled(hindernis.isEmpty());
        // Until the voices are listed, the one chosen before is still the one wanted.
        const QString stimme = z.stimme->count() > 1 ? z.stimme->currentData().toString()
                                                     : m_vorleser.Wahl(z.name).stimme;
        sprachenFuellen(z, z.sprache->count() > 1 ? z.sprache->currentData().toString()
                                                  : m_vorleser.Wahl(z.name).sprache);
        // Called explicitly because sprachenFuellen blocks the signal that would otherwise refill
        // the voices.
        stimmenFuellen(z, stimme);
    }
}

void SprachausgabeDialog::sprachenFuellen(const Zeile &z, const QString &gewaehlt)
{
    const Sprecher *sprecher = m_vorleser.AktuellerSprecher();
    QList<QLocale> installiert = sprecher ? sprecher->Sprachen() : QList<QLocale>();
    // Filled once the engine names its languages; the learner's choice is not undone.
    if (z.sprache->count() == installiert.size() + 1)
        return;
    std::sort(installiert.begin(), installiert.end(), [](const QLocale &a, const QLocale &b) {
        return Sprachnamen::Anzeige(a).localeAwareCompare(Sprachnamen::Anzeige(b)) < 0;
    });
    // Blocks currentIndexChanged, whose handler would refill the voices and drop their choice.
    const QSignalBlocker still(z.sprache);
    z.sprache->clear();
    const std::optional<QLocale> gemeint = m_vorleser.NachDemNamen(z.name);
    // In an empty combo this first entry becomes current, so it stays chosen when no language
    // matches gewaehlt.
    z.sprache->addItem(u"Nach dem Namen: "_s +
                       (gemeint ? Sprachnamen::Anzeige(*gemeint) : u"keine Stimme"_s));
    for (const QLocale &l : std::as_const(installiert)) {
        z.sprache->addItem(Sprachnamen::Anzeige(l), l.name());
        if (l.name() == gewaehlt)
            z.sprache->setCurrentIndex(z.sprache->count() - 1);
    }
}

std::optional<QLocale> SprachausgabeDialog::sprache(const Zeile &z) const
{
    const QString gewaehlt = z.sprache->currentData().toString();
    const Sprecher *sprecher = m_vorleser.AktuellerSprecher();
    // An empty choice, or a language the engine no longer lists, falls back to the name's own
    // locale, which may be none.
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
    Sprecher *sprecher = m_vorleser.AktuellerSprecher();
    const std::optional<QLocale> l = sprache(z);
    // Then only the leading entry is shown.
    if (!sprecher || !l)
        return;
    const QStringList stimmen = sprecher->Stimmen(*l);
    // The engine is asked for them; this pass shows only the leading entry, and a later
    // aktualisieren can list them.
    if (stimmen.isEmpty())
        sprecher->StimmenAnfordern(*l);
    for (const QString &stimme : stimmen) {
        z.stimme->addItem(stimme, stimme);
        if (stimme == gewaehlt)
            z.stimme->setCurrentIndex(z.stimme->count() - 1);
    }
}

void SprachausgabeDialog::probe(const Zeile &z)
{
    Sprecher *sprecher = m_vorleser.AktuellerSprecher();
    const std::optional<QLocale> l = sprache(z);
    // Also silent while there is an obstacle, though aktualisieren disables the button then.
    if (!sprecher || !l || !m_vorleser.Hindernis().isEmpty())
        return;
    // A word of the vocabulary in that language, or its name.
    const Vokabeldokument &d = m_vorleser.Dokument();
    QString text = z.name;
    // If both columns carry the name, column 1's cell wins; if neither does, or the cell is empty,
    // the name itself is spoken.
    for (int spalte = 0; spalte < 2; ++spalte)
        if (d.Sprache(spalte).trimmed() == z.name && d.PaarAnzahl() > 0 &&
            !d.Tabelle().Zelle(spalte, 1).isEmpty())
            text = d.Tabelle().Zelle(spalte, 1);
    // A slider at -3 reads at rate -0.3.
    sprecher->Sprechen(text.left(Vorleser::LaengstesWort), *l, z.stimme->currentData().toString(),
                       double(z.tempo->value()) / Stufen);
}

void SprachausgabeDialog::accept()
{
    // The leading entries store empty strings, which means "by the name" and "the first voice".
    for (const Zeile &z : std::as_const(m_zeilen))
        m_vorleser.WahlSetzen(z.name, {z.sprache->currentData().toString(),
                                       z.stimme->currentData().toString(),
                                       double(z.tempo->value()) / Stufen});
    m_vorleser.NebenBildschirmleserSetzen(m_neben->isChecked());
    QDialog::accept();
}
