#pragma once

#include <QtQml/qqmlextensionplugin.h>

// ZENTU_IMPORT_QML_MODULE, once per program at file scope, makes the QML module "Zentu"
// available to the program's engines. The app links the module's plug-in statically, and a
// static plug-in must be pulled in by name; a shared build of the library (the test build)
// registers the module when the library loads, and the line is empty.
#ifdef ZENTU_STATIC_QML_PLUGIN
#define ZENTU_IMPORT_QML_MODULE Q_IMPORT_QML_PLUGIN(ZentuPlugin)
#else
#define ZENTU_IMPORT_QML_MODULE
#endif
