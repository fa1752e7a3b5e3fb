// Per-profile history and watchlist in the client's JSON forms, identifiers that are whole
// URLs, and the rule that no account reaches another account's profiles.

#include "DevServerHttp.h"

#include <QTest>

using namespace zentu::test;
using Json = nlohmann::ordered_json;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {
// Builds a history entry in which only the media id, the raw URL and the position vary, so a test
// can call it again with the same arguments to get the value it expects back. Json is
// ordered_json, so the fields are sent in the order written here. The two plain strings under
// genres make a JSON array, while the pairs around them make an object.
Json historyEntry(const std::string &mediaId, const std::string &rawUrl, int position) {
    return {{"mediaId", mediaId},
            {"title", "Marea alta"},
            {"type", "series"},
            {"imageUrl", "http://127.0.0.1/img/poster/x.jpg"},
            {"bannerUrl", nullptr},
            {"episodeTitle", "1. El comienzo"},
            {"rawUrl", rawUrl},
            {"positionMillis", position},
            {"durationMillis", 3600000},
            {"genres", {"Drama", "Suspense"}},
            {"updatedAt", "2026-12-15T12:00:00.000"}};
}

// Builds a watchlist item whose id also appears in image_url and partes, so two items differ in
// more than their key. The nested braces under calidades give {"1080p": {"partes": ["a"]}}, which
// lets a comparison cover nested objects and null fields as well as plain text.
Json watchlistItem(const std::string &id) {
    return {{"_id", id},
            {"title", "Órbita cero"},
            {"year", "2023"},
            {"rating", "7.8"},
            {"synopsis", nullptr},
            {"genres", {"Ciencia ficción"}},
            {"type", "movie"},
            {"image_url", "/img/poster/" + id + ".jpg"},
            {"banner_url", nullptr},
            {"episodesTotal", 1},
            {"partes", {"zentu://media/c1-720?title=" + id + "&part=1"}},
            {"temporada", nullptr},
            {"seasonsTotal", 1},
            {"seasons", nullptr},
            {"calidades", {{"1080p", {{"partes", {"a"}}}}}}};
}
} // namespace

// Runs one server process for the whole class and talks to it over HTTP as two accounts, demo and
// guest, using the first profile of each. The tests share those profiles and Qt Test runs them in
// the order declared, so what one leaves behind is seen by the next: the history must be empty
// again when the refused entries are tried, while the last test takes its own before and after
// picture and tolerates leftovers.
class TestDevServerLibrary : public QObject {
    Q_OBJECT

    DevServerProcess m_server;
    // Built only after the server has started. It is declared after m_server, so it is destroyed
    // before the process it talks to.
    std::unique_ptr<DevServerHttp> m_http;
    std::string m_demo;
    std::string m_guest;
    std::string m_profile;      // a demo profile
    std::string m_guestProfile; // the guest account's profile

    // Encodes the profile id as one path segment but appends the rest untouched, so a caller must
    // encode an identifier in it that holds a slash or a question mark.
    std::string path(const std::string &profile, const std::string &rest) {
        return "/api/user/profiles/" + DevServerHttp::encode(profile) + rest;
    }

private slots:
    // Qt Test calls this once before the tests and skips them if a check here fails, so they can
    // rely on the tokens and profile ids being set.
    void initTestCase() {
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        m_http = std::make_unique<DevServerHttp>(m_server);
        m_demo = m_server.demoToken().toStdString();
        m_guest = m_server.guestToken().toStdString();
        // Takes the first profile listed, so each account must start with at least one.
        m_profile = m_http->get("/api/user/profiles", m_demo).json()["profiles"][0]["id"];
        m_guestProfile = m_http->get("/api/user/profiles", m_guest).json()["profiles"][0]["id"];
    }

