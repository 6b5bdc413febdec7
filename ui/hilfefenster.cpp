/*
 * Loads a Markdown help file, cuts it into topics at its "# " and "## " headings, lists their
 * titles in an index and shows the chosen topic's Markdown beside it. Oeffnen fills m_themen and
 * the index list together, so row n of the list is always topic n. The list's currentRowChanged
 * signal drives themaZeigen. The static helpers find a file by name across the search folders
 * before Oeffnen reads it.
 */
#include "ui/hilfefenster.h"

#include "ui/bausteine/fensterplatz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

HilfeFenster::HilfeFenster(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"Hilfe"_s);
    setWindowTitle(u"Quelvarn – Hilfe"_s);
    // The splitter holds the index at position 0 and the text at position 1, in the order they are
    // created here.
    auto *teiler = new QSplitter(this);
    m_index = new QListWidget(teiler);
    m_index->setObjectName(u"Index"_s);
    m_text = new QTextBrowser(teiler);
    m_text->setObjectName(u"Thema"_s);
    // Links inside a topic are not handed to the desktop's browser.
    m_text->setOpenExternalLinks(false);
    // Only the text browser gets a stretch factor, so widening the window mostly widens the topic.
    teiler->setStretchFactor(1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(teiler);
    resize(760, 520);
    connect(m_index, &QListWidget::currentRowChanged, this, &HilfeFenster::themaZeigen);

    // Esc and Ctrl+W close the window, as in desktop help viewers.
    for (const QKeySequence &taste :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *kuerzel = new QShortcut(taste, this);
        // The keys act only while the help window itself is active, not in the main window that
        // owns it.
        kuerzel->setContext(Qt::WindowShortcut);
        connect(kuerzel, &QShortcut::activated, this, &QWidget::close);
    }
}

void HilfeFenster::InDenSchirmLegen()
{
    // The parent's screen is used because this runs before the help window is first shown. With no
    // screen at all the geometry stays as it is.
    const QScreen *schirm = parentWidget() ? parentWidget()->screen() : screen();
    if (!schirm)
        return;
    const QRect frei = schirm->availableGeometry();
    // With a parent the window is centred on the parent's frame; without one, on the free area of
    // the screen.
    setGeometry(Fensterplatz::Zentriert(
        size(), parentWidget() ? parentWidget()->frameGeometry() : frei, frei));
}

QStringList HilfeFenster::Suchorte()
{
    const QString programm = QCoreApplication::applicationDirPath();
    QStringList orte{QDir::currentPath(), programm};
#ifdef QUELVARN_DATADIR_RELATIV
    // cleanPath folds the relative part's ".." steps into a plain absolute path.
    orte << QDir::cleanPath(programm + u'/' + QStringLiteral(QUELVARN_DATADIR_RELATIV));
#endif
    return orte;
}

QString HilfeFenster::Finden(const QString &name, const QStringList &orte)
{
    for (const QString &ort : orte) {
        const QFileInfo datei(QDir(ort), name);
        // Folders are tried in the given order, so a file in the working folder wins over the
        // installed one.
        if (datei.isFile())
            return datei.absoluteFilePath();
    }
    return {};
}

QList<HilfeFenster::Thema> HilfeFenster::ThemenAus(const QString &markdown)
{
    QList<Thema> themen;
    const QStringList zeilen = markdown.split(u'\n');
    for (QString zeile : zeilen) {
        // Lines from a file with CRLF endings lose their trailing carriage return.
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.startsWith(u"# "_s) || zeile.startsWith(u"## "_s)) {
            // The title is whatever follows the first blank, trimmed; "## Wortlisten " gives
            // "Wortlisten". "### " lines do not match and stay inside the current topic.
            themen.append({zeile.mid(zeile.indexOf(u' ') + 1).trimmed(), zeile + u'\n'});
        } else if (!themen.isEmpty()) {
            themen.last().text += zeile + u'\n';
        } else if (!zeile.trimmed().isEmpty()) {
            // Text before the first heading becomes an extra first topic; blank lines there are
            // dropped. For "Hallo\n# A\nx" this gives the topics "Einleitung" and "A".
            themen.append({u"Einleitung"_s, zeile + u'\n'});
        }
    }
    return themen;
}

bool HilfeFenster::Oeffnen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    m_themen = ThemenAus(QString::fromUtf8(datei.readAll()));
    m_index->clear();
    for (const Thema &t : std::as_const(m_themen))
        m_index->addItem(t.titel);
    // An empty file leaves the row at -1.
    m_index->setCurrentRow(m_themen.isEmpty() ? -1 : 0);
    // Called directly because setCurrentRow emits no signal when the row does not change, as with
    // -1 for a file without topics.
    themaZeigen(m_index->currentRow());
    return true;
}

QStringList HilfeFenster::Index() const
{
    QStringList titel;
    for (const Thema &t : m_themen)
        titel << t.titel;
    return titel;
}

int HilfeFenster::GewaehltesThema() const
{
    return m_index->currentRow();
}

QString HilfeFenster::AngezeigterText() const
{
    return m_text->toPlainText();
}

void HilfeFenster::themaZeigen(int nummer)
{
    // Any row outside the topics, including -1, clears the text.
    if (nummer >= 0 && nummer < m_themen.size())
        m_text->setMarkdown(m_themen.at(nummer).text);
    else
        m_text->clear();
}
