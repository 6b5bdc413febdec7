#include "ui/wortlistenmodell.h"

#include "trainer/trainer.h"
#include "ui/hauptfenster.h"
#include "vocab/wortliste.h"

#include <QScopedValueRollback>

Wortlistenmodell::Wortlistenmodell(Hauptfenster &fenster, const Trainer &trainer, QObject *parent)
    : QAbstractTableModel(parent), m_fenster(fenster), m_trainer(trainer),
      m_zeilen(trainer.Tabelle().PaarAnzahl())
{
    connect(&fenster, &Hauptfenster::modellAngezeigt, this, [this] {
        if (!m_eigeneAenderung)
            Q_EMIT vokabelnGeaendert();
    });
}

int Wortlistenmodell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_zeilen;
}

int Wortlistenmodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

const QString &Wortlistenmodell::Text(int zeile, int spalte) const
{
    return m_trainer.Tabelle().Zelle(spalte, zeile + 1);
}

QString Wortlistenmodell::Sprache(int spalte) const
{
    const QString &name = m_trainer.Tabelle().Zelle(spalte, 0);
    return name.isEmpty() ? ErsatzSprachname(spalte) : name;
}

bool Wortlistenmodell::Bearbeitbar() const
{
    return m_trainer.ListeBearbeitbar();
}

QVariant Wortlistenmodell::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Text(index.row(), index.column());
    return {};
}

QVariant Wortlistenmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section == 0 || section == 1 ? QVariant(Sprache(section)) : QVariant();
    return section + 1; // the pair's number in the file
}

Qt::ItemFlags Wortlistenmodell::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && Bearbeitbar())
        f |= Qt::ItemIsEditable;
    return f;
}

bool Wortlistenmodell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || m_eigeneAenderung ||
        !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const QString text = value.toString();
    // An editor left unchanged changes nothing, and asks nothing: an untouched new pair
    // is no empty cell typed over a word.
    if (text == Text(index.row(), index.column()))
        return true;
    bool geaendert = false;
    {
        QScopedValueRollback eigene(m_eigeneAenderung, true);
        m_fenster.Ereignis(
            [&](Trainer &t) { geaendert = t.ZelleAendern(index.row() + 1, index.column(), text); });
    }
    if (geaendert)
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return geaendert;
}

bool Wortlistenmodell::Entfernen(const QList<int> &zeilen)
{
    if (m_eigeneAenderung)
        return false;
    QList<int> paare;
    paare.reserve(zeilen.size());
    for (int z : zeilen)
        paare << z + 1;
    bool entfernt = false;
    {
        QScopedValueRollback eigene(m_eigeneAenderung, true);
        m_fenster.Ereignis([&](Trainer &t) { entfernt = t.PaareEntfernen(paare); });
    }
    if (entfernt)
        Neuladen();
    return entfernt;
}

int Wortlistenmodell::Anfuegen()
{
    if (m_eigeneAenderung)
        return -1;
    int paar = 0;
    {
        QScopedValueRollback eigene(m_eigeneAenderung, true);
        m_fenster.Ereignis([&](Trainer &t) { paar = t.Dokument().Zeile(t.PaarAnfuegen()); });
    }
    if (paar < 1)
        return -1;
    Neuladen();
    return paar - 1;
}

void Wortlistenmodell::Neuladen()
{
    // A reset costs no more than the rows on screen: nothing is read ahead.
    beginResetModel();
    m_zeilen = m_trainer.Tabelle().PaarAnzahl();
    endResetModel();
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

bool Wortlistenfilter::filterAcceptsRow(int zeile, const QModelIndex &eltern) const
{
    if (m_suchtext.isEmpty() || eltern.isValid())
        return true;
    // Straight from the table: a QVariant per cell would cost more than the comparison.
    return m_modell->Text(zeile, 0).contains(m_suchtext, Qt::CaseInsensitive) ||
           m_modell->Text(zeile, 1).contains(m_suchtext, Qt::CaseInsensitive);
}
