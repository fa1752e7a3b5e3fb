// Resolving raw part addresses: download links, the stream endpoint, and the exchange of
// a Telegram private-channel link for a download token.
#include "ApiService.h"
#include "ApiTestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace zentu;
using namespace zentu::test;

namespace {

// Both failing tables compare against this one text, so a row can mark failure simply by leaving
// `expected` empty. The comparison is exact: a change of wording in the service has to be made
// here too.
const QString kFailure = QStringLiteral("No se pudo resolver el enlace de streaming de ZENTU.");

} // namespace

// Each test builds its own ApiTestEnvironment and checks that it is ready before it calls the
// shared ApiService instance. QCoro::waitFor spins the event loop until the task ends, so the
// local server in the same process can answer meanwhile.
class TestApiStream : public QObject {
    Q_OBJECT

private slots:
    void downloadLinksNeedNoRequest_data();
    void downloadLinksNeedNoRequest();
    void streamEndpoint_data();
    void streamEndpoint();
    void channelLinkExchange_data();
    void channelLinkExchange();
    void tokenAnswerHonoursItsCharset();
    void bearerOnlyWhenStored();
};

void TestApiStream::downloadLinksNeedNoRequest_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected"); // "BASE" stands for the base address
    // The spaces around the address must be dropped before it is joined to the base address, or
    // they would end up inside the link.
    QTest::newRow("relative") << "  /dl?token=abc "
                              << "BASE/dl?token=abc";
    QTest::newRow("absolute") << "https://cdn.example/dl?token=abc"
                              << "https://cdn.example/dl?token=abc";
}

void TestApiStream::downloadLinksNeedNoRequest() {
    QFETCH(QString, address);
    QFETCH(QString, expected);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // The server's address is known once the environment is up, too late for the data function, so
    // the marker is swapped here. "BASE/dl?token=abc" becomes the base address followed by
    // "/dl?token=abc"; a row without the marker stays as it is.
    expected.replace("BASE", env.server().baseUrl());
    const StreamResolution result = QCoro::waitFor(ApiService::instance()->resolveStream(address));
    QCOMPARE(result, StreamResolution::playable(expected));
    // Zero requests shows that the link was worked out from its text alone, without asking the
    // server.
    QCOMPARE(env.server().requestCount(), 0);
}

void TestApiStream::streamEndpoint_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected"); // empty: the failure message

    QTest::newRow("relative address")
        << 200 << QByteArray(R"({"stream_url": "/v/1.mp4"})") << "BASE/v/1.mp4";
    QTest::newRow("absolute address")
        << 200 << QByteArray(R"({"stream_url": "https://cdn/1.mp4"})") << "https://cdn/1.mp4";
    // Infinity is not valid JSON, so a strict parse would refuse the whole body and lose a good
    // address because of a field that plays no part here.
    QTest::newRow("Infinity is read leniently")
        << 200 << QByteArray(R"({"stream_url": "https://cdn/2.mp4", "size": Infinity})")
        << "https://cdn/2.mp4";
    QTest::newRow("empty address") << 200 << QByteArray(R"({"stream_url": ""})") << "";
    QTest::newRow("missing address") << 200 << QByteArray(R"({"ok": true})") << "";
    // The body holds a usable address, yet the row expects failure: a success status other than
    // 200 is not enough.
    QTest::newRow("201 with an address") << 201 << QByteArray(R"({"stream_url": "/v.mp4"})") << "";
    QTest::newRow("500") << 500 << QByteArray(R"({"error": "x"})") << "";
}

void TestApiStream::streamEndpoint() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    expected.replace("BASE", env.server().baseUrl());
    // The handler borrows status and body by reference. Both are declared before env, so they
    // outlive the server that calls it.
    env.server().setHandler(
        [&](const RecordedRequest &) { return ScriptedResponse::json(status, body); });
    const StreamResolution result =
        QCoro::waitFor(ApiService::instance()->resolveStream("https://example.org/video/1"));
    QCOMPARE(result, expected.isEmpty() ? StreamResolution::failed(kFailure)
                                        : StreamResolution::playable(expected));
    // Not a channel link: only the stream endpoint was asked.
    QCOMPARE(env.server().requestCount(), 1);
}

