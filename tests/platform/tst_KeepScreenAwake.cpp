// Keeping the screen awake on Linux: the freedesktop screen-saver interface, answered on
// the test session's bus by a stand-in registered from a second connection (the way a
// desktop's screen saver would answer it).
#include "FreedesktopScreenSaverInhibitor.h"
#include "KeepScreenAwake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace Qt::StringLiterals;

namespace {

const QString kFakeConnection = u"fake-screensaver"_s;

} // namespace

// The screen saver's side: hands out cookies and takes them back.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QList<QStringList> inhibits;
    QList<uint> uninhibits;
    uint nextCookie = 41;

public slots:
    uint Inhibit(const QString &application, const QString &reason) {
        inhibits.append({application, reason});
        return ++nextCookie;
    }
    void UnInhibit(uint cookie) { uninhibits.append(cookie); }
};

class TestKeepScreenAwake : public QObject {
    Q_OBJECT

    FakeScreenSaver m_saver;

    static QDBusConnection fakeBus() { return QDBusConnection(kFakeConnection); }

private slots:
    void initTestCase() {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (run under scripts/with-test-session.sh)");
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, kFakeConnection);
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerObject(QString::fromLatin1(FreedesktopScreenSaverInhibitor::kPath),
                                   &m_saver, QDBusConnection::ExportAllSlots));
        QVERIFY2(
            bus.registerService(QString::fromLatin1(FreedesktopScreenSaverInhibitor::kService)),
            "another screen saver owns the name on this bus");
    }

    void cleanupTestCase() {
        QDBusConnection bus = fakeBus();
        bus.unregisterService(QString::fromLatin1(FreedesktopScreenSaverInhibitor::kService));
        QDBusConnection::disconnectFromBus(kFakeConnection);
    }

    void init() {
        m_saver.inhibits.clear();
        m_saver.uninhibits.clear();
    }

    void inhibitsWhileActive() {
        auto inhibitor = std::make_unique<FreedesktopScreenSaverInhibitor>();
        FreedesktopScreenSaverInhibitor *raw = inhibitor.get();
        QSignalSpy answered(raw, &FreedesktopScreenSaverInhibitor::answered);
        {
            KeepScreenAwake awake(std::move(inhibitor));
            awake.setReason(u"Reproduciendo vídeo"_s);
            awake.setActive(true);
            QVERIFY(awake.isInhibiting());
            QTRY_COMPARE(answered.size(), 1);
            QCOMPARE(m_saver.inhibits.size(), 1);
            QCOMPARE(m_saver.inhibits.first().at(1), u"Reproduciendo vídeo"_s);
            // Asking again while held asks nothing new.
            awake.setActive(true);
            awake.setActive(false);
            QTRY_COMPARE(m_saver.uninhibits, QList<uint>{42});
            awake.setActive(true);
            QTRY_COMPARE(m_saver.inhibits.size(), 2);
            QTRY_COMPARE(answered.size(), 2);
        }
        // Destroyed while active: the cookie goes back.
        QTRY_COMPARE(m_saver.uninhibits, (QList<uint>{42, 43}));
    }

    // Released before the screen saver answered: the cookie is given back on arrival.
    void releasedBeforeTheAnswer() {
        FreedesktopScreenSaverInhibitor inhibitor;
        QSignalSpy answered(&inhibitor, &FreedesktopScreenSaverInhibitor::answered);
        inhibitor.inhibit(u"x"_s);
        inhibitor.release();
        QVERIFY(!inhibitor.isInhibiting());
        QTRY_COMPARE(answered.size(), 1);
        QTRY_COMPARE(m_saver.uninhibits.size(), 1);
        QCOMPARE(m_saver.uninhibits.first(), m_saver.nextCookie);
    }

    // Nobody answers on the bus: nothing breaks, nothing is held.
    void noScreenSaver() {
        FreedesktopScreenSaverInhibitor inhibitor(fakeBus());
        QDBusConnection bus = fakeBus();
        bus.unregisterService(QString::fromLatin1(FreedesktopScreenSaverInhibitor::kService));
        QSignalSpy answered(&inhibitor, &FreedesktopScreenSaverInhibitor::answered);
        inhibitor.inhibit(u"x"_s);
        QTRY_COMPARE(answered.size(), 1);
        inhibitor.release();
        QVERIFY(m_saver.uninhibits.isEmpty());
        QVERIFY(
            bus.registerService(QString::fromLatin1(FreedesktopScreenSaverInhibitor::kService)));
    }
};

QTEST_GUILESS_MAIN(TestKeepScreenAwake)
#include "tst_KeepScreenAwake.moc"
