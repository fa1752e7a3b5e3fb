// Image addresses made absolute, endpoint builders, and how outside values are encoded.
#include "ApiConstants.h"
#include "ApiConstantsTesting.h"
#include "UriEncoding.h"

#include <QTest>

using namespace zentu;
using namespace std::chrono_literals;

// Checks pure text functions with no server or network. The base address and timeouts are shared
// by the whole process, so init() sets a fixed base before each test and data row, and cleanup()
// restores the built-in values even after a failure.
class TestApiConstants : public QObject {
    Q_OBJECT

private slots:
    void init() { ApiConstantsTesting::setBaseUrl(QStringLiteral("https://api.example")); }
    void cleanup() { ApiConstantsTesting::reset(); }

    void resolveImageUrl_data();
    void resolveImageUrl();
    void endpoints();
    void builtInSettings();
    void component_data();
    void component();
    void pathSegment_data();
    void pathSegment();
    void dotSegments_data();
    void dotSegments();
};

void TestApiConstants::resolveImageUrl_data() {
    // The null string stands for a missing address and QString("") for one that is present but
    // empty; resolveImageUrl() tells them apart with isNull().
    QTest::addColumn<QString>("address"); // null: absent
    QTest::addColumn<QString>("resolved");
    QTest::newRow("absent") << QString() << "";
    QTest::newRow("empty") << QString("") << "";
    QTest::newRow("leading slash") << "/img/a.jpg"
                                   << "https://api.example/img/a.jpg";
    QTest::newRow("no leading slash") << "img/a.jpg"
                                      << "https://api.example/img/a.jpg";
    QTest::newRow("https") << "https://cdn/a.jpg"
                           << "https://cdn/a.jpg";
    QTest::newRow("http") << "http://cdn/a.jpg"
                          << "http://cdn/a.jpg";
    // The scheme is matched by case, so capitals are not recognised and the text is joined to the
    // base like a relative path.
    QTest::newRow("capital scheme is relative") << "HTTPS://cdn/a.jpg"
                                                << "https://api.example/HTTPS://cdn/a.jpg";
}

void TestApiConstants::resolveImageUrl() {
    QFETCH(QString, address);
    QFETCH(QString, resolved);
    // Turns the null marker into a real nullopt, so the "absent" row exercises the optional's
    // empty state.
    const std::optional<QString> given = address.isNull() ? std::nullopt : std::optional(address);
    const QString result = ApiConstants::resolveImageUrl(given);
    QCOMPARE(result, resolved);
    // Needed as well as the comparison, because QString treats null and empty as equal: a null
    // result would pass the line above.
    QVERIFY(!result.isNull());
}

void TestApiConstants::endpoints() {
    QCOMPARE(ApiConstants::profileHistoryEndpoint("p1"),
             QStringLiteral("/api/user/profiles/p1/history"));
    QCOMPARE(ApiConstants::profileWatchlistEndpoint("p1"),
             QStringLiteral("/api/user/profiles/p1/watchlist"));
    // One segment, whatever the identifier holds.
    QCOMPARE(ApiConstants::profileHistoryEndpoint("a/b?c"),
             QStringLiteral("/api/user/profiles/a%2Fb%3Fc/history"));
}

void TestApiConstants::builtInSettings() {
    // init() has already replaced the base address, so the built-in values must be restored before
    // they are read.
    ApiConstantsTesting::reset();
    // Endpoints begin with a slash, so a base ending in one would give a double slash when the two
    // are joined.
    QVERIFY(!ApiConstants::baseUrl().endsWith(u'/'));
    QCOMPARE(ApiConstants::clientKey().size(), 42);
    QVERIFY(ApiConstants::userAgent().endsWith(u"/1.0.0"));
    // A bare host, leaving the scheme to be put in front.
    QVERIFY(!ApiConstants::telegramLinkHost().contains(u"://"));
    QCOMPARE(ApiConstants::requestTimeout(), 20000ms);
    QCOMPARE(ApiConstants::deviceReportTimeout(), 5000ms);
    // Overrides the timeout for the final check only; cleanup() undoes it.
    ApiConstantsTesting::setRequestTimeout(150ms);
    QCOMPARE(ApiConstants::requestTimeout(), 150ms);
}

void TestApiConstants::component_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("space and ampersand") << "a b&c"
                                         << "a%20b%26c";
    // These marks pass unchanged, the same set that JavaScript's encodeURIComponent leaves alone.
    QTest::newRow("marks kept") << "-_.!~*'()"
                                << "-_.!~*'()";
    QTest::newRow("reserved encoded") << "/?#[]@$,;:=+"
                                      << "%2F%3F%23%5B%5D%40%24%2C%3B%3A%3D%2B";
    // Encoding works on UTF-8 bytes, not characters: "ñ" gives two escapes and "€" gives three.
    QTest::newRow("UTF-8") << "ñ€"
                           << "%C3%B1%E2%82%AC";
    // A percent sign is always encoded, so a value that is already encoded would be encoded a
    // second time.
    QTest::newRow("percent") << "100%"
                             << "100%25";
}

void TestApiConstants::component() {
    QFETCH(QString, value);
    QFETCH(QString, encoded);
    QCOMPARE(UriEncoding::component(value), encoded);
}

void TestApiConstants::pathSegment_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("plain") << "abc-123_x.y~z"
                           << "abc-123_x.y~z";
    // Dots are left as they are; only the slash, question mark and hash are escaped, which makes
    // the whole value one segment.
    QTest::newRow("slash and query") << "../x?y#z"
                                     << "..%2Fx%3Fy%23z";
    QTest::newRow("address") << "https://t.me/c/1/2"
                             << "https%3A%2F%2Ft.me%2Fc%2F1%2F2";
    QTest::newRow("space and percent") << "a b%"
                                       << "a%20b%25";
}

void TestApiConstants::pathSegment() {
    QFETCH(QString, value);
    QFETCH(QString, encoded);
    QCOMPARE(UriEncoding::pathSegment(value), encoded);
}

// Since pathSegment() keeps dots, hasDotSegment() is what detects "." and ".." in a finished path.
// A segment counts only when it is exactly one or two dots, so "..." and "a..b" do not.
void TestApiConstants::dotSegments_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("dotted");
    QTest::newRow("dot dot") << "/api/detail/.." << true;
    // Escaped dots count too, in either letter case and in the middle of a path as well as at its
    // end.
    QTest::newRow("encoded dot dot") << "/api/detail/%2E%2e/episodes" << true;
    QTest::newRow("single dot") << "/api/./x" << true;
    QTest::newRow("three dots") << "/api/detail/..." << false;
    QTest::newRow("dots inside") << "/api/detail/a..b" << false;
}

void TestApiConstants::dotSegments() {
    QFETCH(QString, path);
    QFETCH(bool, dotted);
    QCOMPARE(UriEncoding::hasDotSegment(path), dotted);
}

QTEST_GUILESS_MAIN(TestApiConstants)
#include "tst_api_constants.moc"
