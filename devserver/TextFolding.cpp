/*
 * Folding decomposes text, drops its accent marks and then folds case; a slug is built from that
 * folded text, so both treat accents and capitals alike.
 */
#include "TextFolding.h"

#include <QString>

namespace zentu::devserver {

std::string TextFolding::fold(const std::string &utf8) {
    // Compatibility decomposition splits "ó" into "o" and a combining mark, which the loop can
    // then drop.
    const QString decomposed =
        QString::fromStdString(utf8).normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        folded.append(c);
    }
    return folded.toCaseFolded().toStdString();
}

std::string TextFolding::slug(const std::string &utf8) {
    std::string slug;
    // Works on bytes: a run of others gives one dash, none at the start, so "¡Hola, niños!"
    // becomes "hola-ninos".
    for (const char c : fold(utf8)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            slug.push_back(c);
        else if (!slug.empty() && slug.back() != '-')
            slug.push_back('-');
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug;
}

} // namespace zentu::devserver
