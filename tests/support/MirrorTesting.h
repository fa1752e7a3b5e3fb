#pragma once

#include <QString>
#include <QStringList>

namespace zentu::test {

class ScriptedHttpServer;

// Makes a profile with just this identifier the active one, as a sign-in would.
void activateProfile(const QString &id);

// Every request the server received as "METHOD path", once no mirror call is running any
// more (each has had its answer or its failure).
QStringList requestsOnceMirrored(const ScriptedHttpServer &server);

} // namespace zentu::test
