// Stream resolution of the three kinds of part address, clip downloads with Range, and libmpv
// playing and seeking in a served clip.

#include "DevServerHttp.h"

#include <QRegularExpression>
#include <QTest>
#include <clocale>
#include <mpv/client.h>

using namespace zentu::test;
using Json = nlohmann::ordered_json;

// Starts one server, collects from its catalogue one sample address of each kind, and lets the
// tests turn those samples into playable paths through resolve(). The map filled in initTestCase
// is the shared input of nearly every test, so it must hold all three kinds before any of them
// runs. From there the tests check the bytes of a clip, the addresses that must be refused, the
// limits on Range, and finally a real player reading the same clips.
class TestDevServerMedia : public QObject {
    Q_OBJECT

    DevServerProcess m_server;
    // Created once the server is up and, being declared after it, destroyed first.
    std::unique_ptr<DevServerHttp> m_http;
    std::map<std::string, std::string> m_addressByKind; // "stream", "telegram", "download"

    // Follows the client's resolution steps and returns the playable path, or empty.
    std::string resolve(const std::string &address) {
        // An address that already carries a download token needs no request and is returned as it
        // is.
        if (address.find("/dl?token=") != std::string::npos)
            return address;
        // Every other address is tried here first. Only when the answer is not 200 does the
        // channel link form come into play, so the order decides which route serves an address.
        const auto stream = m_http->get("/api/stream?url=" + DevServerHttp::encode(address));
        if (stream.status == 200)
            return stream.json()["stream_url"];
        static const QRegularExpression channel(QStringLiteral("t\\.me/c/(-?\\d+)/(\\d+)"));
        const auto match = channel.match(QString::fromStdString(address));
        if (!match.hasMatch())
            return {};
        // A bare channel number gets the prefix -100, so t.me/c/1876543210/1024 asks for chat
        // "-1001876543210" and file "1024". A number that already starts with a minus is sent
        // unchanged. The rfind with position 0 looks only at the first character.
        std::string chat = match.captured(1).toStdString();
        if (chat.rfind('-', 0) != 0)
            chat = "-100" + chat;
        // Both ids travel as JSON strings, not numbers.
        const Json body = {{"chat_id", chat}, {"file_id", match.captured(2).toStdString()}};
        const auto token = m_http->post("/token", body.dump());
        if (token.status != 200)
            return {};
        return "/dl?token=" + token.json()["token"].get<std::string>();
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        m_http = std::make_unique<DevServerHttp>(m_server);
        // Goes through the three content types, since one type alone need not contain every kind
        // of address.
        for (const char *type : {"movie", "series", "anime"}) {
            const Json items = m_http->get(std::string("/api/contents?type=") + type + "&limit=100")
                                   .json()["items"];
            for (const auto &item : items)
                for (const auto &part : item["partes"]) {
                    const std::string address = part;
                    // Sorts by form: a path starting with /dl?token= is a download, one containing
                    // t.me/c/ is a channel link, and whatever is left counts as a stream address.
                    const std::string kind = address.rfind("/dl?token=", 0) == 0 ? "download"
                                             : address.find("t.me/c/") != std::string::npos
                                                 ? "telegram"
                                                 : "stream";
                    // emplace does nothing when the kind is already present, so the first address
                    // found for each kind is the one used.
                    m_addressByKind.emplace(kind, address);
                }
        }
        // Guards the later lookups with operator[], which would quietly insert an empty address
        // for a missing kind.
        QCOMPARE(m_addressByKind.size(), size_t(3));
    }

