#include "ui/wortlistenfenster.h"

#include "ui/barrierefreiheit.h"

#include "dokument/vokabeldokument.h"

#include "trainer/trainer.h"
#include "ui/bausteine/einzeilig.h"
#include "ui/bausteine/fensterplatz.h"
#include "ui/bausteine/fokusrahmen.h"
#include "ui/bausteine/schriften.h"
#include "ui/befehle.h"
#include "ui/wortlistenmodell.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

// The table of pairs. Entf asks for the selected pairs to go, and the window learns of
// every editor that closes, whichever way (Enter, Esc, Tab, a click elsewhere, the focus
// leaving): a new pair left empty must go again.
class Paartabelle : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

    bool Bearbeitet() const { return state() == EditingState; }
    // While rows go, the current cell moves on more than once: only where it ends is told.
    void Stumm(bool stumm) { m_stumm = stumm; }

    // Tells a screen reader of the current cell again: its new name where the reader is
    // on it already, else the focus arriving on it.
    void FokusMelden()
    {
        if (!hasFocus() || !currentIndex().isValid())
            return;
        ZelleAuffrischen(currentIndex());
        if (m_gemeldet != currentIndex())
            melden(currentIndex());
    }

    // A reader keeps a cell's name once it has read it: a cell whose text changed says
    // so, or the focus arriving on it later would still read the old text.
    void ZelleAuffrischen(const QModelIndex &zelle)
    {
        QAccessibleInterface *tabelle = QAccessible::queryAccessibleInterface(this);
        if (!QAccessible::isActive() || !zelle.isValid() || !tabelle || !tabelle->tableInterface())
            return;
        QString name = zelle.data(Qt::AccessibleTextRole).toString();
        if (name.isEmpty())
            name = zelle.data(Qt::DisplayRole).toString();
        if (zelle == m_erzaehlteZelle && name == m_erzaehlt)
            return;
        m_erzaehlteZelle = zelle;
        m_erzaehlt = name;
        if (QAccessibleInterface *z =
                tabelle->tableInterface()->cellAt(zelle.row(), zelle.column())) {
            QAccessibleEvent ereignis(z, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&ereignis);
        }
    }

    // The word typed into an open cell goes into the vocabulary, and the cell closes.
    void Uebernehmen()
    {
        if (!Bearbeitet())
            return;
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

Q_SIGNALS:
    void entfernenGewuenscht();
    void editorGeschlossen();

protected:
    void keyPressEvent(QKeyEvent *ereignis) override
    {
        if (ereignis->matches(QKeySequence::Delete)) {
            Q_EMIT entfernenGewuenscht();
            return;
        }
        QTableView::keyPressEvent(ereignis);
    }

    // A table without the keyboard focus says nothing of its current cell: a screen
    // reader would take that for a move of the focus and drop what the main window says.
    // QTableView's own handler only adds that announcement to the base class's.
    void currentChanged(const QModelIndex &aktuell, const QModelIndex &vorher) override
    {
        if (hasFocus() && !m_stumm) {
            ZelleAuffrischen(aktuell);
            melden(aktuell, vorher);
        } else {
            QAbstractItemView::currentChanged(aktuell, vorher);
        }
    }

    void focusOutEvent(QFocusEvent *ereignis) override
    {
        m_gemeldet = QModelIndex();
        QTableView::focusOutEvent(ereignis);
    }

    // Qt tells a screen reader of the table itself once this handler is done, after any
    // current cell: the cell is told again after that, so that the reader lands on it,
    // also when the focus comes back from a question.
    void focusInEvent(QFocusEvent *ereignis) override
    {
        // Qt tells of the table after this handler, so a cell it told of first would be
        // heard twice.
        m_stumm = true;
        QTableView::focusInEvent(ereignis);
        m_stumm = false;
        m_gemeldet = QModelIndex();
        QTimer::singleShot(0, this, &Paartabelle::FokusMelden);
    }

    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        QTableView::closeEditor(editor, hint);
        Q_EMIT editorGeschlossen();
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *ereignis) const override
    {
        // With Ctrl a moving key would move only the cursor: Strg+Ende would leave the
        // selection behind, out of sight, for Entf to delete. The selection follows the
        // cursor here as without Ctrl, and Umschalt extends it as without Ctrl.
        if (ereignis && ereignis->type() == QEvent::KeyPress) {
            const auto *taste = static_cast<const QKeyEvent *>(ereignis);
            if ((taste->modifiers() & Qt::ControlModifier) && Bewegt(taste->key())) {
                const QKeyEvent ohneStrg(QEvent::KeyPress, taste->key(),
                                         taste->modifiers() & ~Qt::ControlModifier);
                return QTableView::selectionCommand(index, &ohneStrg);
            }
        }
        return QTableView::selectionCommand(index, ereignis);
    }

