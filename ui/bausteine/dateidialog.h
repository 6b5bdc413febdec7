#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The desktop's file dialog for vocabulary files.
namespace Dateidialog {

// The filters: every format read together, one per format, then all files.
QStringList Filter();

// A name without an extension gets the one of the chosen filter; "Alle Dateien" adds
// none.
QString MitEndungDesFilters(const QString &name, const QString &filter);

// Modal, over `eltern`, starting in `ordner`; empty when cancelled. The save dialog asks
// nothing before replacing a file: the trainer does, by its own rule.
QString Oeffnen(QWidget *eltern, const QString &ordner);
QString Speichern(QWidget *eltern, const QString &ordner);

} // namespace Dateidialog
