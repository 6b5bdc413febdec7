#pragma once

#include "dokument/paarid.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

class Lernplan;
class Trainer;
class Vokabeldokument;

// The vocabulary's pairs as a table: column 0 and 1 are the two languages, row r is pair
// r + 1. It reads the document at each call and keeps no copy, so that 10000 pairs cost
// nothing until a view asks for the rows it shows, and it follows the document's signals
// row by row, so that views keep their selection and scroll position. Its edits go to the
// trainer's commands for the list, which check them, say why one is refused, and keep the
// main window's practice in step.
class Wortlistenmodell : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit Wortlistenmodell(Trainer &trainer, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Sets the cell through the trainer, which refuses an empty one with its message.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The cell at a row of this model; the search reads every cell through it.
    // The cell without a copy: valid until the vocabulary changes.
    QStringView Text(int zeile, int spalte) const;
    // The name of a language, or its stand-in while it has none.
    QString Sprache(int spalte) const;
    // True while the trainer takes edits: the languages have names.
    bool Bearbeitbar() const;
    // True while one of this model's own edits runs.
    bool AendertGerade() const { return m_eigeneAenderung; }

    // Removes the pairs in these rows through the trainer, which asks first for more than
    // one; true when they are gone.
    bool Entfernen(const QList<int> &zeilen);
    // Appends an empty pair through the trainer and gives it, or none when the trainer
    // refused (with its message).
    PaarId Anfuegen();
    // The row of a pair, -1 when it is gone.
    int ZeileVon(PaarId id) const;

    // With a schedule, two more columns for the practice's direction: when each pair is
    // due („neu“ while never answered) and its recall now, in percent. Their sort role
    // (Qt::UserRole) is the moment and the probability; the words sort by their text.
    void LernplanSetzen(const Lernplan *plan);
    static constexpr int SpalteFaellig = 2;
    static constexpr int SpalteBehalten = 3;

private:
    QVariant lernstand(const QModelIndex &index, int role) const;

    const Lernplan *m_plan = nullptr;
    Trainer &m_trainer;
    const Vokabeldokument &m_dokument;
    // The rows the views were told of: the document's count runs ahead of it between an
    // announcement and its end.
    int m_zeilen = 0;
    // True while one of this model's own edits runs, so that no second edit starts inside
    // the first while a message box's event loop runs.
    bool m_eigeneAenderung = false;
};

// The pairs that contain a text on either side, ignoring case; all pairs for no text.
// The rows keep the model's order, so that the vertical header still shows pair numbers.
class Wortlistenfilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit Wortlistenfilter(Wortlistenmodell *modell, QObject *parent = nullptr);

    void SuchtextSetzen(const QString &text);
    const QString &Suchtext() const { return m_suchtext; }

    // A screen reader hears `text` before the words of `zelle` the next time that cell
    // gets the focus; an invalid cell or an empty text ends the announcement.
    void AnsageSetzen(const QModelIndex &zelle, const QString &text);
    QVariant data(const QModelIndex &index, int rolle) const override;

protected:
    bool filterAcceptsRow(int zeile, const QModelIndex &eltern) const override;

private:
    const Wortlistenmodell *m_modell;
    QString m_suchtext;
    QPersistentModelIndex m_ansageZelle;
    QString m_ansage;
};