private:
    static bool Bewegt(int taste)
    {
        switch (taste) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }

private:
    void melden(const QModelIndex &aktuell, const QModelIndex &vorher = {})
    {
        m_gemeldet = aktuell;
        QTableView::currentChanged(aktuell, vorher);
    }

    bool m_stumm = false;
    QPersistentModelIndex m_gemeldet;       // the cell a reader last heard the focus on
    QPersistentModelIndex m_erzaehlteZelle; // and the name it was last told of a cell
    QString m_erzaehlt;
};

namespace {

// The cell editor: one line of up to GroessteZelle characters, as the main window's boxes.
// Enter in a first-language cell whose partner is still empty goes on to that cell, so
// that a new pair is typed as word, Enter, translation, Enter. The cell that F2 or typing
// opens is framed.
class Zelleneditor : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *maler, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(maler, option, index);
        // The row is selected as a whole, and the style's focus mark is faint or none.
        if (!(option.state & QStyle::State_HasFocus))
            return;
        const QPalette::ColorRole rolle =
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Highlight;
        maler->save();
        maler->setPen(QPen(option.palette.color(QPalette::Active, rolle), 2));
        maler->setBrush(Qt::NoBrush);
        maler->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        maler->restore();
    }

    QWidget *createEditor(QWidget *eltern, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(eltern, option, index);
        if (auto *feld = qobject_cast<QLineEdit *>(editor)) {
            EinzeiligMachen(feld);
            // Named after its column's language, as a screen reader says it.
            feld->setAccessibleName(
                index.model()->headerData(index.column(), Qt::Horizontal).toString() +
                u" bearbeiten"_s);
        }
        m_offen = index;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *feld = qobject_cast<QLineEdit *>(editor);
        if (!feld) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        // A longer cell from a file opens whole: cut short, Enter would shorten it.
        const QString text = index.data(Qt::EditRole).toString();
        feld->setMaxLength(std::max(GroessteZelle, int(text.size())));
        if (feld->text() != text)
            feld->setText(text);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        auto *feld = qobject_cast<QLineEdit *>(objekt);
        if (feld && ereignis->type() == QEvent::KeyPress) {
            const auto *taste = static_cast<QKeyEvent *>(ereignis);
            const bool enter = (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
                               (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (enter && weiterZumPartner(feld)) {
                // As Tab does: keep the text, close, and open the next cell.
                Q_EMIT commitData(feld);
                Q_EMIT closeEditor(feld, EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objekt, ereignis);
    }

private:
    bool weiterZumPartner(const QLineEdit *feld) const
    {
        const QModelIndex zelle = m_offen;
        return zelle.isValid() && zelle.column() == 0 && !feld->text().isEmpty() &&
               zelle.siblingAtColumn(1).data(Qt::EditRole).toString().isEmpty();
    }

    // The cell of the one editor a table opens at a time.
    mutable QPersistentModelIndex m_offen;
};

} // namespace

Wortlistenfenster::Wortlistenfenster(QWidget &haupt, Trainer &trainer)
    : QWidget(&haupt, Qt::Window), m_haupt(haupt)
{
    Barrierefreiheit::FensterrollenEinrichten();
    setObjectName(u"Wortliste"_s);
    setWindowTitle(u"Wortliste – Quelvarn"_s);
    setWindowIcon(haupt.windowIcon());
    setFont(Schriften::Standard());
    resize(460, 520);

    m_modell = new Wortlistenmodell(trainer, this);
    m_filter = new Wortlistenfilter(m_modell, this);

    m_hinweis = new QLabel(this);
    m_hinweis->setObjectName(u"ListenHinweis"_s);
    m_hinweis->setWordWrap(true);

    auto *suchBeschriftung = new QLabel(u"&Suchen:"_s, this);
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(u"Wortsuche"_s);
    m_suche->setPlaceholderText(u"Wort oder Übersetzung (Strg+F)"_s);
    m_suche->setClearButtonEnabled(true);
    m_suche->setMaxLength(GroessteZelle);
    m_suche->setAccessibleName(u"Wortpaare suchen"_s);
    m_suche->setAccessibleDescription(
        u"Zeigt nur die Wortpaare, die den Text in einer der beiden Sprachen enthalten"_s);
    suchBeschriftung->setBuddy(m_suche);

    m_tabelle = new Paartabelle(this);
    m_tabelle->setObjectName(u"Wortpaare"_s);
    m_tabelle->setModel(m_filter);
    m_tabelle->setItemDelegate(new Zelleneditor(m_tabelle));
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tabelle->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table for the buttons; inside an editor it still goes to the next cell.
    m_tabelle->setTabKeyNavigation(false);
    // One line per pair, all of one height: the view lays out only the rows it shows.
    m_tabelle->setWordWrap(false);
    m_tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's row is tall for a list of words; a line edit still fits this one.
    m_tabelle->verticalHeader()->setMinimumSectionSize(0);
    m_tabelle->verticalHeader()->setDefaultSectionSize(m_tabelle->fontMetrics().height() + 8);
    m_tabelle->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A click on a column's header sorts by it, a third one goes back to the file's order.
    m_filter->setSortRole(Qt::UserRole);
    m_tabelle->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_tabelle->horizontalHeader()->setSortIndicatorClearable(true);
    m_tabelle->setSortingEnabled(true);
    m_tabelle->setAccessibleDescription(
        u"F2 oder Tippen bearbeitet das Wort, Entf löscht die ausgewählten Wortpaare"_s);
    new Fokusrahmen(m_tabelle);

    m_neu = new QPushButton(u"Neues Paar"_s, this);
    m_neu->setObjectName(u"PaarNeu"_s);
    m_neu->setToolTip(u"Fügt ein leeres Wortpaar an und öffnet es zum Bearbeiten"_s);
    m_neu->setAccessibleDescription(m_neu->toolTip());
    m_loeschen = new QPushButton(u"Löschen"_s, this);
    m_loeschen->setObjectName(u"PaarLöschen"_s);
    m_loeschen->setToolTip(u"Löscht die ausgewählten Wortpaare (Entf)"_s);
    m_loeschen->setAccessibleDescription(m_loeschen->toolTip());
    for (QPushButton *knopf : {m_neu, m_loeschen})
        knopf->setAutoDefault(true); // Enter presses the button with the focus
    m_treffer = new QLabel(this);
    m_treffer->setObjectName(u"Trefferzahl"_s);

    auto *suchzeile = new QHBoxLayout;
    suchzeile->addWidget(suchBeschriftung);
    suchzeile->addWidget(m_suche, 1);
    auto *knopfzeile = new QHBoxLayout;
    knopfzeile->addWidget(m_neu);
    knopfzeile->addWidget(m_loeschen);
    knopfzeile->addStretch(1);
    knopfzeile->addWidget(m_treffer);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(m_hinweis);
    spalte->addLayout(suchzeile);
    spalte->addWidget(m_tabelle, 1);
    spalte->addLayout(knopfzeile);

    for (auto *l : findChildren<QLabel *>())
        l->setFocusPolicy(Qt::NoFocus);
    setTabOrder(m_suche, m_tabelle);
    setTabOrder(m_tabelle, m_neu);
    setTabOrder(m_neu, m_loeschen);

    // The key is this window's own: the main window's Ctrl+F asks a pair there.
    auto *suchtaste = new QShortcut(QKeySequence::Find, this);
    suchtaste->setContext(Qt::WindowShortcut);
    connect(suchtaste, &QShortcut::activated, this, [this] {
        m_suche->setFocus(Qt::ShortcutFocusReason);
        m_suche->selectAll();
    });

    connect(m_suche, &QLineEdit::textChanged, this, &Wortlistenfenster::suchen);
    // The number of hits is said once the typing pauses, not after every letter.
    m_trefferAnsage = new QTimer(this);
    m_trefferAnsage->setSingleShot(true);
    m_trefferAnsage->setInterval(700);
    connect(m_trefferAnsage, &QTimer::timeout, this, [this] {
        if (m_suche->hasFocus())
            ansagen(treffertext() + u'.');
    });
    // An announcement at a cell goes when the current cell moves on or the table loses
    // the focus, to the cell's editor for one.
    connect(m_tabelle->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_filter->AnsageSetzen({}, {}); });
    m_tabelle->installEventFilter(this);
    m_suche->installEventFilter(this);
    // The current cell's new words, whoever changed them, are its name; once what made
    // the change has said so, which may name the cell too.
    connect(m_filter, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &oben, const QModelIndex &unten) {
                const QModelIndex aktuell = m_tabelle->currentIndex();
                if (aktuell.isValid() && aktuell.row() >= oben.row() &&
                    aktuell.row() <= unten.row())
                    QTimer::singleShot(0, m_tabelle, [this] {
                        m_tabelle->ZelleAuffrischen(m_tabelle->currentIndex());
                    });
            });
    // Esc and Ctrl+W close the list; in an open cell Esc first gives up the typing.
    for (const QKeySequence &taste :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *schliessen = new QShortcut(taste, this);
        schliessen->setContext(Qt::WindowShortcut);
        connect(schliessen, &QShortcut::activated, this, &QWidget::close);
    }
    connect(m_tabelle, &Paartabelle::entfernenGewuenscht, this, &Wortlistenfenster::loeschen);
    connect(m_tabelle, &Paartabelle::editorGeschlossen, this, [this] {
        // Once the event that closed the editor is done with: the view may be amid
        // moving the current cell.
        if (m_neuesPaar.Gueltig())
            QTimer::singleShot(0, this, &Wortlistenfenster::neuesPaarPruefen);
    });
    connect(m_neu, &QPushButton::clicked, this, &Wortlistenfenster::neuesPaar);
    connect(m_loeschen, &QPushButton::clicked, this, &Wortlistenfenster::loeschen);
    connect(m_tabelle->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Wortlistenfenster::zustandAnzeigen);
    connect(m_tabelle->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Wortlistenfenster::aktuellesWortGeaendert);
    connect(m_filter, &QAbstractItemModel::dataChanged, this,
            &Wortlistenfenster::aktuellesWortGeaendert);
    // The rows follow the vocabulary; the count, the names and whether the list takes
    // edits are shown again after each change.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_modell, signal, this, &Wortlistenfenster::zustandAnzeigen);
    connect(m_modell, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_vorDemZuruecksetzen = merken(); });
    // Another vocabulary, or a new one: a search for the words of the last finds nothing.
    connect(&trainer.Dokument(), &Vokabeldokument::zurueckgesetzt, m_suche, &QLineEdit::clear);
    connect(m_modell, &QAbstractItemModel::modelReset, this, [this] {
        wiederherstellen(m_vorDemZuruecksetzen);
        zustandAnzeigen();
    });
    // A child window stays on screen when its parent hides: it goes with the main window
    // after "Beenden", though not when that is only minimised.
    haupt.installEventFilter(this);
    connect(m_modell, &QAbstractItemModel::headerDataChanged, this,
            &Wortlistenfenster::zustandAnzeigen);
    zustandAnzeigen();
}

