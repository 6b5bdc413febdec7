#include "ui/bausteine/einzeilig.h"

#include "vocab/wortliste.h"

#include <QLineEdit>

namespace {

// Makes the box's text one line, without NUL when `ohneNul`, the cursor after the same
// characters as before. Reads the box itself: a signal may still carry a text that an
// earlier handler has replaced.
void Bereinigen(QLineEdit *feld, bool ohneNul)
{
    const QString text = feld->text();
    const auto rein = [ohneNul](QString t) {
        if (ohneNul)
            t.remove(QChar(0));
        return Einzeilig(std::move(t));
    };
    const QString neu = rein(text);
    if (neu == text)
        return;
    const int cursor = feld->cursorPosition();
    feld->setText(neu);
    feld->setCursorPosition(int(rein(text.left(cursor)).size()));
}

} // namespace

void EinzeiligMachen(QLineEdit *feld)
{
    feld->setMaxLength(GroessteZelle);
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld] { Bereinigen(feld, false); });
    // A NUL typed or pasted is dropped, as no format holds it in every encoding. A word
    // from a file that holds one is shown as it is: the box must show the word drawn.
    QObject::connect(feld, &QLineEdit::textEdited, feld, [feld] { Bereinigen(feld, true); });
}
