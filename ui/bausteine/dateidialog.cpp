/*
 * Shows the modal file dialog for opening or saving vocabulary files. One helper sets the title,
 * filters, accept and file mode, and turns off the overwrite prompt. A save name typed without an
 * extension takes the one of the filter chosen.
 */
#include "ui/bausteine/dateidialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Dateidialog {

QStringList Filter()
{
    return {u"Vokabeldateien (*.txt *.csv *.tsv *.kvtml)"_s,
            u"Quelvarn-Vokabeln (*.txt)"_s,
            u"CSV-Tabellen (*.csv)"_s,
            u"TSV-Tabellen (*.tsv)"_s,
            u"KVTML-Dateien (*.kvtml)"_s,
            u"Alle Dateien (*)"_s};
}

QString MitEndungDesFilters(const QString &name, const QString &filter)
{
    // A name that is empty or already has an extension is returned unchanged.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    // The first pattern of the filter names its extension: "(*.csv)" gives ".csv".
    static const QRegularExpression muster(u"\\(\\*(\\.\\w+)"_s);
    const QRegularExpressionMatch treffer = muster.match(filter);
    // "Alle Dateien (*)" has no dot after the star, so the pattern fails and no extension is
    // added.
    return treffer.hasMatch() ? name + treffer.captured(1) : name;
}

namespace {

QString Zeigen(QWidget *eltern, const QString &ordner, bool speichern)
{
    QFileDialog dialog(eltern, speichern ? u"Vokabeln speichern unter"_s : u"Vokabeldatei öffnen"_s,
                       ordner);
    dialog.setObjectName(u"Dateidialog"_s);
    dialog.setNameFilters(Filter());
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // An accepted dialog with no selected file also gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Only the first selected file is used.
    const QString datei = dialog.selectedFiles().constFirst();
    return speichern ? MitEndungDesFilters(datei, dialog.selectedNameFilter()) : datei;
}

} // namespace

QString Oeffnen(QWidget *eltern, const QString &ordner)
{
    return Zeigen(eltern, ordner, false);
}

QString Speichern(QWidget *eltern, const QString &ordner)
{
    return Zeigen(eltern, ordner, true);
}

} // namespace Dateidialog
