/*
 * Cuts each web address in a text at its first "?" or "#".
 */
#include "LogRedaction.h"

#include <QRegularExpression>

namespace zentu {

QString redactAddressesForLog(const QString &message) {
    // The match runs to the next whitespace, so punctuation touching the query goes too.
    static const QRegularExpression query(QStringLiteral("(https?://[^\\s?#]*)[?#][^\\s]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString redacted = message;
    redacted.replace(query, QStringLiteral("\\1?…"));
    return redacted;
}

} // namespace zentu
