// The development service as a process on this machine: what its encoder children inherit,
// what it leaves readable on disk, how it stops in the middle of an encode, how it treats a
// failing encoder, and what it says when it listens beyond loopback. A stand-in ffmpeg first
// in PATH plays the encoder.

#include "DevServerHttp.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace zentu::test;
using Json = nlohmann::ordered_json;

class TestDevServerProcess : public QObject {
    Q_OBJECT

    QTemporaryDir m_tools;
    QByteArray m_path;

    // Puts a shell script named ffmpeg first in PATH for the servers started next.
    void useEncoder(const QByteArray &script) {
        QFile tool(m_tools.filePath(QStringLiteral("ffmpeg")));
        QVERIFY(tool.open(QIODevice::WriteOnly | QIODevice::Truncate));
        tool.write("#!/bin/sh\n" + script + "\n");
        tool.close();
        QVERIFY(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", m_tools.path().toUtf8() + ':' + m_path);
    }

    // A download address of the demo catalogue, as the client gets it.
    static std::string downloadPath(DevServerHttp &http) {
        const auto stream = http.get("/api/stream?url=" +
                                     DevServerHttp::encode("zentu://media/c1-480?title=x&part=1"));
        return stream.json().value("stream_url", "");
    }

    QString file(const QString &name) const { return m_tools.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(m_tools.isValid());
        m_path = qgetenv("PATH");
    }

    void cleanup() { qputenv("PATH", m_path); }

    // The encoder used to inherit the listening socket and every client's connection.
    void theEncoderInheritsNoSockets() {
        useEncoder("ls -l /proc/$$/fd > '" + file("fds").toUtf8() + "' 2>&1; exit 1");
        DevServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        DevServerHttp http(server);
        // Another client holds a connection open meanwhile.
        httplib::Client idle("127.0.0.1", server.port());
        idle.set_keep_alive(true);
        const auto opened = idle.Get("/");
        QVERIFY(opened);
        QCOMPARE(opened->status, 200);
        const std::string clip = downloadPath(http);
        QVERIFY(!clip.empty());
        QCOMPARE(http.get(clip).status, 503);
        QFile listing(file("fds"));
        QVERIFY(listing.open(QIODevice::ReadOnly));
        const QByteArray fds = listing.readAll();
        QVERIFY2(!fds.isEmpty(), server.output().toUtf8().constData());
        QVERIFY2(!fds.contains("socket:"), fds.constData());
    }

    // A failed encode is remembered for a while instead of running ffmpeg again for every
    // request of a player that retries.
    void aFailedEncodeIsNotRunAgainAtOnce() {
        useEncoder("echo run >> '" + file("runs").toUtf8() + "'; exit 1");
        DevServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        DevServerHttp http(server);
        const std::string clip = downloadPath(http);
        for (int i = 0; i < 3; ++i) {
            const auto reply = http.get(clip);
            QCOMPARE(reply.status, 503);
            QVERIFY(reply.isJsonError());
            QVERIFY(std::atoi(reply.header("Retry-After").c_str()) > 0);
        }
        QFile runs(file("runs"));
        QVERIFY(runs.open(QIODevice::ReadOnly));
        QCOMPARE(runs.readAll().count('\n'), 1);
    }

    // An encode of minutes neither holds the request that asked for it nor keeps the
    // server from stopping; the encoder thread is ended and joined, not left running on a
    // destroyed server.
    void stopsCleanlyDuringAnEncode() {
        useEncoder("exec sleep 60");
        DevServerProcess server;
        DevServerProcess::Options options;
        options.extraArguments = {QStringLiteral("--clip-wait"), QStringLiteral("1")};
        QVERIFY2(server.start(options), qPrintable(server.errorString()));
        DevServerHttp http(server);
        const auto reply = http.get(downloadPath(http));
        QCOMPARE(reply.status, 503);
        QVERIFY(!reply.header("Retry-After").empty());
        QCOMPARE(http.get("/api/genres").status, 200);
        const QString output = server.output();
        QCOMPARE(server.stop(), 0);
        QVERIFY2(!output.contains(QStringLiteral("Sanitizer")), qPrintable(output));
    }

    // Clips made ahead of need run at background priority and never keep a viewer waiting:
    // a clip that is asked for is made next, at normal priority, before the queued ones.
    void clipsAheadOfNeedGiveWayToAsked() {
        // Each encode notes its niceness and its clip, then takes a second.
        useEncoder("for last; do :; done\necho \"$(nice) $last\" >> '" + file("order").toUtf8() +
                   "'\nsleep 1\necho clip > \"$last\"");
        DevServerProcess server;
        DevServerProcess::Options options;
        options.prepareMedia = true;
        QVERIFY2(server.start(options), qPrintable(server.errorString()));
        DevServerHttp http(server);
        QCOMPARE(http.get(downloadPath(http)).status, 200);

        QFile order(file("order"));
        QVERIFY(order.open(QIODevice::ReadOnly));
        const QList<QByteArray> runs = order.readAll().trimmed().split('\n');
        // Encodes always run a little below the server; background ones at the lowest
        // priority. From a test already run near the lowest, the two cannot differ.
        const bool prioritiesDiffer = getpriority(PRIO_PROCESS, 0) + 10 < 19;
        qsizetype asked = -1;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const QList<QByteArray> fields = runs.at(i).split(' ');
            QCOMPARE(fields.size(), 2);
            const bool isAsked = fields.at(1).contains("-c1-480-");
            if (isAsked)
                asked = i;
            if (!isAsked)
                QCOMPARE(fields.at(0), QByteArray("19"));
            else if (prioritiesDiffer)
                QVERIFY2(fields.at(0).toInt() < 19, runs.at(i).constData());
        }
        QVERIFY2(asked >= 0, order.fileName().toUtf8().constData());
        // Six clips were queued ahead of need, the three 720 lines first: only those under
        // way before the request came went before it, never the later ones.
        for (qsizetype i = 0; i < asked; ++i)
            QVERIFY2(runs.at(i).contains("-720-"), runs.join('\n').constData());
        QCOMPARE(server.stop(), 0);
    }