    void everyAddressKindResolvesToAClip_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("stream endpoint") << "stream";
        QTest::newRow("telegram channel link") << "telegram";
        QTest::newRow("direct download link") << "download";
    }

    void everyAddressKindResolvesToAClip() {
        QFETCH(QString, kind);
        const std::string address = m_addressByKind[kind.toStdString()];
        // Proves that the stream endpoint turns the channel link down, so the resolution below
        // really goes through /token and not through the first step.
        if (kind == QLatin1String("telegram"))
            QVERIFY(m_http->get("/api/stream?url=" + DevServerHttp::encode(address)).status != 200);
        // Whatever the kind, the result has the same form, and an empty string from a failed
        // resolution is caught here too.
        const std::string playable = resolve(address);
        QVERIFY2(playable.rfind("/dl?token=", 0) == 0, address.c_str());
        // The player asks without any API header.
        const auto clip =
            m_http->send("GET", playable, {}, {}, {{"User-Agent", "ZENTU-Web-Stream"}}, false);
        QCOMPARE(clip.status, 200);
        QCOMPARE(clip.header("Content-Type"), std::string("video/x-matroska"));
        QVERIFY(clip.body.size() > 1000);
        // Looks at the bytes as well as the declared type: the clip has to begin with the
        // signature of a Matroska file.
        QCOMPARE(clip.body.substr(0, 4), std::string("\x1A\x45\xDF\xA3"));
    }

    void unresolvableAddresses_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("foreign address") << "GET"
                                         << "/api/stream?url=https%3A%2F%2Fexample.com%2Fv.mp4"
                                         << "";
        QTest::newRow("unknown clip") << "GET"
                                      << "/api/stream?url=zentu%3A%2F%2Fmedia%2Fc9-720"
                                      << "";
        // This row and the next each change one half of the pair: a file id of 1 here, a short
        // channel id with file 1024 there. Both halves are thus checked.
        QTest::newRow("unknown message") << "POST"
                                         << "/token"
                                         << "{\"chat_id\":\"-1001876543210\",\"file_id\":\"1\"}";
        QTest::newRow("unknown channel") << "POST"
                                         << "/token"
                                         << "{\"chat_id\":\"-1001\",\"file_id\":\"1024\"}";
        QTest::newRow("forged token") << "GET"
                                      << "/dl?token=c1-720.000000000000000000000000"
                                      << "";
        // A missing token gets the same 404 as a forged one.
        QTest::newRow("no token") << "GET"
                                  << "/dl"
                                  << "";
    }

    // The requests carry no account token, so the expected 404 also shows that these routes do not
    // answer 401 first.
    void unresolvableAddresses() {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        const auto reply =
            m_http->send(method.toStdString(), path.toStdString(), body.toStdString(), {});
        QCOMPARE(reply.status, 404);
        QVERIFY(reply.isJsonError());
    }

    // A negative first counts back from the end of the file, as a suffix range does. The rows that
    // expect 416 are checked against the size alone, so their first and last are unused.
    void ranges_data() {
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last"); // -1: the file's last byte
        QTest::newRow("whole file") << "" << 200 << qint64(0) << qint64(-1);
        QTest::newRow("first hundred") << "bytes=0-99" << 206 << qint64(0) << qint64(99);
        QTest::newRow("from an offset") << "bytes=1000-" << 206 << qint64(1000) << qint64(-1);
        QTest::newRow("suffix") << "bytes=-500" << 206 << qint64(-500) << qint64(-1);
        // An end past the file is cut to the last byte and still answers 206. Only a start past
        // the end, or a suffix of no bytes, is unsatisfiable.
        QTest::newRow("end beyond the file")
            << "bytes=1000-999999999" << 206 << qint64(1000) << qint64(-1);
        QTest::newRow("past the end") << "bytes=900000000-" << 416 << qint64(0) << qint64(0);
        QTest::newRow("empty suffix") << "bytes=-0" << 416 << qint64(0) << qint64(0);
    }

    void ranges() {
        QFETCH(QString, range);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const std::string path = resolve(m_addressByKind["stream"]);
        // The full body gives both the size and the reference bytes, so the test does not depend
        // on how long the encoded clip turns out to be.
        const std::string whole = m_http->get(path).body;
        const qint64 size = qint64(whole.size());
        httplib::Headers headers;
        if (!range.isEmpty())
            headers.emplace("Range", range.toStdString());
        const auto reply = m_http->send("GET", path, {}, {}, headers, false);
        QCOMPARE(reply.status, status);
        if (status == 416) {
            // A 416 names no range, only the size, so that a client can correct its request.
            QCOMPARE(reply.header("Content-Range"), "bytes */" + std::to_string(size));
            return;
        }
        QCOMPARE(reply.header("Accept-Ranges"), std::string("bytes"));
        // For a file of 5000 bytes, the suffix row has first -500 and last -1, giving from 4500
        // and to 4999. Both ends are inclusive, hence the + 1 in the length of 500, and the header
        // reads "bytes 4500-4999/5000".
        const qint64 from = first < 0 ? size + first : first;
        const qint64 to = last < 0 ? size - 1 : last;
        QCOMPARE(reply.body, whole.substr(size_t(from), size_t(to - from + 1)));
        if (status == 206)
            QCOMPARE(reply.header("Content-Range"), "bytes " + std::to_string(from) + "-" +
                                                        std::to_string(to) + "/" +
                                                        std::to_string(size));
    }

    // One Range header could ask for thousands of copies of a file or an answer: 1 000
    // ranges of a 333 KB image built a 333 MB answer in memory. Files allow a few ranges
    // that do not overlap; everything else ignores Range; a range error is a whole JSON error.
    void rangesAreBounded_data() {
        QTest::addColumn<QString>("target"); // "clip", "image" or a path
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("status");
        // Under the 8 KB a header may take.
        std::string thousand = "bytes=0-0";
        // The first range is already in the string, so the loop adds 999 more of four characters
        // each: 9 + 3996 = 4005 characters in all.
        for (int i = 1; i < 1000; ++i)
            thousand += ",0-0";
        const QString many = QString::fromStdString(thousand);
        QTest::newRow("a clip, 1 000 ranges") << "clip" << many << 416;
        // None of these nine overlap, so it is their number that is refused.
        QTest::newRow("a clip, nine ranges")
            << "clip"
            << "bytes=0-0,2-2,4-4,6-6,8-8,10-10,12-12,14-14,16-16" << 416;
        // Only two ranges, but both contain bytes 50 to 99, so it is the overlap that is refused.
        QTest::newRow("a clip, overlapping ranges") << "clip"
                                                    << "bytes=0-99,50-149" << 416;
        QTest::newRow("a clip, two ranges apart") << "clip"
                                                  << "bytes=0-99,200-299" << 206;
        QTest::newRow("an image, 1 000 ranges") << "image" << many << 200;
        QTest::newRow("an answer, one range") << "/api/genres"
                                              << "bytes=0-5" << 200;
        // An answer ignores a well-formed range, but one that cannot be parsed is still an error.
        QTest::newRow("an answer, a malformed range") << "/api/genres"
                                                      << "bytes=abc" << 416;
        // The error keeps its own status and full body instead of being cut to six bytes.
        QTest::newRow("an error, one range") << "/api/detail/nope"
                                             << "bytes=0-5" << 404;
    }

    void rangesAreBounded() {
        QFETCH(QString, target);
        QFETCH(QString, range);
        QFETCH(int, status);
        // The stream clip is resolved when the row runs, because its download path comes from the
        // server. Other targets are used as paths directly.
        const std::string path = target == u"clip"    ? resolve(m_addressByKind["stream"])
                                 : target == u"image" ? "/img/poster/pel-el-ultimo-faro.jpg"
                                                      : target.toStdString();
        const std::string whole = m_http->get(path).body;
        const auto reply = m_http->get(path, {}, {{"Range", range.toStdString()}});
        QCOMPARE(reply.status, status);
        // Errors must be complete JSON, and an ignored range must return the full length. The
        // remaining branch expects a multipart body, which fits a row with several ranges; a row
        // with a single range answered by 206 would not pass it.
        if (status >= 400)
            QVERIFY2(reply.isJsonError(), reply.body.substr(0, 200).c_str());
        else if (status == 200)
            QCOMPARE(reply.body.size(), whole.size());
        else
            QVERIFY(reply.header("Content-Type").rfind("multipart/byteranges", 0) == 0);
    }

    void mpvPlaysAndSeeksInAServedClip() {
        const std::string url =
            m_server.baseUrl().toStdString() + resolve(m_addressByKind["telegram"]);
        std::setlocale(LC_NUMERIC, "C"); // libmpv refuses to start otherwise
        mpv_handle *mpv = mpv_create();
        QVERIFY(mpv);
        // Set before mpv_initialize, so that no user configuration or script is loaded. The null
        // outputs remove the need for a screen or sound device, and pause keeps the position from
        // running on after the seek.
        for (const auto &[name, value] :
             std::vector<std::pair<const char *, const char *>>{{"vo", "null"},
                                                                {"ao", "null"},
                                                                {"ytdl", "no"},
                                                                {"config", "no"},
                                                                {"load-scripts", "no"},
                                                                {"cache", "no"},
                                                                {"pause", "yes"},
                                                                {"terminal", "no"}})
            mpv_set_option_string(mpv, name, value);
        QCOMPARE(mpv_initialize(mpv), 0);
        // libmpv finds the end of the arguments by the closing nullptr. url has to stay alive
        // during the call, since the array only points into it.
        const char *load[] = {"loadfile", url.c_str(), nullptr};
        QCOMPARE(mpv_command(mpv, load), 0);

        // Waits up to 0.1 s at a time for 200 rounds, about 20 s if nothing happens. Each event
        // uses up a round, and those passed over are gone for later calls. The end of the file
        // stops the wait early, because a clip that failed to load would never send the wanted
        // event.
        auto waitFor = [&](mpv_event_id wanted) {
            for (int i = 0; i < 200; ++i) {
                const mpv_event *event = mpv_wait_event(mpv, 0.1);
                if (event->event_id == wanted)
                    return true;
                if (event->event_id == MPV_EVENT_END_FILE)
                    return false;
            }
            return false;
        };
        QVERIFY(waitFor(MPV_EVENT_FILE_LOADED));

        int64_t audio = 0, subtitles = 0;
        mpv_node tracks;
        // The property arrives as a tree: a list of tracks, each a list of keys with matching
        // values.
        QCOMPARE(mpv_get_property(mpv, "track-list", MPV_FORMAT_NODE, &tracks), 0);
        for (int i = 0; i < tracks.u.list->num; ++i) {
            const mpv_node_list *track = tracks.u.list->values[i].u.list;
            std::string type, lang;
            // The keys are searched by name. A track without a language has no lang to find and
            // leaves the string empty.
            for (int k = 0; k < track->num; ++k) {
                if (std::string(track->keys[k]) == "type")
                    type = track->values[k].u.string;
                if (std::string(track->keys[k]) == "lang")
                    lang = track->values[k].u.string;
            }
            // Adds 1 only for a track of that type with a language, so unlabelled tracks do not
            // count towards the two required.
            audio += type == "audio" && !lang.empty();
            subtitles += type == "sub" && !lang.empty();
        }
        // Releases the tree that mpv_get_property allocated. The type and lang texts were copied
        // into std::string, so nothing still points into it.
        mpv_free_node_contents(&tracks);
        QVERIFY(audio >= 2);
        QVERIFY(subtitles >= 2);

        // Jumps to second 3 counted from the start; the position check below allows 0.6 s either
        // way.
        const char *seek[] = {"seek", "3", "absolute", nullptr};
        QCOMPARE(mpv_command(mpv, seek), 0);
        QVERIFY(waitFor(MPV_EVENT_PLAYBACK_RESTART));
        double position = -1;
        QCOMPARE(mpv_get_property(mpv, "time-pos", MPV_FORMAT_DOUBLE, &position), 0);
        // The position is already copied, so the player can be closed before the checks that may
        // leave the function.
        mpv_terminate_destroy(mpv);
        QVERIFY2(position > 2.4 && position < 3.6, std::to_string(position).c_str());
        // The log line comes from another process and may arrive late, so the check is repeated
        // for a while. Status 206 shows that a part was asked for, not the whole file.
        QTRY_VERIFY2(m_server.output().contains(QStringLiteral("GET /dl 206")),
                     "libmpv read the clip with Range requests");
    }
};

// Supplies main; the moc include below serves the Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(TestDevServerMedia)
#include "tst_devserver_media.moc"
