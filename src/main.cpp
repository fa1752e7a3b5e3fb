/*
 * Hands the command line to the start-up code, whose result becomes the process's exit code.
 */
#include "AppStartup.h"

#include "ZentuQmlModule.h"

ZENTU_IMPORT_QML_MODULE

int main(int argc, char *argv[]) {
    return zentu::AppStartup::run(argc, argv);
}
