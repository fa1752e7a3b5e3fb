/*
 * Checks the process-wide full-screen flag: it starts false, its notifier signal carries the new
 * value and stays quiet when the value is unchanged, and both accessors return the same object.
 * The tests share that one instance, so the starting-value check depends on running first.
 */
#include "WindowFrameController.h"

#include <QSignalSpy>
#include <QTest>

using zentu::WindowFrameController;

class TestWindowFrameController : public QObject {
    Q_OBJECT

private slots:
    void startsOutOfFullScreen() { QVERIFY(!WindowFrameController::instance()->isFullScreen()); }

    void notifiesOnlyOnChange() {
        auto *controller = WindowFrameController::instance();
        QSignalSpy spy(controller, &WindowFrameController::isFullScreenNotifierChanged);

        controller->setFullScreen(true);
        controller->setFullScreen(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QVERIFY(controller->isFullScreen());

        // The spy keeps its earlier record, so this change brings the total to 2.
        controller->setFullScreen(false);
        controller->setFullScreen(false);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QVERIFY(!controller->isFullScreen());
    }

    void oneInstanceForTheProcess() {
        QCOMPARE(WindowFrameController::instance(), WindowFrameController::instance());
        QCOMPARE(WindowFrameController::create(nullptr, nullptr),
                 WindowFrameController::instance());
    }
};

QTEST_GUILESS_MAIN(TestWindowFrameController)
#include "tst_WindowFrameController.moc"
