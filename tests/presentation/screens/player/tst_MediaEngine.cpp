// libmpv is loaded by the player when it first asks for it, from the first of the system's
// names that loads; a library that is missing or is not libmpv is reported, not used.
#include "MediaEngine.h"
#include "MpvApi.h"
#include "MpvHandle.h"

#include <QFile>
#include <QTest>

#include <optional>

using zentu::MediaEngine;
using zentu::MpvApi;
using zentu::MpvLibraryName;

Q_DECLARE_METATYPE(zentu::MpvLibraryName)

namespace {
// Whether libmpv is mapped into this process; absent where /proc cannot say.
std::optional<bool> libmpvMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return std::nullopt;
    return maps.readAll().contains("/libmpv");
}
} // namespace

class TestMediaEngine : public QObject {
    Q_OBJECT

private slots:
    // Runs first: nothing in this process has asked for the engine yet.
    void loadsWhenAPlayerFirstAsks() {
        MediaEngine::initialize();
        const auto before = libmpvMapped();
        if (!before)
            QSKIP("no /proc/self/maps here");
        QVERIFY(!*before);
        QVERIFY2(MediaEngine::isAvailable(), qPrintable(MediaEngine::unavailableReason()));
        QVERIFY(MediaEngine::unavailableReason().isEmpty());
        QVERIFY(libmpvMapped().value_or(false));

        QString failure;
        const auto core = zentu::MpvHandle::create({{"vo", "null"}, {"ao", "null"}}, &failure);
        QVERIFY2(core, qPrintable(failure));
    }

    void reportsALibraryItCannotUse_data() {
        QTest::addColumn<QList<MpvLibraryName>>("names");
        QTest::addColumn<QString>("failure");
        const QList<MpvLibraryName> missing{{QStringLiteral("zentu-no-such-library"), 2}};
        QTest::newRow("missing") << missing << QStringLiteral("libmpv could not be loaded: ");
        QTest::newRow("not libmpv") << QList<MpvLibraryName>{{QStringLiteral("Qt6Core"), 6}}
                                    << QStringLiteral("lacks mpv_client_api_version");
        QTest::newRow("the next name loads")
            << missing + zentu::defaultMpvLibraryNames() << QString();
    }

    void reportsALibraryItCannotUse() {
        QFETCH(QList<MpvLibraryName>, names);
        QFETCH(QString, failure);
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        if (QTest::currentDataTag() == QLatin1String("not libmpv"))
            QSKIP("Qt's file name differs here");
#endif
        MpvApi api;
        const QString reason = zentu::loadMpvApi(names, api);
        if (failure.isEmpty()) {
            QVERIFY2(reason.isEmpty(), qPrintable(reason));
            QVERIFY(api.create && api.render_context_free);
            mpv_handle *handle = api.create();
            QVERIFY(handle);
            api.terminate_destroy(handle);
        } else {
            QVERIFY2(reason.contains(failure), qPrintable(reason));
            QVERIFY(!api.create); // nothing half-filled
        }
    }
};

QTEST_GUILESS_MAIN(TestMediaEngine)
#include "tst_MediaEngine.moc"