    void historyKeepsOneEntryPerTitleNewestFirst() {
        const std::string collection = path(m_profile, "/history");
        const std::string episode1 = "https://t.me/c/1876543210/1024";
        const std::string episode2 = "https://t.me/c/1876543210/1025";
        QCOMPARE(
            m_http
                ->post(collection, historyEntry("ser-marea-alta-t1", episode1, 5000).dump(), m_demo)
                .status,
            200);
        // A second title goes in between the two episodes. Without it the list would have a single
        // entry, and nothing would show that a replaced title moves back to the front.
        QCOMPARE(m_http
                     ->post(collection,
                            historyEntry("pel-orbita-cero", "/dl?token=x&title=y", 9000).dump(),
                            m_demo)
                     .status,
                 200);
        // Episode 2 of the same title replaces episode 1.
        QCOMPARE(
            m_http
                ->post(collection, historyEntry("ser-marea-alta-t1", episode2, 7000).dump(), m_demo)
                .status,
            200);

        // Three posts leave two entries: episode 2 in front, then the other title.
        const auto history = m_http->get(collection, m_demo).json()["history"];
        QCOMPARE(history.size(), size_t(2));
        QCOMPARE(history[0]["rawUrl"].get<std::string>(), episode2);
        QVERIFY(history[0] == historyEntry("ser-marea-alta-t1", episode2, 7000));
        // The check above compares with the helper's own output. This one spells the key order
        // out, so reordering historyEntry alone cannot change what is expected.
        std::vector<std::string> keys;
        for (const auto &[key, value] : history[0].items())
            keys.push_back(key);
        QCOMPARE(keys, (std::vector<std::string>{
                           "mediaId", "title", "type", "imageUrl", "bannerUrl", "episodeTitle",
                           "rawUrl", "positionMillis", "durationMillis", "genres", "updatedAt"}));

        // The key is a whole URL, sent as one percent-encoded segment.
        const auto removed =
            m_http->del(collection + "/" + DevServerHttp::encode(episode2), m_demo);
        QCOMPARE(removed.status, 200);
        QCOMPARE(removed.json()["removed"].get<int>(), 1);
        // The same route also accepts a media id: this entry was stored with another raw URL, yet
        // its title's id removes it.
        const auto byMediaId = m_http->del(collection + "/pel-orbita-cero", m_demo);
        QCOMPARE(byMediaId.json()["removed"].get<int>(), 1);
        QVERIFY(m_http->get(collection, m_demo).json()["history"].empty());

        m_http->post(collection, historyEntry("a", "b", 3000).dump(), m_demo);
        // DELETE on the collection itself, with no identifier after it, clears the whole history.
        // historyRefusesBadEntries depends on finding it empty.
        QCOMPARE(m_http->del(collection, m_demo).status, 200);
        QVERIFY(m_http->get(collection, m_demo).json()["history"].empty());
    }

