// Stream resolution against zentu-devserver: every kind of part address in its catalogue
// turns into an address the player can open, and that address serves the clip by byte
// ranges, as a seeking player asks for it. (libmpv seeking in a served clip is covered by
// tst_devserver_media.)
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "DevServerProcess.h"
#include "LoopbackFetch.h"
#include "TaskWaiting.h"
#include "ZentuBuildSettings.h"

#include <QRegularExpression>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// The exact text expected for every failed resolution, whatever the cause, so a change of wording
// in the client must be repeated here.
const QString kUnresolved = u"No se pudo resolver el enlace de streaming de ZENTU."_s;

// Looks for the download marker anywhere in the address, so relative and absolute forms are both
// recognised. Since it is tested first, an address that also contains "/c/" still counts as a
// download.
QString kindOf(const QString &address) {
    if (address.contains(u"/dl?token="))
        return u"download"_s;
    if (address.contains(u"/c/"))
        return u"telegram"_s;
    return u"stream"_s;
}

} // namespace

// Takes one sample address of each kind from the served catalogue, resolves it through the client,
// then fetches the result over HTTP as a player would. initTestCase() fills m_addressByKind before
// Qt Test calls the _data() functions, which is why the rows can be built from live addresses.
// init() puts the token back before every row, and fetchRange() does the HTTP requests for both
// playing tests.
class TestContractStream : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void everyAddressKindPlays_data();
    void everyAddressKindPlays();
    void rangesMatchTheWholeClip_data();
    void rangesMatchTheWholeClip();
    void unresolvableAddresses_data();
    void unresolvableAddresses();

private:
    ApiService *api() const { return ApiService::instance(); }
    LoopbackFetch::Reply fetchRange(const QString &url, const QByteArray &range) const;

    DevServerProcess m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    // One address for each kind; insert() replaces, so the last one met in the catalogue is kept.
    QHash<QString, QString> m_addressByKind;
};

void TestContractStream::initTestCase() {
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(30));
    ApiConstantsTesting::setBaseUrl(m_server.baseUrl());
    for (const QString &type : {u"movie"_s, u"series"_s, u"anime"_s}) {
        for (const MediaItem &item : waitForTask(api()->getContents(type, 100, false))) {
            // Goes through all parts of every title, not just the first, so a kind that appears
            // only in a later part is still found.
            for (const QString &address : item.partesOrEmpty())
                m_addressByKind.insert(kindOf(address), address);
        }
    }
    // Stops the run unless all three kinds were seen; otherwise rows would be built from empty
    // addresses.
    QCOMPARE(m_addressByKind.size(), 3);
}

// Runs before each row, so the row that drops the token does not affect the ones after it.
void TestContractStream::init() {
    // The player only asks once a token is stored.
    m_env->setToken(m_server.demoToken());
}

void TestContractStream::cleanupTestCase() {
    m_env.reset();
    m_server.stop();
}

// An empty `range` sends no Range header and so asks for the whole clip. Otherwise the caller
// gives only the part after "bytes=", such as "0-1023", "10000-" or "-500".
LoopbackFetch::Reply TestContractStream::fetchRange(const QString &url,
                                                    const QByteArray &range) const {
    LoopbackFetch::Headers headers;
    if (!range.isEmpty())
        headers.append({QByteArrayLiteral("Range"), "bytes=" + range});
    // Strict parsing leaves a malformed address invalid instead of quietly repairing it, so a
    // badly built result from the resolver shows up as a failure.
    return waitForTask(LoopbackFetch::get(QUrl(url, QUrl::StrictMode), headers));
}

void TestContractStream::everyAddressKindPlays_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("withToken");
    const QString stream = m_addressByKind.value(u"stream"_s);
    const QString telegram = m_addressByKind.value(u"telegram"_s);
    const QString download = m_addressByKind.value(u"download"_s);
    QTest::newRow("stream endpoint") << stream << true;
    QTest::newRow("stream endpoint, no token") << stream << false;
    // Blanks before and a line break after the address must not keep it from resolving.
    QTest::newRow("stream endpoint, padded") << u"  "_s + stream + u"\n"_s << true;
    QTest::newRow("telegram channel link") << telegram << true;
    // The same message named by the channel's bot identifier.
    static const QRegularExpression channel(u"/c/(\\d+)/"_s);
    QString botForm = telegram;
    // Puts -100 in front of the channel number and leaves the rest alone: "/c/1234/7" becomes
    // "/c/-1001234/7". Both spellings must lead to a playable address.
    botForm.replace(channel, u"/c/-100\\1/"_s);
    QTest::newRow("telegram link, bot chat identifier") << botForm << true;
    QTest::newRow("download link, relative") << download << true;
    QTest::newRow("download link, absolute") << m_server.baseUrl() + download << true;
}

