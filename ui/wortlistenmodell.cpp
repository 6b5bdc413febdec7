#include "ui/wortlistenmodell.h"

#include "trainer/zahlformat.h"

#include "lernstand/lernplan.h"
#include "trainer/trainer.h"
#include "vocab/wortliste.h"

#include <QColor>
#include <QLocale>
#include <QScopedValueRollback>

#include <limits>

using namespace Qt::StringLiterals;

Wortlistenmodell::Wortlistenmodell(Trainer &trainer, QObject *parent)
    : QAbstractTableModel(parent), m_trainer(trainer), m_dokument(trainer.Dokument()),
      m_zeilen(m_dokument.PaarAnzahl())
{
    using D = Vokabeldokument;
    connect(&m_dokument, &D::paareWerdenEingefuegt, this,
            [this](int erste, int letzte) { beginInsertRows({}, erste - 1, letzte - 1); });
    connect(&m_dokument, &D::paareEingefuegt, this, [this] {
        m_zeilen = m_dokument.PaarAnzahl();
        endInsertRows();
    });
    connect(&m_dokument, &D::paareWerdenEntfernt, this,
            [this](int erste, int letzte) { beginRemoveRows({}, erste - 1, letzte - 1); });
    connect(&m_dokument, &D::paareEntfernt, this, [this] {
        m_zeilen = m_dokument.PaarAnzahl();
        endRemoveRows();
    });
    // A cell's change may make its pair whole or half: the row's marks change with it.
    connect(&m_dokument, &D::zelleGeaendert, this,
            [this](int zeile) { Q_EMIT dataChanged(index(zeile - 1, 0), index(zeile - 1, 1)); });
    connect(&m_dokument, &D::sprachenGeaendert, this,
            [this] { Q_EMIT headerDataChanged(Qt::Horizontal, 0, 1); });
    connect(&m_dokument, &D::wirdZurueckgesetzt, this, [this] { beginResetModel(); });
    connect(&m_dokument, &D::zurueckgesetzt, this, [this] {
        m_zeilen = m_dokument.PaarAnzahl();
        endResetModel();
    });
}

int Wortlistenmodell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_zeilen;
}

int Wortlistenmodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (m_plan ? 4 : 2);
}

void Wortlistenmodell::LernplanSetzen(const Lernplan *plan)
{
    if (plan == m_plan)
        return;
    beginResetModel();
    if (m_plan)
        disconnect(m_plan, nullptr, this, nullptr);
    m_plan = plan;
    if (m_plan) {
        connect(m_plan, &Lernplan::standGeaendert, this, [this](PaarId id) {
            if (const int zeile = ZeileVon(id); zeile >= 0)
                Q_EMIT dataChanged(index(zeile, SpalteFaellig), index(zeile, SpalteBehalten));
        });
        // Every state anew: the direction changed, or the states were read again (a
        // history taken over from other names).
        const auto alle = [this] {
            if (m_zeilen > 0)
                Q_EMIT dataChanged(index(0, SpalteFaellig), index(m_zeilen - 1, SpalteBehalten));
        };
        connect(m_plan, &Lernplan::richtungGeaendert, this, alle);
        connect(m_plan, &Lernplan::gelesen, this, alle);
    }
    endResetModel();
}

QStringView Wortlistenmodell::Text(int zeile, int spalte) const
{
    return m_dokument.Tabelle().Ansicht(spalte, zeile + 1);
}

QString Wortlistenmodell::Sprache(int spalte) const
{
    // A header shows a name of one line, not a whole file's worth of one.
    constexpr qsizetype Laenge = 80;
    const QString name = m_dokument.Sprache(spalte);
    if (name.isEmpty())
        return ErsatzSprachname(spalte);
    return name.size() <= Laenge ? name : name.left(Laenge) + u'…';
}

bool Wortlistenmodell::Bearbeitbar() const
{
    return m_trainer.ListeBearbeitbar();
}

QVariant Wortlistenmodell::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (index.column() >= SpalteFaellig)
        return lernstand(index, role);
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::UserRole)
        return Text(index.row(), index.column()).toString();
    // A pair with a side empty is never asked: its empty side is marked, and both sides
    // say why.
    if (m_dokument.Fragbar(index.row() + 1))
        return {};
    switch (role) {
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return u"Unvollständiges Wortpaar: wird nicht abgefragt"_s;
    case Qt::BackgroundRole:
        if (Text(index.row(), index.column()).isEmpty())
            return QColor(255, 236, 179); // a pale amber behind black text
        return {};
    default:
        return {};
    }
}