    // The database holds the signing secret and the token files the demo tokens: nothing
    // in the data directory is readable by other users, at any moment.
    void dataIsOwnerOnly() {
        DevServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        DevServerHttp http(server);
        QCOMPARE(http.get("/img/poster/pel-el-ultimo-faro.jpg").status, 200);
        QCOMPARE(http.post("/api/user/profiles", Json{{"name", "Nuevo"}}.dump(),
                           server.demoToken().toStdString())
                     .status,
                 200);
        int checked = 0;
        QDirIterator it(server.dataDir(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat info {};
            QVERIFY(lstat(QFile::encodeName(path).constData(), &info) == 0);
            QVERIFY2((info.st_mode & (S_IRWXG | S_IRWXO)) == 0, qPrintable(path));
            ++checked;
        }
        QVERIFY(checked >= 4); // database, its journal, two token files, artwork...
        QVERIFY(QFileInfo(server.dataDir()).permissions() ==
                (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                 QFile::WriteUser | QFile::ExeUser));
    }

    // Loopback stays the default and says nothing; any other address is announced, since
    // whoever reaches it can sign in as the demo account.
    void warnsWhenListeningBeyondLoopback_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("warned");
        QTest::newRow("loopback") << "127.0.0.1" << false;
        QTest::newRow("every address") << "0.0.0.0" << true;
    }

    void warnsWhenListeningBeyondLoopback() {
        QFETCH(QString, host);
        QFETCH(bool, warned);
        DevServerProcess server;
        DevServerProcess::Options options;
        options.extraArguments = {QStringLiteral("--host"), host};
        QVERIFY2(server.start(options), qPrintable(server.errorString()));
        QVERIFY2(server.output().contains(QStringLiteral("not a loopback address")) == warned,
                 qPrintable(server.output()));
        // Reached through an address of this machine, it answers.
        QCOMPARE(DevServerHttp(server).get("/api/genres").status, 200);
    }
};

QTEST_MAIN(TestDevServerProcess)
#include "tst_devserver_process.moc"
