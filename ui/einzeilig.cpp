#include "ui/einzeilig.h"

#include "vocab/wortliste.h"

#include <QLineEdit>

void EinzeiligMachen(QLineEdit *feld)
{
    feld->setMaxLength(GroessteZelle);
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld](const QString &text) {
        if (!text.contains(u'\r') && !text.contains(u'\n'))
            return;
        const int cursor = feld->cursorPosition();
        feld->setText(Einzeilig(text));
        feld->setCursorPosition(int(Einzeilig(text.left(cursor)).size()));
    });
}