// The token requests are compared byte for byte, so the order of the keys, the missing spaces and
// the quotes around both numbers are part of what is checked.
void TestApiStream::channelLinkExchange_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("tokenRequest"); // empty: no exchange expected
    QTest::addColumn<int>("tokenStatus");
    QTest::addColumn<QByteArray>("tokenAnswer");
    QTest::addColumn<QString>("expected");

    // The channel number 1234567 is sent as "-1001234567" and the last path segment, 89, becomes
    // file_id. The padding around the link is ignored here as well.
    QTest::newRow("number without minus gets -100")
        << " https://t.me/c/1234567/89 "
        << QByteArray(R"({"chat_id":"-1001234567","file_id":"89"})") << 200
        << QByteArray(R"({"token": "tk1"})") << "BASE/dl?token=tk1";
    // "-55" already has its sign and goes out unchanged, and "?single" must not leak into file_id.
    // The token comes as a JSON number, 42, and still has to appear as text in the link.
    QTest::newRow("number with minus kept")
        << "https://t.me/c/-55/7?single" << QByteArray(R"({"chat_id":"-55","file_id":"7"})") << 200
        << QByteArray(R"({"token": 42})") << "BASE/dl?token=42";
    // The refused answer carries a token on purpose: the status decides, whatever the body says.
    QTest::newRow("token refused")
        << "https://t.me/c/1/2" << QByteArray(R"({"chat_id":"-1001","file_id":"2"})") << 404
        << QByteArray(R"({"token": "tk"})") << "";
    QTest::newRow("no token in the answer")
        << "https://t.me/c/1/2" << QByteArray(R"({"chat_id":"-1001","file_id":"2"})") << 200
        << QByteArray(R"({"error": "x"})") << "";
    // "t.mex" begins with "t.me", so a check of the bare prefix would take this host for Telegram
    // and send a second request.
    QTest::newRow("other host is not a channel link")
        << "https://t.mex/c/1/2" << QByteArray() << 200 << QByteArray() << "";
    QTest::newRow("public channel is not a private one")
        << "https://t.me/canal/2" << QByteArray() << 200 << QByteArray() << "";
}

void TestApiStream::channelLinkExchange() {
    QFETCH(QString, address);
    QFETCH(QByteArray, tokenRequest);
    QFETCH(int, tokenStatus);
    QFETCH(QByteArray, tokenAnswer);
    QFETCH(QString, expected);
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // A stored token is what makes Authorization appear among the headers of the exchange, checked
    // below.
    env.setToken(QStringLiteral("tok"));
    expected.replace("BASE", env.server().baseUrl());
    // Whatever is not /token gets a 500, so a playable result here can come from the exchange
    // alone.
    env.server().setHandler([&](const RecordedRequest &request) {
        if (request.path == "/token")
            return ScriptedResponse::json(tokenStatus, tokenAnswer);
        return ScriptedResponse::json(500, R"({"error": "no"})");
    });
    const StreamResolution result = QCoro::waitFor(ApiService::instance()->resolveStream(address));
    QCOMPARE(result, expected.isEmpty() ? StreamResolution::failed(kFailure)
                                        : StreamResolution::playable(expected));
    // The stream endpoint is asked first and fails; the exchange is the fallback that follows. A
    // channel link therefore leaves two requests, with the exchange at index 1, and other
    // addresses leave one.
    const auto &requests = env.server().requests();
    QCOMPARE(requests.size(), tokenRequest.isEmpty() ? 1 : 2);
    if (!tokenRequest.isEmpty()) {
        const RecordedRequest &exchange = requests.at(1);
        QCOMPARE(exchange.method, QByteArray("POST"));
        QCOMPARE(exchange.target, QByteArray("/token"));
        QCOMPARE(exchange.body, tokenRequest);
        // Headers outside this list, such as those the HTTP stack adds by itself, are skipped
        // while the sent order is kept. The match is case-sensitive, so a name sent as
        // "content-type" would drop out and fail the comparison.
        QByteArrayList ours;
        for (const QByteArray &name : exchange.headerNames()) {
            if (QByteArrayList{"Content-Type", "Authorization", "Accept", "User-Agent",
                               "X-API-Token"}
                    .contains(name))
                ours.append(name);
        }
        QCOMPARE(ours, (QByteArrayList{"Content-Type", "Accept", "User-Agent", "X-API-Token",
                                       "Authorization"}));
    }
}

void TestApiStream::tokenAnswerHonoursItsCharset() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // The byte 0xF1 is "ñ" in Latin-1 but is not valid UTF-8 when followed by "b", so parsing the
    // raw bytes as JSON would fail. The literal is split because "b" is a hex digit and would
    // otherwise be read as part of the escape.
    env.server().setHandler([](const RecordedRequest &request) {
        if (request.path == "/token") {
            // Latin-1 bytes, declared as such: read as text first, then as JSON.
            return ScriptedResponse::withContentType(200,
                                                     "{\"token\": \"a\xf1"
                                                     "b\"}",
                                                     "application/json; charset=ISO-8859-1");
        }
        return ScriptedResponse::json(500, "{}");
    });
    const StreamResolution result =
        QCoro::waitFor(ApiService::instance()->resolveStream("https://t.me/c/9/1"));
    QCOMPARE(result, StreamResolution::playable(env.server().baseUrl() +
                                                QString::fromUtf8("/dl?token=añb")));
}

// Both calls share one environment, and the token is stored between them. The second call must
// pick it up, which shows that the header is decided per request and not fixed by the first one.
void TestApiStream::bearerOnlyWhenStored() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    env.server().setHandler([](const RecordedRequest &) {
        return ScriptedResponse::json(200, R"({"stream_url": "/x"})");
    });
    QVERIFY(QCoro::waitFor(ApiService::instance()->resolveStream("a")).ok());
    QVERIFY(!env.server().lastRequest().hasHeader("Authorization"));
    env.setToken(QStringLiteral("tok"));
    QVERIFY(QCoro::waitFor(ApiService::instance()->resolveStream("a")).ok());
    QCOMPARE(env.server().lastRequest().header("Authorization"), QByteArray("Bearer tok"));
}

QTEST_GUILESS_MAIN(TestApiStream)
#include "tst_api_stream.moc"