bool Wortlistenfenster::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == &m_haupt && ereignis->type() == QEvent::Hide && !ereignis->spontaneous())
        hide();
    // The search box undoes its own typing; with none, the vocabulary's history takes
    // the key.
    if (objekt == m_suche && ereignis->type() == QEvent::ShortcutOverride &&
        Befehle::VerlaufstasteVerteilen(m_suche, static_cast<QKeyEvent *>(ereignis)))
        return true;
    // An announcement lasts while the control it was made at has the focus.
    if (ereignis->type() == QEvent::FocusOut && objekt == m_angesagt)
        ansageBeenden();
    if (ereignis->type() == QEvent::FocusOut && objekt == m_tabelle)
        m_filter->AnsageSetzen({}, {});
    return QWidget::eventFilter(objekt, ereignis);
}

void Wortlistenfenster::LernplanSetzen(const Lernplan *plan)
{
    m_modell->LernplanSetzen(plan);
    for (const int spalte : {Wortlistenmodell::SpalteFaellig, Wortlistenmodell::SpalteBehalten})
        if (spalte < m_modell->columnCount())
            m_tabelle->horizontalHeader()->setSectionResizeMode(spalte,
                                                                QHeaderView::ResizeToContents);
}

void Wortlistenfenster::BearbeitungAbschliessen()
{
    // Not from inside the cell's own edit, which reads the main window's boxes first.
    if (!m_modell->AendertGerade())
        m_tabelle->Uebernehmen();
}

