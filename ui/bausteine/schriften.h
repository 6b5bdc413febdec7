#pragma once

#include <QFont>

// The window's standard font and the few others the windows name. Where the named
// family is missing, a free family close to it in metrics takes its place.
namespace Schriften {

QFont Standard(); // "MS Sans Serif" 8
QFont Fett975();  // "MS Sans Serif" 9.75 bold
QFont Arial(double punkt, bool fett = false, bool kursiv = false);

} // namespace Schriften
