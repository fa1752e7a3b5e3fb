// Malformed, mistyped, oversized and misrouted requests: a JSON error with a fitting status,
// no crash, and no change stored.

#include "DevServerHttp.h"

#include <QTest>

using namespace zentu::test;
using Json = nlohmann::ordered_json;

class TestDevServerBadInput : public QObject {
    Q_OBJECT

    DevServerProcess m_server;
    std::unique_ptr<DevServerHttp> m_http;
    std::string m_token;

    Json state() {
        const auto profiles = m_http->get("/api/user/profiles", m_token).json();
        Json snapshot = {profiles};
        for (const auto &profile : profiles["profiles"]) {
            const std::string id = profile["id"];
            snapshot.push_back(
                m_http->get("/api/user/profiles/" + id + "/history", m_token).json());
            snapshot.push_back(
                m_http->get("/api/user/profiles/" + id + "/watchlist", m_token).json());
        }
        return snapshot;
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        m_http = std::make_unique<DevServerHttp>(m_server);
        m_token = m_server.demoToken().toStdString();
    }

    void refusedWithJsonError_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QString profiles = "/api/user/profiles";
        QTest::newRow("malformed JSON") << "POST" << profiles << QByteArray("{\"name\": ") << 400;
        QTest::newRow("array instead of object")
            << "POST" << profiles << QByteArray("[1,2]") << 400;
        QTest::newRow("empty body") << "POST" << profiles << QByteArray() << 400;
        QTest::newRow("name of wrong type")
            << "POST" << profiles << QByteArray("{\"name\":5}") << 400;
        QTest::newRow("missing name")
            << "POST" << profiles << QByteArray("{\"avatar\":\"ra_solar\"}") << 400;
        QTest::newRow("blank name")
            << "POST" << profiles << QByteArray("{\"name\":\"   \"}") << 400;
        QTest::newRow("unknown avatar")
            << "POST" << profiles << QByteArray("{\"name\":\"A\",\"avatar\":\"x\"}") << 400;
        QTest::newRow("kids flag as text")
            << "POST" << profiles << QByteArray("{\"name\":\"A\",\"is_kids\":\"true\"}") << 400;
        QTest::newRow("invalid UTF-8")
            << "POST" << profiles << QByteArray("{\"name\":\"\xff\xfe\"}") << 400;
        QTest::newRow("oversized body")
            << "POST" << profiles << ("{\"name\":\"" + QByteArray(300 * 1024, 'a') + "\"}") << 413;
        QTest::newRow("token exchange without JSON") << "POST"
                                                     << "/token" << QByteArray("chat=1") << 400;
        QTest::newRow("token exchange missing field")
            << "POST"
            << "/token" << QByteArray("{\"chat_id\":\"-1\"}") << 400;
        QTest::newRow("revoke without device")
            << "POST"
            << "/api/auth/devices/revoke" << QByteArray("{}") << 400;
        QTest::newRow("unknown API route") << "GET"
                                           << "/api/nothing-here" << QByteArray() << 404;
        QTest::newRow("unknown page") << "GET"
                                      << "/nothing-here" << QByteArray() << 404;
        QTest::newRow("wrong method") << "PATCH" << profiles << QByteArray("{}") << 405;
        QTest::newRow("GET on a POST route") << "GET"
                                             << "/api/auth/token" << QByteArray() << 405;
        QTest::newRow("limit not a number")
            << "GET"
            << "/api/contents?type=movie&limit=abc" << QByteArray() << 400;
        QTest::newRow("page zero") << "GET"
                                   << "/api/contents?type=movie&page=0" << QByteArray() << 400;
        QTest::newRow("unknown type") << "GET"
                                      << "/api/contents?type=cartoon" << QByteArray() << 400;
        QTest::newRow("broken escape in path") << "GET"
                                               << "/api/detail/%zz" << QByteArray() << 400;
        // The app draws its QR codes itself: no QR-image service is offered.
        QTest::newRow("no QR-image service")
            << "GET"
            << "/v1/create-qr-code/?size=260x260&data=x" << QByteArray() << 404;
    }

    void refusedWithJsonError() {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const Json before = state();
        const auto reply =
            m_http->send(method.toStdString(), path.toStdString(), body.toStdString(), m_token);
        QCOMPARE(reply.status, status);
        QVERIFY2(reply.isJsonError(), reply.body.c_str());
        QVERIFY(reply.header("Content-Type").rfind("application/json", 0) == 0);
        QVERIFY2(state() == before, reply.body.c_str());
        QCOMPARE(m_http->get("/api/genres").status, 200);
    }

    // A refused write inside a request that also passed its checks leaves nothing behind:
    // the sixth profile is refused whole, never half-created.
    void refusedWriteLeavesNoTrace() {
        const Json before = state();
        for (int i = 0; i < 4; ++i)
            m_http->post("/api/user/profiles", Json{{"name", "P" + std::to_string(i)}}.dump(),
                         m_token);
        const auto full = state();
        QCOMPARE(full[0]["profiles"].size(), size_t(5));
        QCOMPARE(m_http->post("/api/user/profiles", Json{{"name", "Sexto"}}.dump(), m_token).status,
                 409);
        QVERIFY(state() == full);
        QVERIFY(before != full);
    }
};

QTEST_MAIN(TestDevServerBadInput)
#include "tst_devserver_bad_input.moc"