void Wortlistenfenster::hideEvent(QHideEvent *ereignis)
{
    // However the window goes, a word being typed into a cell is kept.
    BearbeitungAbschliessen();
    QWidget::hideEvent(ereignis);
}

Wortlistenfenster::~Wortlistenfenster()
{
    // Qt cuts the connections to this window only in QObject's destructor, after QWidget's
    // has closed the window: an open cell editor then loses the focus and says so. Nothing
    // may reach the members gone by then.
    m_haupt.removeEventFilter(this);
    for (QObject *kind : findChildren<QObject *>())
        kind->disconnect(this);
}

void Wortlistenfenster::Zeigen()
{
    // Later the window opens where the user left it.
    if (!m_platziert) {
        m_platziert = true;
        nebenDasHauptfenster();
    }
    show();
    raise();
    activateWindow();
}

void Wortlistenfenster::nebenDasHauptfenster()
{
    if (const QScreen *schirm = m_haupt.screen())
        if (const auto ziel =
                Fensterplatz::Daneben(size(), minimumSizeHint().width(), m_haupt.frameGeometry(),
                                      m_haupt.geometry().top(), schirm->availableGeometry()))
            setGeometry(*ziel);
}

std::optional<std::pair<QString, int>> Wortlistenfenster::AktuellesWort() const
{
    const QModelIndex aktuell = m_tabelle->currentIndex();
    if (!aktuell.isValid())
        return std::nullopt;
    return std::pair{aktuell.data(Qt::EditRole).toString(), aktuell.column()};
}

