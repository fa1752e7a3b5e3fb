// The picture-in-picture channel: what the app gets from a host that answers, from one that
// does not, and from one that fails; and the host's notifications reaching the listener.
#include "MethodChannel.h"
#include "PipService.h"
#include "TaskWaiting.h"

#include <QTest>
#include <QVariantMap>

#include <stdexcept>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

// Plays both ends of one channel in a single process: PipService makes the app's calls, while a
// lambda given to setHostHandler, or a direct notifyApp, stands for the window host. The channel
// is looked up by name and outlives each test, so its handler and the mode listener are shared
// state that must be cleared between tests. PipService's answers come as tasks, unwrapped by
// waitForTask; invokeHost shows the status behind a plain false.
class TestMethodChannel : public QObject {
    Q_OBJECT

    static MethodChannel &pip() { return MethodChannel::named(PipService::channelName()); }

private slots:
    // Runs after each test and each data row. The lambdas capture test locals by reference, so
    // they must not outlive the test, and noHostMeansNotAvailable needs a channel with no handler.
    void cleanup() {
        pip().setHostHandler({});
        PipService::setPipModeListener({});
    }

    void channelIsNamedBySetting() {
        QCOMPARE(PipService::channelName(), u"tv.zentu.desktop/pip"_s);
        // Compares addresses: a second lookup must give the same object, or a handler set through
        // one would be missed through the other.
        QCOMPARE(&MethodChannel::named(PipService::channelName()), &pip());
    }

    void noHostMeansNotAvailable() {
        QVERIFY(!pip().hasHostHandler());
        QCOMPARE(waitForTask(PipService::enterPip(1280, 720)), false);
        QCOMPARE(waitForTask(PipService::exitPip()), false);
        QCOMPARE(pip().invokeHost(u"enterPip"_s).status,
                 MethodChannel::Result::Status::NotImplemented);
    }

    void hostAnswers_data() {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("nothing") << QVariant() << false;
        // QVariant(1).toBool() would be true, so this row demands a check of the stored type, not
        // a conversion.
        QTest::newRow("not a boolean") << QVariant(1) << false;
    }
    void hostAnswers() {
        QFETCH(QVariant, answer);
        QFETCH(bool, result);
        QList<QPair<QString, QVariant>> calls;
        pip().setHostHandler([&](const QString &method, const QVariant &argument) {
            calls.append({method, argument});
            return answer;
        });
        QCOMPARE(waitForTask(PipService::enterPip(16, 9)), result);
        QCOMPARE(waitForTask(PipService::exitPip()), result);
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0).first, u"enterPip"_s);
        const QVariantMap size = calls.at(0).second.toMap();
        QCOMPARE(size.value(u"width"_s).toInt(), 16);
        QCOMPARE(size.value(u"height"_s).toInt(), 9);
        QCOMPARE(calls.at(1).first, u"exitPip"_s);
        // exitPip sends no argument, which arrives as an invalid QVariant.
        QVERIFY(!calls.at(1).second.isValid());
    }

    void failingHostMeansNo() {
        // The return type is spelled out because a body that only throws would deduce void.
        pip().setHostHandler([](const QString &, const QVariant &) -> QVariant {
            throw std::runtime_error("window host exploded");
        });
        QCOMPARE(waitForTask(PipService::enterPip(1920, 1080)), false);
        QCOMPARE(pip().invokeHost(u"exitPip"_s).status, MethodChannel::Result::Status::Failed);
    }

    void notificationsReachTheLatestListener() {
        QList<bool> first;
        QList<bool> second;
        // A channel nobody listens on.
        QVERIFY(!MethodChannel::named(u"test.zentu/unheard"_s).notifyApp(u"x"_s, true));
        PipService::setPipModeListener([&](bool value) { first.append(value); });
        QVERIFY(pip().notifyApp(u"onPipModeChanged"_s, true));
        PipService::setPipModeListener([&](bool value) { second.append(value); });
        pip().notifyApp(u"onPipModeChanged"_s, false);
        pip().notifyApp(u"onPipModeChanged"_s, true);
        // No argument counts as "not in picture-in-picture"; other calls are not for us.
        pip().notifyApp(u"onPipModeChanged"_s);
        pip().notifyApp(u"somethingElse"_s, true);
        QCOMPARE(first, QList<bool>{true});
        // Replacing the listener leaves first at its single true; second gets false, true, then
        // false for the missing argument.
        QCOMPARE(second, (QList<bool>{false, true, false}));
    }
};

QTEST_GUILESS_MAIN(TestMethodChannel)
#include "tst_MethodChannel.moc"
