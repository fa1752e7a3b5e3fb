// What counts as a readable answer: strict UTF-8, bounded nesting, and the lenient form
// that accepts the bare Infinity and NaN words only after ": ".
#include "JsonDecoder.h"

#include <QTest>

using namespace zentu;

class TestJsonDecoder : public QObject {
    Q_OBJECT

private slots:
    void lenient_data();
    void lenient();
    void strictRefuses_data();
    void strictRefuses();
    void nestingLimit();
};

void TestJsonDecoder::lenient_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QByteArray>("expected"); // the decoded value, dumped

    QTest::newRow("NaN with one space")
        << QByteArray(R"({"a": NaN})") << true << QByteArray(R"({"a":null})");
    QTest::newRow("Infinity") << QByteArray(R"({"a": Infinity, "b": -Infinity})") << true
                              << QByteArray(R"({"a":999999,"b":-999999})");
    QTest::newRow("NaN without space fails") << QByteArray(R"({"a":NaN})") << false << QByteArray();
    QTest::newRow("two spaces fail") << QByteArray(R"({"a":  Infinity})") << false << QByteArray();
    QTest::newRow("inside a text too")
        << QByteArray(R"({"a": "x: NaN"})") << true << QByteArray(R"({"a":"x: null"})");
    QTest::newRow("plain json") << QByteArray(R"([1, "dos"])") << true
                                << QByteArray(R"([1,"dos"])");
}

void TestJsonDecoder::lenient() {
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    QFETCH(QByteArray, expected);
    const auto decoded = JsonDecoder::decodeLenient(body);
    QCOMPARE(decoded.has_value(), readable);
    if (readable)
        QCOMPARE(QByteArray::fromStdString(decoded->dump()), expected);
    // The plain decoder never rewrites: bare words stay unreadable there.
    if (readable && expected.contains("999999"))
        QVERIFY(!JsonDecoder::decode(body));
}

void TestJsonDecoder::strictRefuses_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("invalid UTF-8 in a text") << QByteArray("{\"a\": \"\xff\"}");
    QTest::newRow("overlong encoding") << QByteArray("{\"a\": \"\xc0\xaf\"}");
    QTest::newRow("UTF-16 surrogate as UTF-8") << QByteArray("{\"a\": \"\xed\xa0\x80\"}");
    QTest::newRow("truncated") << QByteArray(R"({"a": )");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("html") << QByteArray("<html></html>");
}

void TestJsonDecoder::strictRefuses() {
    QFETCH(QByteArray, body);
    QVERIFY(!JsonDecoder::decode(body));
    QVERIFY(!JsonDecoder::decodeLenient(body));
}

void TestJsonDecoder::nestingLimit() {
    const int limit = JsonDecoder::kMaxDepth;
    const QByteArray atLimit = QByteArray(limit, '[') + QByteArray(limit, ']');
    QVERIFY(JsonDecoder::decode(atLimit));
    const QByteArray tooDeep = QByteArray(limit + 1, '[') + QByteArray(limit + 1, ']');
    QVERIFY(!JsonDecoder::decode(tooDeep));
    // A hostile million levels is refused, not a stack overflow.
    QVERIFY(!JsonDecoder::decode(QByteArray(1'000'000, '[')));
    // Brackets inside texts do not count, escaped quotes do not end a text.
    const QByteArray inText = "[\"" + QByteArray(1000, '[') + "\\\"\"]";
    QVERIFY(JsonDecoder::decode(inText));
}

QTEST_GUILESS_MAIN(TestJsonDecoder)
#include "tst_json_decoder.moc"