Wortlistenfenster::Stand Wortlistenfenster::merken() const
{
    Stand stand;
    const QModelIndex aktuell = m_tabelle->currentIndex();
    if (aktuell.isValid()) {
        stand.aktuelleZeile = m_filter->mapToSource(aktuell).row();
        stand.aktuelleSpalte = aktuell.column();
    }
    const QModelIndexList zeilen = m_tabelle->selectionModel()->selectedRows();
    stand.markiert.reserve(zeilen.size());
    for (const QModelIndex &z : zeilen)
        stand.markiert << m_filter->mapToSource(z).row();
    stand.rollen = m_tabelle->verticalScrollBar()->value();
    return stand;
}

void Wortlistenfenster::wiederherstellen(const Stand &stand)
{
    const int anzahl = m_modell->rowCount();
    const auto sichtbar = [this](int zeile, int spalte) {
        return m_filter->mapFromSource(m_modell->index(zeile, spalte));
    };
    QItemSelectionModel *auswahl = m_tabelle->selectionModel();
    if (stand.aktuelleZeile >= 0 && anzahl > 0) {
        const QModelIndex aktuell =
            sichtbar(std::min(stand.aktuelleZeile, anzahl - 1), stand.aktuelleSpalte);
        if (aktuell.isValid())
            auswahl->setCurrentIndex(aktuell, QItemSelectionModel::NoUpdate);
    }
    // Runs of neighbouring rows as one range each: selecting 10000 rows one by one costs.
    QList<int> zeilen;
    for (int z : stand.markiert) {
        const QModelIndex i = z < anzahl ? sichtbar(z, 0) : QModelIndex();
        if (i.isValid())
            zeilen << i.row();
    }
    std::sort(zeilen.begin(), zeilen.end());
    QItemSelection bereiche;
    for (qsizetype i = 0; i < zeilen.size();) {
        qsizetype j = i;
        while (j + 1 < zeilen.size() && zeilen.at(j + 1) == zeilen.at(j) + 1)
            ++j;
        bereiche.select(m_filter->index(zeilen.at(i), 0),
                        m_filter->index(zeilen.at(j), m_filter->columnCount() - 1));
        i = j + 1;
    }
    auswahl->select(bereiche, QItemSelectionModel::ClearAndSelect);
    m_tabelle->verticalScrollBar()->setValue(stand.rollen);
}