QVariant Wortlistenmodell::lernstand(const QModelIndex &index, int role) const
{
    const PaarId id = m_dokument.Id(index.row() + 1);
    const Richtung richtung = m_plan->AktuelleRichtung();
    const Lernstand stand = m_plan->Stand(id, richtung);
    const bool faellig = index.column() == SpalteFaellig;
    switch (role) {
    case Qt::DisplayRole:
        if (stand.Neu())
            return faellig ? u"neu"_s : QString();
        // German, as the window is: a step's time of day, a review's learning day.
        if (faellig)
            return stand.InSchritten()
                       ? stand.faellig.toLocalTime().toString(u"HH:mm 'Uhr'"_s)
                       : Zahlformat::DeutschesDatum(m_plan->Plan().Lerntag(stand.faellig));
        return QString(
            Zahlformat::Deutsch().toString(qRound(m_plan->Behalten(id, richtung) * 100)) + u" %"_s);
    case Qt::UserRole:
        // New pairs after every date, and below every recall.
        if (faellig)
            return stand.Neu() ? std::numeric_limits<qint64>::max()
                               : stand.faellig.toMSecsSinceEpoch();
        return stand.Neu() ? -1.0 : m_plan->Behalten(id, richtung);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant Wortlistenmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        switch (section) {
        case 0:
        case 1:
            return Sprache(section);
        case SpalteFaellig:
            return u"Fällig"_s;
        case SpalteBehalten:
            return u"Behalten"_s;
        default:
            return {};
        }
    }
    return section + 1; // the pair's number in the file
}

Qt::ItemFlags Wortlistenmodell::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < SpalteFaellig && Bearbeitbar())
        f |= Qt::ItemIsEditable;
    return f;
}

bool Wortlistenmodell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || m_eigeneAenderung ||
        !checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() >= SpalteFaellig)
        return false;
    const QString text = value.toString();
    // An editor left unchanged changes nothing, and asks nothing: an untouched new pair
    // is no empty cell typed over a word.
    if (text == Text(index.row(), index.column()))
        return true;
    QScopedValueRollback eigene(m_eigeneAenderung, true);
    return m_trainer.ZelleAendern(index.row() + 1, index.column(), text);
}

bool Wortlistenmodell::Entfernen(const QList<int> &zeilen)
{
    if (m_eigeneAenderung)
        return false;
    QList<int> paare;
    paare.reserve(zeilen.size());
    for (int z : zeilen)
        paare << z + 1;
    QScopedValueRollback eigene(m_eigeneAenderung, true);
    return m_trainer.PaareEntfernen(paare);
}

PaarId Wortlistenmodell::Anfuegen()
{
    if (m_eigeneAenderung)
        return {};
    QScopedValueRollback eigene(m_eigeneAenderung, true);
    return m_trainer.PaarAnfuegen();
}

int Wortlistenmodell::ZeileVon(PaarId id) const
{
    return m_dokument.Zeile(id) - 1;
}

Wortlistenfilter::Wortlistenfilter(Wortlistenmodell *modell, QObject *parent)
    : QSortFilterProxyModel(parent), m_modell(modell)
{
    // An edited pair that no longer matches stays in sight until the search changes, so
    // that it does not vanish under the cursor.
    setDynamicSortFilter(false);
    setSourceModel(modell);
}

void Wortlistenfilter::SuchtextSetzen(const QString &text)
{
    if (text == m_suchtext)
        return;
    m_suchtext = text;
    invalidateFilter();
}

void Wortlistenfilter::AnsageSetzen(const QModelIndex &zelle, const QString &text)
{
    m_ansageZelle = text.isEmpty() ? QModelIndex() : zelle;
    m_ansage = m_ansageZelle.isValid() ? text : QString();
}

QVariant Wortlistenfilter::data(const QModelIndex &index, int rolle) const
{
    // A cell's accessible name is its words unless this role gives another.
    if (rolle == Qt::AccessibleTextRole && index.isValid() && index == m_ansageZelle)
        return QString(m_ansage + u' ' + index.data(Qt::DisplayRole).toString());
    return QSortFilterProxyModel::data(index, rolle);
}

bool Wortlistenfilter::filterAcceptsRow(int zeile, const QModelIndex &eltern) const
{
    if (m_suchtext.isEmpty() || eltern.isValid())
        return true;
    // Straight from the table: a QVariant per cell would cost more than the comparison.
    return m_modell->Text(zeile, 0).contains(m_suchtext, Qt::CaseInsensitive) ||
           m_modell->Text(zeile, 1).contains(m_suchtext, Qt::CaseInsensitive);
}