    // Each value is JSON source text, so "\"12\"" becomes a string and "5" a number. An empty
    // value means that the field is left out altogether.
    void historyRefusesBadEntries_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("position as text") << "positionMillis"
                                          << "\"12\"";
        QTest::newRow("missing position") << "positionMillis"
                                          << "";
        QTest::newRow("empty raw address") << "rawUrl"
                                           << "\"\"";
        QTest::newRow("title as number") << "title"
                                         << "5";
        QTest::newRow("genres not a list") << "genres"
                                           << "\"Drama\"";
    }

    void historyRefusesBadEntries() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // Starts from a complete entry and spoils one field, so the refusal can only come from
        // that field.
        Json entry = historyEntry("m", "r", 5000);
        if (value.isEmpty())
            entry.erase(field.toStdString());
        else
            entry[field.toStdString()] = Json::parse(value.toStdString());
        const auto reply = m_http->post(path(m_profile, "/history"), entry.dump(), m_demo);
        QCOMPARE(reply.status, 400);
        QVERIFY(reply.isJsonError());
        // Nothing may be stored from a refused entry. This holds only if the test before left the
        // history empty.
        QVERIFY(m_http->get(path(m_profile, "/history"), m_demo).json()["history"].empty());
    }

    void watchlistStoresTheClientForm() {
        const std::string collection = path(m_profile, "/watchlist");
        QCOMPARE(m_http->post(collection, watchlistItem("pel-orbita-cero").dump(), m_demo).status,
                 200);
        QCOMPARE(
            m_http->post(collection, watchlistItem("pel-el-ultimo-faro").dump(), m_demo).status,
            200);
        // Posting a saved title again neither fails nor adds a second copy: the list stays at two
        // and the title returns to the front, ahead of pel-el-ultimo-faro.
        QCOMPARE(m_http->post(collection, watchlistItem("pel-orbita-cero").dump(), m_demo).status,
                 200);
        const auto list = m_http->get(collection, m_demo).json()["watchlist"];
        QCOMPARE(list.size(), size_t(2));
        QVERIFY(list[0] == watchlistItem("pel-orbita-cero"));
        QCOMPARE(m_http->del(collection + "/pel-orbita-cero", m_demo).status, 200);
        QCOMPARE(m_http->get(collection, m_demo).json()["watchlist"].size(), size_t(1));
        // The inner pair becomes a member, so the body is {"title": "x"}: valid JSON that lacks
        // only _id.
        const auto noId = m_http->post(collection, Json{{"title", "x"}}.dump(), m_demo);
        QCOMPARE(noId.status, 400);
        QVERIFY(noId.isJsonError());
    }

    // Every profile route with the guest's token on a demo profile, and the reverse.
    void otherAccountsProfilesAreOutOfReach_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("body");
        // These bodies come from the helpers whose output the tests above post successfully, so a
        // refusal here is due to the account and not to the body.
        const QString entry = QString::fromStdString(historyEntry("m", "r", 5000).dump());
        const QString item = QString::fromStdString(watchlistItem("pel-orbita-cero").dump());
        const QString profile = "{\"name\":\"Intruso\",\"avatar\":\"ra_solar\",\"is_kids\":false}";
        QTest::newRow("update profile") << "PUT"
                                        << "" << profile;
        QTest::newRow("delete profile") << "DELETE"
                                        << ""
                                        << "";
        QTest::newRow("read history") << "GET"
                                      << "/history"
                                      << "";
        QTest::newRow("write history") << "POST"
                                       << "/history" << entry;
        // The r is the raw URL of the entry that the test plants first, so this request names
        // something that exists.
        QTest::newRow("remove history entry") << "DELETE"
                                              << "/history/r"
                                              << "";
        QTest::newRow("clear history") << "DELETE"
                                       << "/history"
                                       << "";
        QTest::newRow("read watchlist") << "GET"
                                        << "/watchlist"
                                        << "";
        QTest::newRow("add to watchlist") << "POST"
                                          << "/watchlist" << item;
        QTest::newRow("remove from watchlist") << "DELETE"
                                               << "/watchlist/pel-orbita-cero"
                                               << "";
    }

    void otherAccountsProfilesAreOutOfReach() {
        QFETCH(QString, method);
        QFETCH(QString, rest);
        QFETCH(QString, body);
        // Something to lose in both accounts.
        for (const auto &[profile, token] : Pairs{{m_profile, m_demo}, {m_guestProfile, m_guest}}) {
            // Runs again for every row. The same media id replaces its earlier entry, so the
            // history holds one entry however many rows have run.
            m_http->post(path(profile, "/history"), historyEntry("m", "r", 5000).dump(), token);
            m_http->post(path(profile, "/watchlist"), watchlistItem("pel-orbita-cero").dump(),
                         token);
        }
        // Taken after the planting, which would otherwise show up as a difference. The three
        // answers form one array, so a single comparison covers profiles, history and watchlist.
        const Json before = {m_http->get("/api/user/profiles", m_demo).json(),
                             m_http->get(path(m_profile, "/history"), m_demo).json(),
                             m_http->get(path(m_profile, "/watchlist"), m_demo).json()};

        // The tokens are swapped: the guest's on the demo profile, then the demo's on the guest
        // profile.
        for (const auto &[profile, token] : Pairs{{m_profile, m_guest}, {m_guestProfile, m_demo}}) {
            const auto reply = m_http->send(method.toStdString(), path(profile, rest.toStdString()),
                                            body.toStdString(), token);
            QVERIFY2(reply.status == 404 || reply.status == 403, reply.body.c_str());
            QVERIFY(reply.isJsonError());
            // A refusal must not carry the list along in its body either.
            QVERIFY(reply.body.find("\"history\"") == std::string::npos);
        }
        const Json after = {m_http->get("/api/user/profiles", m_demo).json(),
                            m_http->get(path(m_profile, "/history"), m_demo).json(),
                            m_http->get(path(m_profile, "/watchlist"), m_demo).json()};
        QVERIFY2(after == before, after.dump().c_str());
        // Had the demo token got through on the rows that remove or clear history, this would be
        // 0.
        QCOMPARE(m_http->get(path(m_guestProfile, "/history"), m_guest).json()["history"].size(),
                 size_t(1));

        // Without any token nothing is reachable either.
        QCOMPARE(m_http
                     ->send(method.toStdString(), path(m_profile, rest.toStdString()),
                            body.toStdString(), {})
                     .status,
                 401);
    }
};

// Supplies main. The moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(TestDevServerLibrary)
#include "tst_devserver_library.moc"