void Wortlistenfenster::suchen(const QString &text)
{
    m_filter->SuchtextSetzen(text);
    const QModelIndex aktuell = m_tabelle->currentIndex();
    if (aktuell.isValid())
        m_tabelle->scrollTo(aktuell);
    zustandAnzeigen();
    m_trefferAnsage->start();
}

void Wortlistenfenster::ansagen(const QString &text)
{
    ansageBeenden();
    // The control that has the focus, or gets it back after a question.
    QWidget *ziel = focusWidget();
    if (ziel == m_tabelle && m_tabelle->currentIndex().isValid()) {
        m_filter->AnsageSetzen(m_tabelle->currentIndex(), text);
        m_tabelle->FokusMelden();
        return;
    }
    if (!ziel)
        return;
    // A screen reader reads out a change of the focused control's name. Buttons have
    // their caption as their name.
    m_angesagt = ziel;
    m_grundname = ziel->accessibleName();
    ziel->installEventFilter(this);
    const auto *knopf = qobject_cast<QAbstractButton *>(ziel);
    const QString name = m_grundname.isEmpty() && knopf ? knopf->text() : m_grundname;
    ziel->setAccessibleName(text + u' ' + name);
}

void Wortlistenfenster::ansageBeenden()
{
    m_filter->AnsageSetzen({}, {});
    if (QWidget *ziel = m_angesagt) {
        m_angesagt = nullptr;
        if (ziel != m_suche)
            ziel->removeEventFilter(this);
        ziel->setAccessibleName(m_grundname);
    }
}

QString Wortlistenfenster::treffertext() const
{
    const int alle = m_modell->rowCount();
    if (m_filter->Suchtext().isEmpty())
        return alle == 1 ? u"1 Wortpaar"_s : u"%1 Wortpaare"_s.arg(alle);
    return u"%1 von %2 Wortpaaren"_s.arg(m_filter->rowCount()).arg(alle);
}

