#pragma once

#include "vocab/ladefehler.h"
#include "vocab/vokabeltabelle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Spreadsheet and flash-card exports: one pair per record from its first two fields,
// RFC 4180 quoting, optional header lines of the form "#key:value" at the top.

// Fills the table from the bytes, or returns false and leaves it as it was (an
// unclosed quote, an undecodable text, header lines naming more than four columns that
// hold no field, a word longer than GroessteZelle, more than 10000 pairs).
// `tabulatorVorgabe` picks tab over comma when the content shows no separator at all.
// `fehler` receives why the read failed, and the line of an unclosed quote, of the header
// line, or where the record with the long word begins. Time and memory are linear in the
// bytes: of each record only the two fields read are kept.
bool CsvLesen(QByteArrayView bytes, VokabelTabelle &tabelle, bool tabulatorVorgabe = false,
              Lesefehler *fehler = nullptr);

// Comma-separated, quoted where needed, UTF-8 with its mark, CR LF.
QByteArray CsvKodieren(const VokabelTabelle &tabelle);
// Tab-separated, UTF-8 without mark, LF; a tab or line break in a cell becomes a blank.
QByteArray TsvKodieren(const VokabelTabelle &tabelle);

// A field marked up as HTML as plain text: tags removed, <br> a blank, entities decoded.
QString HtmlAlsText(QStringView html);
