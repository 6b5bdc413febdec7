#pragma once

#include "vocab/vokabeldatei.h"

#include <QString>

// The message of a failed load or save: "Dateifehler!", then one sentence that names the
// file (and its folder, where that is the cause) and says why, so that the user can mend
// it. `name` is the file name as the user chose it; a relative one lies in `ordner`, or
// in the working folder where that is empty.
QString Lademeldung(const Ladebericht &bericht, const QString &name,
                    const QString &ordner = QString());
QString Speichermeldung(const Speicherbericht &bericht, const QString &name,
                        const VokabelTabelle &tabelle, const QString &ordner = QString());