void Wortlistenfenster::loeschen()
{
    if (!m_modell->Bearbeitbar())
        return;
    QList<int> zeilen;
    int erste = -1; // the first of them on screen
    for (const QModelIndex &z : m_tabelle->selectionModel()->selectedRows()) {
        zeilen << m_filter->mapToSource(z).row();
        erste = erste < 0 ? z.row() : std::min(erste, z.row());
    }
    const QModelIndex aktuell = m_tabelle->currentIndex();
    if (zeilen.isEmpty() && aktuell.isValid()) {
        zeilen << m_filter->mapToSource(aktuell).row();
        erste = aktuell.row();
    }
    // The button loses the focus while the rows go and nothing is selected.
    const bool mitKnopf = focusWidget() == m_loeschen;
    if (zeilen.isEmpty())
        return;
    // One pair is named, as undoing it names it.
    const QString was = zeilen.size() == 1
                            ? u"„%1 – %2“ gelöscht, "_s.arg(m_modell->Text(zeilen.constFirst(), 0),
                                                            m_modell->Text(zeilen.constFirst(), 1))
                            : u"%1 Wortpaare gelöscht, "_s.arg(zeilen.size());
    m_tabelle->Stumm(true);
    if (!m_modell->Entfernen(zeilen)) {
        m_tabelle->Stumm(false);
        return;
    }
    // The rows after them have moved up: the one now in the first one's place is current.
    const int rest = m_filter->rowCount();
    if (rest > 0) {
        const QModelIndex neu =
            m_filter->index(std::min(erste, rest - 1), aktuell.isValid() ? aktuell.column() : 0);
        m_tabelle->setCurrentIndex(neu);
        m_tabelle->scrollTo(neu);
    }
    m_tabelle->Stumm(false);
    zustandAnzeigen();
    if (mitKnopf && m_loeschen->isEnabled())
        m_loeschen->setFocus(Qt::OtherFocusReason);
    else if (mitKnopf)
        m_tabelle->setFocus(Qt::OtherFocusReason);
    ansagen(was + u"noch "_s + treffertext() + u'.');
}

void Wortlistenfenster::neuesPaar()
{
    // An earlier new pair whose editor closed empty goes first, not after this one.
    neuesPaarPruefen();
    const PaarId paar = m_modell->Anfuegen();
    if (!paar.Gueltig())
        return;
    m_neuesPaar = paar;
    const int zeile = m_modell->ZeileVon(paar);
    // An empty pair matches no search.
    m_suche->clear();
    const QModelIndex neu = m_filter->mapFromSource(m_modell->index(zeile, 0));
    m_tabelle->setCurrentIndex(neu);
    m_tabelle->scrollTo(neu);
    m_tabelle->setFocus(Qt::OtherFocusReason);
    m_tabelle->edit(neu);
    zustandAnzeigen();
}

void Wortlistenfenster::neuesPaarPruefen()
{
    const int zeile = m_modell->ZeileVon(m_neuesPaar);
    if (zeile < 0) {
        m_neuesPaar = PaarId();
        return;
    }
    // Still being typed: Enter or Tab went on from its first cell to its second.
    const QModelIndex aktuell = m_tabelle->currentIndex();
    if (m_tabelle->Bearbeitet() && aktuell.isValid() &&
        m_filter->mapToSource(aktuell).row() == zeile)
        return;
    m_neuesPaar = PaarId();
    if (!m_modell->Text(zeile, 0).isEmpty() || !m_modell->Text(zeile, 1).isEmpty())
        return;
    m_modell->Entfernen({zeile});
    zustandAnzeigen();
}

void Wortlistenfenster::zustandAnzeigen()
{
    const bool bearbeitbar = m_modell->Bearbeitbar();
    const int alle = m_modell->rowCount();
    m_hinweis->setVisible(!bearbeitbar);
    m_hinweis->setText(alle == 0 ? u"Noch keine Vokabeln: Bitte klicken Sie erst auf „Neu“ und "
                                   u"geben Sie die Namen der Sprachen ein."_s
                                 : u"Diese Vokabeln haben keine Namen der Sprachen; die Liste "
                                   u"kann sie nicht bearbeiten."_s);
    m_suche->setEnabled(bearbeitbar);
    m_tabelle->setEnabled(bearbeitbar);
    m_neu->setEnabled(bearbeitbar);
    m_loeschen->setEnabled(bearbeitbar && m_tabelle->selectionModel()->hasSelection());
    // Qt reports every call as a change, which a screen reader reads out.
    const QString name = u"Wortpaare: %1 und %2"_s.arg(m_modell->Sprache(0), m_modell->Sprache(1));
    if (m_tabelle->accessibleName() != name)
        m_tabelle->setAccessibleName(name);
    m_treffer->setText(treffertext());
}

#include "wortlistenfenster.moc"