void TestContractStream::everyAddressKindPlays() {
    QFETCH(QString, address);
    QFETCH(bool, withToken);
    // Must come before resolveStream(), since init() has just stored a token for this row.
    if (!withToken)
        m_env->setToken(std::nullopt);
    const StreamResolution resolved = waitForTask(api()->resolveStream(address));
    QVERIFY2(resolved.ok(), qPrintable(resolved.messageText()));
    // Whatever kind went in, the result has to be an absolute download address on this server.
    const QString url = resolved.streamUrlText();
    QVERIFY2(url.startsWith(m_server.baseUrl() + u"/dl?token="_s), qPrintable(url));

    // A player starts with the first bytes, asked for by range.
    const auto head = fetchRange(url, "0-1023");
    // 206 means the range was honoured; a 200 would mean the server ignored it and sent the whole
    // clip.
    QVERIFY2(head.status == 206, qPrintable(QString::number(head.status) + u' ' + head.error));
    // Both ends of a byte range are included, so 0-1023 is 1024 bytes.
    QCOMPARE(head.body.size(), 1024);
    QVERIFY2(head.body.startsWith("\x1A\x45\xDF\xA3"), "not a Matroska file");
    // The digits after the slash are the full size. A total above 1024 shows that the clip goes on
    // past the piece fetched.
    static const QRegularExpression contentRange(u"^bytes 0-1023/(\\d+)$"_s);
    const auto match = contentRange.match(QString::fromLatin1(head.header("Content-Range")));
    QVERIFY2(match.hasMatch(), head.header("Content-Range").constData());
    QVERIFY(match.captured(1).toLongLong() > 1024);
}

void TestContractStream::rangesMatchTheWholeClip_data() {
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<qint64>("from"); // negative: counted from the end
    // A negative length means up to the end of the clip, whose size is not known until the test
    // fetches it.
    QTest::addColumn<qint64>("length");
    QTest::newRow("middle") << QByteArray("4096-8191") << qint64(4096) << qint64(4096);
    QTest::newRow("open-ended") << QByteArray("10000-") << qint64(10000) << qint64(-1);
    // A range with no first number asks for the final bytes, here the last 500.
    QTest::newRow("last bytes") << QByteArray("-500") << qint64(-500) << qint64(500);
}

void TestContractStream::rangesMatchTheWholeClip() {
    QFETCH(QByteArray, range);
    QFETCH(qint64, from);
    QFETCH(qint64, length);
    const StreamResolution resolved =
        waitForTask(api()->resolveStream(m_addressByKind.value(u"stream"_s)));
    QVERIFY(resolved.ok());
    // The full body is the reference that each partial reply is cut from and compared with.
    const auto whole = fetchRange(resolved.streamUrlText(), QByteArray());
    QCOMPARE(whole.status, 200);
    QCOMPARE(whole.header("Accept-Ranges"), QByteArray("bytes"));
    const qint64 size = whole.body.size();
    // The open-ended row starts at byte 10000, so the clip must be longer than that for the range
    // to hold anything.
    QVERIFY(size > 10000);

    // Turns the row into an absolute start and count. For a clip of 20000 bytes, "-500" gives
    // start 19500 and count 500, and "10000-" gives start 10000 and count 10000.
    const qint64 start = from < 0 ? size + from : from;
    const qint64 count = length < 0 ? size - start : length;
    const auto part = fetchRange(resolved.streamUrlText(), range);
    QCOMPARE(part.status, 206);
    // The last position is included, hence start + count - 1: in the 20000-byte example, "-500"
    // must be answered with "bytes 19500-19999/20000".
    QCOMPARE(
        part.header("Content-Range"),
        QStringLiteral("bytes %1-%2/%3").arg(start).arg(start + count - 1).arg(size).toLatin1());
    QVERIFY(part.body == whole.body.mid(start, count));
}

void TestContractStream::unresolvableAddresses_data() {
    QTest::addColumn<QString>("address");
    const QString host = QString::fromUtf8(build::kTelegramLinkHost);
    static const QRegularExpression message(u"/(\\d+)$"_s);
    QString unknownMessage = m_addressByKind.value(u"telegram"_s);
    // Swaps only the number at the very end, so "/c/1234/7" becomes "/c/1234/999999": the channel
    // stays right and just the message is unknown.
    unknownMessage.replace(message, u"/999999"_s);
    QTest::newRow("unknown clip") << u"zentu://media/no-existe?title=x&part=1"_s;
    QTest::newRow("unknown channel message") << unknownMessage;
    QTest::newRow("another channel") << u"https://"_s + host + u"/c/1234/1"_s;
    // The .invalid ending is reserved and has no real hosts, so this row cannot depend on an
    // outside site.
    QTest::newRow("outside address") << u"https://ejemplo.invalid/pelicula.mkv"_s;
    QTest::newRow("blank") << u"   "_s;
}

void TestContractStream::unresolvableAddresses() {
    QFETCH(QString, address);
    const StreamResolution resolved = waitForTask(api()->resolveStream(address));
    // On an unexpected success, the address that was handed out is printed.
    QVERIFY2(!resolved.ok(), qPrintable(resolved.streamUrlText()));
    QCOMPARE(resolved.messageText(), kUnresolved);
}

QTEST_GUILESS_MAIN(TestContractStream)
#include "tst_contract_stream.moc"
