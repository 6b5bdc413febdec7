#pragma once

#include "ui/lernstandanzeige.h"

#include <QObject>

// The plugin that holds the progress window and, through it, Qt Charts.
class LernstandbildPlugin : public QObject, public Lernstandbild
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Lernstandbild_iid)
    Q_INTERFACES(Lernstandbild)

public:
    Lernstandanzeige *Erzeugen(QWidget &haupt) override;
};
