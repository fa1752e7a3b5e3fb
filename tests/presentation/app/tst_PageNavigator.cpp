#include "PageNavigator.h"

#include "ZentuQmlModule.h"
#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <optional>

ZENTU_IMPORT_QML_MODULE

using zentu::PageNavigator;

namespace {

// Stands for a screen that opens a page and waits for what it hands back.
QCoro::Task<> openAndRemember(const QString &page, std::optional<QVariant> *out) {
    // (GCC 12 cannot compile QStringLiteral inside a coroutine body.)
    const QVariantMap properties{{QString::fromLatin1("x"), 1}};
    auto pushed = PageNavigator::instance()->push(page, properties);
    *out = co_await pushed;
}

} // namespace

class TestPageNavigator : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { PageNavigator::instance()->popToHome(); }

    void resultReachesTheOpener() {
        auto *nav = PageNavigator::instance();
        QSignalSpy pushed(nav, &PageNavigator::pushRequested);
        std::optional<QVariant> result;
        openAndRemember(QStringLiteral("HomeScreenView"), &result);

        QCOMPARE(nav->depth(), 1);
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(pushed.at(0).at(2).toMap().value(QStringLiteral("x")).toInt(), 1);
        QVERIFY(!result.has_value());

        nav->pop(QStringLiteral("signed in"));
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->toString(), QStringLiteral("signed in"));
        QCOMPARE(nav->depth(), 0);
    }

    // Each opener gets the result of its own page, in stack order.
    void nestedPagesHandBackInOrder() {
        auto *nav = PageNavigator::instance();
        std::optional<QVariant> outer;
        std::optional<QVariant> inner;
        openAndRemember(QStringLiteral("A"), &outer);
        openAndRemember(QStringLiteral("B"), &inner);
        QCOMPARE(nav->topPage(), QStringLiteral("B"));

        nav->pop(2);
        QTRY_VERIFY(inner.has_value());
        QVERIFY(!outer.has_value());
        QCOMPARE(inner->toInt(), 2);

        nav->pop();
        QTRY_VERIFY(outer.has_value());
        QVERIFY(!outer->isValid());
    }

    // The result reaches the opener even when deferred deletions are carried out before
    // the event loop gets to it, as QTest's waits and nested event loops do.
    void resultSurvivesAnEarlyFlushOfDeletions() {
        auto *nav = PageNavigator::instance();
        std::optional<QVariant> result;
        openAndRemember(QStringLiteral("LoginScreenView"), &result);
        nav->pop(QStringLiteral("signed in"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->toString(), QStringLiteral("signed in"));
        // And the page's record goes once it has been handed over.
        QTRY_COMPARE(nav->findChildren<QObject *>().size(), 0);
    }

    void popOnTheHomePageDoesNothing() {
        auto *nav = PageNavigator::instance();
        QSignalSpy popped(nav, &PageNavigator::popRequested);
        nav->pop(1);
        QCOMPARE(popped.count(), 0);
        QCOMPARE(nav->depth(), 0);
    }

    void pageUrlFindsViewsOfTheModule() {
        const QUrl home = PageNavigator::pageUrl(QStringLiteral("HomeScreenView"));
        QVERIFY(home.toString().endsWith(QStringLiteral("/HomeScreenView.qml")));
        QVERIFY(PageNavigator::pageUrl(QStringLiteral("NoSuchView")).isEmpty());
        QVERIFY(PageNavigator::pageUrl(QString()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPageNavigator)
#include "tst_PageNavigator.moc"
