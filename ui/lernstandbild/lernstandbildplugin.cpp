#include "ui/lernstandbild/lernstandbildplugin.h"

#include "ui/lernstandbild/lernstandfenster.h"

Lernstandanzeige *LernstandbildPlugin::Erzeugen(QWidget &haupt)
{
    return new Lernstandfenster(haupt);
}
