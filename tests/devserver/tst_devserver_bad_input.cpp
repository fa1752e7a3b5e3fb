// Malformed, mistyped, oversized, misrouted and hostile requests: a JSON error with a fitting
// status, no crash, no change stored, and nothing that costs the server more than a normal
// request would.

#include "DevServerHttp.h"

#include <QDir>
#include <QTest>

using namespace zentu::test;
using Json = nlohmann::ordered_json;

class TestDevServerBadInput : public QObject {
    Q_OBJECT

    DevServerProcess m_server;
    std::unique_ptr<DevServerHttp> m_http;
    std::string m_token;

    std::string profileId() {
        return m_http->get("/api/user/profiles", m_token).json()["profiles"][0]["id"];
    }

    std::string library(const std::string &rest) {
        return "/api/user/profiles/" + profileId() + rest;
    }

    // The server still answers, so nothing above brought it down.
    bool alive() { return m_http->get("/api/genres").status == 200; }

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

    // Serialising a stored value recurses once per level of nesting: a body nested 20 000
    // deep used to be stored and then brought the whole server down when it was read.
    void deeplyNestedBodiesAreRefused_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("status");
        QTest::newRow("20 000 levels") << 20000 << 400;
        // The entry sits two levels deep in the list answer, whose reader allows 128.
        QTest::newRow("one level past what the list answer allows") << 126 << 400;
        QTest::newRow("as deep as the list answer allows") << 125 << 200;
    }

    void deeplyNestedBodiesAreRefused() {
        QFETCH(int, depth);
        QFETCH(int, status);
        const std::string collection = library("/watchlist");
        const std::string body =
            "{\"_id\":\"pel-hondo\",\"calidades\":" + std::string(size_t(depth), '[') +
            std::string(size_t(depth), ']') + "}";
        const auto reply = m_http->post(collection, body, m_token);
        QCOMPARE(reply.status, status);
        const auto list = m_http->get(collection, m_token);
        QCOMPARE(list.status, 200);
        QCOMPARE(list.json()["watchlist"].size(), size_t(status == 200 ? 1 : 0));
        m_http->del(collection + "/pel-hondo", m_token);
        QVERIFY(alive());
    }

    // A title is stored with the keys the client's records read, nothing else.
    void watchlistKeepsOnlyTheRecordFields() {
        const std::string collection = library("/watchlist");
        const Json item = {{"_id", "pel-extra"},
                           {"title", "Extra"},
                           {"tracking", std::string(1000, 'x')},
                           {"seasons", {{{"id", "s1"}, {"season", "T1"}, {"secret", 1}}, 5}}};
        QCOMPARE(m_http->post(collection, item.dump(), m_token).status, 200);
        const Json stored = m_http->get(collection, m_token).json()["watchlist"][0];
        const Json expected = {{"_id", "pel-extra"},
                               {"title", "Extra"},
                               {"seasons", {{{"id", "s1"}, {"season", "T1"}}}}};
        QCOMPARE(QString::fromStdString(stored.dump()), QString::fromStdString(expected.dump()));
        m_http->del(collection + "/pel-extra", m_token);
    }

    // The body limit held only for declared lengths: a chunked body (or any body without a
    // length) was read whole, with or without a key or token, before being refused.
    void bodiesWithoutALengthAreRefusedUnread_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("status");
        QTest::newRow("chunked, no key, no token")
            << "POST /api/user/profiles HTTP/1.1\r\nTransfer-Encoding: chunked\r\n"
            << 411;
        QTest::newRow("chunked on a web page")
            << "POST /activate HTTP/1.1\r\nTransfer-Encoding: chunked\r\n"
            << 411;
        QTest::newRow("a declared length far over the limit")
            << "POST /api/user/profiles HTTP/1.1\r\nContent-Length: 209715200\r\n"
            << 413;
        QTest::newRow("a length that is not a number")
            << "POST /api/user/profiles HTTP/1.1\r\nContent-Length: 12abc\r\n"
            << 400;
    }

    void bodiesWithoutALengthAreRefusedUnread() {
        QFETCH(QString, head);
        QFETCH(int, status);
        // Four megabytes of chunks follow; the answer must not wait for them.
        std::string chunks;
        for (int i = 0; i < 64; ++i)
            chunks += "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
        const auto reply =
            m_http->raw(head.toStdString() + m_http->hostLine() + "\r\n" + chunks, 10000);
        QCOMPARE(reply.status, status);
        QVERIFY2(reply.isJsonError(), reply.body.c_str());
        QVERIFY(reply.closed);
        QVERIFY(alive());
    }

    // Fields are capped one by one, so that one account cannot store megabytes that every
    // later read of the database (all accounts share its lock) has to wade through.
    void storedFieldsAreCapped_data() {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QByteArray>("body");
        const QByteArray entry =
            "{\"rawUrl\":\"r\",\"positionMillis\":5000,\"durationMillis\":9000";
        const QByteArray longText(20000, 'x');
        QTest::newRow("history title") << "/history" << entry + ",\"title\":\"" + longText + "\"}";
        QTest::newRow("history address")
            << "/history"
            << "{\"positionMillis\":5000,\"durationMillis\":9000,\"rawUrl\":\"" + longText + "\"}";
        QTest::newRow("history genres")
            << "/history"
            << entry + ",\"genres\":[" + QByteArray("\"g\",").repeated(60) + "\"g\"]}";
        QTest::newRow("watchlist title")
            << "/watchlist"
            << "{\"_id\":\"pel-largo\",\"synopsis\":\"" + QByteArray(40000, 'x') + "\"}";
    }

    void storedFieldsAreCapped() {
        QFETCH(QString, collection);
        QFETCH(QByteArray, body);
        const Json before = state();
        const auto reply =
            m_http->post(library(collection.toStdString()), body.toStdString(), m_token);
        QCOMPARE(reply.status, 400);
        QVERIFY2(reply.isJsonError(), reply.body.c_str());
        QVERIFY(state() == before);
    }

    // Positions and durations from 0 to about 317 years; 1e300 used to be stored as the
    // smallest 64-bit number, and 2^64 - 1 made the client drop the whole history.
    void positionsAreRangeChecked_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("status");
        QTest::newRow("1e300") << "1e300" << 400;
        QTest::newRow("2^64 - 1") << "18446744073709551615" << 400;
        QTest::newRow("negative") << "-1" << 400;
        QTest::newRow("past 1e13") << "10000000000001" << 400;
        QTest::newRow("1e13") << "10000000000000" << 200;
        QTest::newRow("a real number") << "5000.75" << 200;
    }

    void positionsAreRangeChecked() {
        QFETCH(QString, position);
        QFETCH(int, status);
        const std::string collection = library("/history");
        const std::string body =
            R"({"rawUrl":"pos","durationMillis":10000000000000,"positionMillis":)" +
            position.toStdString() + "}";
        QCOMPARE(m_http->post(collection, body, m_token).status, status);
        const Json history = m_http->get(collection, m_token).json()["history"];
        if (status == 200) {
            QCOMPARE(history.size(), size_t(1));
            const auto stored = history[0]["positionMillis"].get<std::int64_t>();
            QVERIFY(stored >= 0 && stored <= 10000000000000);
        } else {
            QCOMPARE(history.size(), size_t(0));
        }
        m_http->del(collection, m_token);
    }

    // "/%61pi/genres" is routed as "/api/genres", so it needs the client key too.
    void theClientKeyIsCheckedOnTheDecodedPath_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("encoded first letter") << "/%61pi/genres";
        QTest::newRow("encoded whole segment") << "/%61%70%69/user/profiles";
    }

    void theClientKeyIsCheckedOnTheDecodedPath() {
        QFETCH(QString, path);
        const auto reply = m_http->send("GET", path.toStdString(), {}, m_token, {}, false);
        QCOMPARE(reply.status, 401);
        QVERIFY(reply.isJsonError());
        QCOMPARE(m_http->send("GET", path.toStdString(), {}, m_token).status, 200);
    }

    // A page elsewhere that points its own name at this address (DNS rebinding) reaches
    // the server with that name as Host: refused, on pages and API alike.
    void onlyOurHostNamesAreAnswered_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("rebound name, API") << "attacker.example:8787"
                                           << "/api/genres" << 421;
        QTest::newRow("rebound name, QR page") << "attacker.example"
                                               << "/activate" << 421;
        QTest::newRow("another address") << "192.0.2.1"
                                         << "/api/genres" << 421;
        QTest::newRow("not a host at all") << "a b"
                                           << "/api/genres" << 421;
        QTest::newRow("localhost") << "localhost:1"
                                   << "/api/genres" << 200;
        QTest::newRow("the bound address") << "127.0.0.1"
                                           << "/activate" << 200;
    }

    void onlyOurHostNamesAreAnswered() {
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(int, status);
        const auto reply =
            m_http->send("GET", path.toStdString(), {}, {}, {{"Host", host.toStdString()}});
        QCOMPARE(reply.status, status);
        if (status != 200)
            QVERIFY(reply.isJsonError());
    }

    // cpp-httplib keeps every header and every byte of a line in memory; 20 000 headers
    // used to be accepted. Heads are measured before the library reads them.
    void oversizedHeadsAreRefused_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        QByteArray many;
        for (int i = 0; i < 20000; ++i)
            many += "X-Filler-" + QByteArray::number(i) + ": y\r\n";
        QTest::newRow("20 000 header fields") << many << 431;
        QTest::newRow("101 header fields") << many.left(many.indexOf("X-Filler-101:")) << 431;
        QTest::newRow("one field of 100 KB") << "X-Big: " + QByteArray(100000, 'b') + "\r\n" << 431;
        QTest::newRow("a field without an end") << "X-Big: " + QByteArray(4 << 20, 'b') << 431;
        QTest::newRow("100 header fields") << many.left(many.indexOf("X-Filler-98:")) << 200;
    }

    void oversizedHeadsAreRefused() {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        const std::string request = "GET /api/genres HTTP/1.1\r\n" + m_http->hostLine() +
                                    "X-API-Token: " + DevServerProcess::clientKey().toStdString() +
                                    "\r\n" + head.toStdString() + "\r\nConnection: close\r\n\r\n";
        const auto reply = m_http->raw(request);
        QCOMPARE(reply.status, status);
        QVERIFY(reply.closed);
        if (status != 200)
            QVERIFY2(reply.isJsonError(), reply.body.c_str());
        QVERIFY(alive());
    }

    // The head's size limit holds to the byte, the blank line that ends it included (a head
    // one byte over was taken when that last byte was its final line feed).
    void theHeadLimitCountsItsLastByte_data() {
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("status");
        QTest::newRow("at the limit") << 0 << 200;
        QTest::newRow("one byte over") << 1 << 431;
    }

    void theHeadLimitCountsItsLastByte() {
        QFETCH(int, extra);
        QFETCH(int, status);
        const std::string start = "GET /api/genres HTTP/1.1\r\n" + m_http->hostLine() +
                                  "X-API-Token: " + DevServerProcess::clientKey().toStdString() +
                                  "\r\nConnection: close\r\n";
        // The service's limit on a request's head.
        constexpr size_t kHeadLimit = size_t{32} * 1024;
        const size_t size = kHeadLimit + size_t(extra);
        // Padding fields ("X-Pad: " value CR LF) of under 8 KB each fill the rest but the
        // blank line.
        const size_t missing = size - start.size() - 2;
        const size_t fields = missing / 8000 + 1;
        std::string request = start;
        for (size_t i = 0; i < fields; ++i) {
            const size_t field = missing / fields + (i < missing % fields ? 1 : 0);
            request += "X-Pad: " + std::string(field - 9, 'p') + "\r\n";
        }
        request += "\r\n";
        QCOMPARE(request.size(), size);
        const auto reply = m_http->raw(request);
        QCOMPARE(reply.status, status);
        QVERIFY(alive());
    }

    void overlongTargetsAreRefused() {
        const std::string target = "/api/search?q=" + std::string(10000, 'a');
        const auto reply =
            m_http->raw("GET " + target + " HTTP/1.1\r\n" + m_http->hostLine() + "\r\n");
        QCOMPARE(reply.status, 414);
        QVERIFY(reply.isJsonError());
        QVERIFY(alive());
    }

    // Every new name drew and kept an image file, with no key needed: only account photos
    // are drawn.
    void onlyAccountPhotosAreDrawn() {
        const QDir artwork(m_server.dataDir() + QStringLiteral("/artwork"));
        QCOMPARE(m_http->get("/img/avatar/zentu_demo.png").status, 200);
        const auto files = artwork.entryList(QDir::Files).size();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(m_http->get("/img/avatar/stranger-" + std::to_string(i) + ".png").status, 404);
        QCOMPARE(artwork.entryList(QDir::Files).size(), files);
    }

    // Names shown in lists are cut on whole characters, and refused with control
    // characters or direction overrides (which can disguise a name or what follows it).
    void namesAreCleanText_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QString devices = "/api/auth/devices/current";
        QTest::newRow("device name with NUL")
            << devices << QByteArray(R"({"device_name":"TV\u0000x"})") << 400;
        QTest::newRow("device name with a right-to-left override")
            << devices
            << QByteArray("{\"device_name\":\"TV \xE2\x80\xAE"
                          "gpj.exe\"}")
            << 400;
        QTest::newRow("device name with a line break")
            << devices << QByteArray(R"({"device_name":"TV\nSalón"})") << 400;
        QTest::newRow("profile name with an override")
            << "/api/user/profiles" << QByteArray("{\"name\":\"Ana\xE2\x80\xAE\"}") << 400;
        QTest::newRow("profile name with a control character")
            << "/api/user/profiles" << QByteArray(R"({"name":"Ana\u0007"})") << 400;
    }

    void namesAreCleanText() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const Json before = state();
        const auto reply = m_http->post(path.toStdString(), body.toStdString(), m_token);
        QCOMPARE(reply.status, status);
        QVERIFY(reply.isJsonError());
        QVERIFY(state() == before);
    }

    void longDeviceNamesAreCutOnCharacters() {
        std::string name;
        for (int i = 0; i < 100; ++i)
            name += "ñ";
        const Json body = {{"device_name", "x" + name}, {"device_type", "tv"}};
        QCOMPARE(m_http->post("/api/auth/devices/current", body.dump(), m_token).status, 200);
        const Json devices = m_http->get("/api/auth/devices", m_token).json()["devices"];
        bool seen = false;
        for (const auto &device : devices) {
            if (!device["is_current"].get<bool>())
                continue;
            const std::string stored = device["device_name"];
            QVERIFY(stored.size() <= 80);
            QCOMPARE(stored, "x" + name.substr(0, 78));
            seen = true;
        }
        QVERIFY(seen);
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
