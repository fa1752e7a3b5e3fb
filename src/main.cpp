#include "AppStartup.h"

#include <QtQml/qqmlextensionplugin.h>

// The QML module lives in a static library; its plug-in must be pulled in explicitly.
Q_IMPORT_QML_PLUGIN(ZentuPlugin)

int main(int argc, char *argv[]) {
    return zentu::AppStartup::run(argc, argv);
}
