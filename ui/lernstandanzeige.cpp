#include "ui/lernstandanzeige.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>

using namespace Qt::StringLiterals;

Lernstandanzeige *Lernstandbild::Laden(QWidget &haupt, QString &fehler)
{
    static QPluginLoader lader;
    if (!lader.isLoaded()) {
        // Installed, in its folder beside the libraries; else by its name, which Qt looks
        // for in the library paths, the program's own folder first.
        const QDir hier(QCoreApplication::applicationDirPath());
        const QString name = u"quelvarn-lernstandbild"_s;
        const QString installiert =
            hier.filePath(QStringLiteral(QUELVARN_PLUGIN_RELATIV) + u'/' + name);
        lader.setFileName(QLibrary::isLibrary(installiert + u".so"_s) &&
                                  QFileInfo::exists(installiert + u".so"_s)
                              ? installiert
                              : name);
    }
    auto *bild = qobject_cast<Lernstandbild *>(lader.instance());
    if (!bild) {
        fehler = lader.errorString();
        return nullptr;
    }
    return bild->Erzeugen(haupt);
}
