#pragma once

#include "MediaItem.h"
#include "PageNavigator.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <nlohmann/json.hpp>

namespace zentu::test {

// JSON written with single quotes (easier to read in C++ sources, and moc does not parse
// every raw string literal) turned into real JSON.
inline QByteArray jsonText(QByteArray singleQuoted) {
    return singleQuoted.replace('\'', '"');
}

// A title as the service would send it.
inline MediaItem itemFromJson(const char *singleQuoted) {
    return MediaItem::fromJson(nlohmann::ordered_json::parse(jsonText(singleQuoted).toStdString()));
}

// Records the pages pushed while it lives, by the names of their views.
class PushedPages {
public:
    PushedPages()
        : m_spy(PageNavigator::instance(), &PageNavigator::pushRequested) {}

    [[nodiscard]] int count(const QString &page) const {
        int found = 0;
        for (const QList<QVariant> &push : m_spy) {
            if (nameOf(push) == page)
                ++found;
        }
        return found;
    }
    // The properties of the last page of that name (empty when none was pushed).
    [[nodiscard]] QVariantMap last(const QString &page) const {
        for (auto it = m_spy.crbegin(); it != m_spy.crend(); ++it) {
            if (nameOf(*it) == page)
                return it->at(2).toMap();
        }
        return {};
    }
    [[nodiscard]] int total() const { return static_cast<int>(m_spy.count()); }

private:
    static QString nameOf(const QList<QVariant> &push) {
        return push.at(1).toUrl().fileName().chopped(4);
    }

    QSignalSpy m_spy;
};

// Closes every page over the home page and lets their openers take the result: openers
// resume from a queued call, which must run before the pages' records are deleted (QtTest
// deletes pending objects between test functions).
inline void closeAllPages() {
    PageNavigator::instance()->popToHome();
    QCoreApplication::processEvents();
}

inline const QString kPlayer = QStringLiteral("PlayerScreenView");
inline const QString kLogin = QStringLiteral("LoginScreenView");

} // namespace zentu::test
