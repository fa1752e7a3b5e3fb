#pragma once

#include <QString>
#include <QTest>
#include <QWindow>

namespace zentu::test {

// Types `text` into the window's focused item one key at a time, as a viewer would (Qt's
// QTest::keyClicks only takes widgets). Latin-1 characters only.
inline void typeText(QWindow *window, const QString &text) {
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace zentu::test
