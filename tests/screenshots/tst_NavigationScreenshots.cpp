// Renders the navigation bars and the continue-watching shelf to PNG files in
// <build>/screenshots, over a colourful page so the frosted glass shows its blur. Stills
// come from a loopback server, as real ones come from the image service.
#include "AccountProfile.h"
#include "AppStartup.h"
#include "GuiTestMain.h"
#include "IsolatedPreferences.h"
#include "ProfileService.h"
#include "ScriptedHttpServer.h"
#include "TestPaths.h"
#include "UserProfile.h"
#include "WatchHistoryItem.h"

#include "ZentuQmlModule.h"
#include <QBuffer>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// Loads a QML gallery window, feeds it invented watch history and grabs it in several account
// states and with one card hovered. Artwork is painted on demand: entries() writes a seed into
// each banner address, and the server's handler reads it back and passes it to still(). The server
// must be running before entries() asks for its base URL. Engine and window are built once and
// shared, so init clears the preferences and the user and moves the pointer away before each data
// row.
ZENTU_IMPORT_QML_MODULE

using zentu::AccountProfile;
using zentu::ProfileService;
using zentu::UserProfile;
using zentu::WatchHistoryItem;
using zentu::test::RecordedRequest;
using zentu::test::ScriptedHttpServer;
using zentu::test::ScriptedResponse;

class TestNavigationScreenshots : public QObject {
    Q_OBJECT

    zentu::test::IsolatedPreferences m_preferences;
    ScriptedHttpServer m_server;
    // Declared before the window, so that the window is destroyed first, while the engine that
    // created its contents still exists. cleanupTestCase resets them in the same order.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QDir m_out;

    // The leftmost visible item with this objectName (rows build cards beyond their edge).
    QQuickItem *item(const QString &name) const {
        // Walks the visual tree breadth first and compares scene positions, since matching items
        // may have different parents with their own coordinates. On a tie the first one found
        // stays; null means no visible match.
        QQuickItem *leftmost = nullptr;
        QList<QQuickItem *> queue{m_window->contentItem()};
        while (!queue.isEmpty()) {
            QQuickItem *current = queue.takeFirst();
            if (current->objectName() == name && current->isVisible() &&
                (!leftmost ||
                 current->mapToScene(QPointF()).x() < leftmost->mapToScene(QPointF()).x())) {
                leftmost = current;
            }
            queue += current->childItems();
        }
        return leftmost;
    }

    static QPoint centerOf(const QQuickItem *item) {
        // Maps the item's own centre to scene coordinates, which mouseMove takes as a window
        // position. A 200x100 item placed at (40, 300) without scaling gives (140, 350).
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void resizeTo(const QSize &size) {
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        // Rows move when the layout switches between wide and narrow; let them settle
        // before anything is pointed at.
        QTest::qWait(300);
    }

    void save(const QString &name) {
        // Let fades (250 ms stills, 220 ms highlights) settle.
        QTest::qWait(700);
        const QImage image = m_window->grabWindow();
        QVERIFY(!image.isNull());
        // Uses the actual window size, for example nav-guest-700x800.png, so the data rows do not
        // overwrite each other's pictures.
        const QString file = m_out.filePath(QStringLiteral("%1-%2x%3.png")
                                                .arg(name)
                                                .arg(m_window->width())
                                                .arg(m_window->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // A made-up film still: a sky gradient, a sun and hills, different for each seed.
    static QByteArray still(int seed) {
        static const QList<QPair<QColor, QColor>> skies{
            {QColor(0x0B, 0x1D, 0x51), QColor(0xFF, 0x7E, 0x40)},
            {QColor(0x10, 0x3A, 0x2E), QColor(0x9A, 0xE6, 0xB4)},
            {QColor(0x2B, 0x0F, 0x4F), QColor(0xFF, 0x2A, 0x6D)},
            {QColor(0x05, 0x2E, 0x4F), QColor(0x00, 0xE5, 0xFF)},
            {QColor(0x3A, 0x1C, 0x08), QColor(0xFF, 0xD6, 0x0A)},
        };
        // The palette wraps around, so seed 5 takes the colours of seed 0, but the shapes below
        // use the unwrapped seed and still differ. The seed must not be negative, as it would give
        // a negative index.
        const auto &[top, bottom] = skies[seed % skies.size()];
        QImage image(500, 281, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 281);
        sky.setColorAt(0, top);
        sky.setColorAt(1, bottom);
        // A new QImage has undefined contents, so the gradient has to cover the whole rectangle
        // before anything else is drawn.
        painter.fillRect(image.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 240, 200, 220));
        // The sun moves right with the seed: its centre is at x = 120 for seed 0 and x = 360 for
        // seed 4.
        painter.drawEllipse(QPointF(120 + 60 * seed, 110), 38, 38);
        painter.setBrush(top.darker(180));
        // Centred below the picture's bottom edge at 281, so only the cap shows: 330 - 140 puts
        // the hilltop at y = 190. The second hill peaks at y = 200 and is painted later and
        // darker, so it lies in front.
        painter.drawEllipse(QPointF(80 + 40 * seed, 330), 260, 140);
        painter.setBrush(top.darker(260));
        painter.drawEllipse(QPointF(420 - 30 * seed, 350), 300, 150);
        // Painting ends before the image is encoded; the painter would otherwise still be active
        // on it.
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    // Builds the shelf's entries as QVariants for the window's `entries` property. Call it only
    // after m_server has started, because the banner addresses contain its base URL.
    QVariantList entries() const {
        struct Row {
            const char *id;
            const char *title;
            const char *type;
            const char *episode;
            // Position and duration are in milliseconds, written as minutes times 60'000.
            qint64 position;
            qint64 duration;
        };
        // The rows cover different progress and text cases. The first is 62 of 166 minutes, about
        // 37 percent; Interstellar is 168 minutes of 169 minutes 20 seconds, about 99 percent,
        // with 80 seconds left. A null episode leaves episodeTitle at its default.
        const Row rows[] = {
            {"m1", "Dune: Parte Dos", "movie", nullptr, 62 * 60'000, 166 * 60'000},
            {"s1", "Arcane", "series", "T2 · E3 · El precio de la verdad", 18 * 60'000,
             40 * 60'000},
            {"a1", "Frieren: Más allá del final del viaje", "anime", nullptr, 3 * 60'000,
             24 * 60'000},
            {"m2", "Interstellar", "movie", nullptr, 168 * 60'000, 169 * 60'000 + 20'000},
            {"s2", "The Bear", "series", "T3 · E1 · Mañana", 5 * 60'000, 30 * 60'000},
            {"m3", "Sin imagen", "movie", nullptr, 30 * 60'000, 95 * 60'000},
        };
        QVariantList list;
        int seed = 0;
        for (const Row &row : rows) {
            WatchHistoryItem entry;
            entry.mediaId = QString::fromLatin1(row.id);
            entry.title = QString::fromUtf8(row.title);
            entry.type = QString::fromLatin1(row.type);
            if (row.episode) {
                entry.episodeTitle = QString::fromUtf8(row.episode);
            }
            // The last row gets no banner address, so the shelf is also drawn with an entry that
            // has no still.
            if (entry.mediaId != u"m3") {
                // The seed equals the row's index, so each still differs: the third row asks for
                // /still/2.png.
                entry.bannerUrl = m_server.baseUrl() + QStringLiteral("/still/%1.png").arg(seed);
            }
            entry.positionMillis = row.position;
            entry.durationMillis = row.duration;
            list.append(QVariant::fromValue(entry));
            ++seed;
        }
        return list;
    }

    static AccountProfile profile(bool kids) {
        AccountProfile p;
        p.id = kids ? QStringLiteral("p_kids") : QStringLiteral("p_ana");
        p.name = kids ? QStringLiteral("Peques") : QStringLiteral("Ana");
        p.avatar = kids ? QStringLiteral("kids_sparkle") : QStringLiteral("amun_cyan");
        p.isKids = kids;
        return p;
    }

    static UserProfile account() {
        UserProfile user;
        user.firstName = QStringLiteral("Lucía");
        user.username = QStringLiteral("lucia");
        return user;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_preferences.isValid());
        m_server.setHandler([](const RecordedRequest &request) {
            ScriptedResponse response;
            // Recovers the seed from the path: /still/3.png becomes 3.png, then 3. Text that is
            // not a number makes toInt return 0, so such a request still receives a picture.
            const QByteArray name = request.path.mid(request.path.lastIndexOf('/') + 1);
            response.body = still(name.left(name.indexOf('.')).toInt());
            response.headers = {{"Content-Type", "image/png"}};
            return response;
        });
        QVERIFY(m_server.start());
        const QString base =
            zentu::test::binaryDir().isEmpty() ? QDir::currentPath() : zentu::test::binaryDir();
        m_out.setPath(base + QStringLiteral("/screenshots"));
        QVERIFY(m_out.mkpath(QStringLiteral(".")));

        m_engine = std::make_unique<QQmlEngine>();
        // The engine is prepared before the component is loaded, as the gallery is compiled and
        // created with it.
        zentu::AppStartup::prepareEngine(*m_engine);
        QQmlComponent component(
            m_engine.get(),
            QUrl::fromLocalFile(zentu::test::sourceDir() +
                                QStringLiteral("/tests/screenshots/NavigationGallery.qml")));
        // The caller owns what create() returns, so the window goes straight into the unique_ptr.
        // A failed load or a root that is not a window leaves it null, and the check below then
        // reports the component's error text.
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        m_window->resize(1280, 720);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->setProperty("entries", entries());
    }

    void cleanupTestCase() {
        m_window.reset();
        m_engine.reset();
    }

    void init() {
        m_preferences.reset();
        // An invalid QVariant clears the account left by the previous row, so that bars can begin
        // with the guest picture.
        m_window->setProperty("user", QVariant());
        // Takes the pointer off the card highlightedCard left it on, to a spot near the left edge;
        // at a height of 720 that is (2, 240).
        QTest::mouseMove(m_window.get(), QPoint(2, m_window->height() / 3));
    }

    void bars_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("700x800") << QSize(700, 800);
    }

    // The states build on each other: the account stays set while the active profile changes from
    // the ordinary one to the children's one. The guest picture must therefore come first.
    void bars() {
        QFETCH(QSize, size);
        resizeTo(size);
        save(QStringLiteral("nav-guest"));

        m_window->setProperty("user", QVariant::fromValue(account()));
        save(QStringLiteral("nav-account"));

        ProfileService::instance()->setActiveProfile(profile(false));
        save(QStringLiteral("nav-profile"));

        ProfileService::instance()->setActiveProfile(profile(true));
        save(QStringLiteral("nav-kids"));
    }

    // Shares the rows of bars, so both tests must fetch the same `size` column.
    void highlightedCard_data() { bars_data(); }

    void highlightedCard() {
        QFETCH(QSize, size);
        resizeTo(size);
        m_window->setProperty("user", QVariant::fromValue(account()));
        // Looked up after resizeTo, because the layout change moves the cards and centerOf needs
        // the final position.
        QQuickItem *card = item(QStringLiteral("continueCard"));
        QVERIFY(card);
        QTest::mouseMove(m_window.get(), centerOf(card) + QPoint(0, 1));
        // Confirms that the hover has reached the card before the picture; the wait inside save
        // then lets the highlight finish fading in.
        QTRY_VERIFY(card->property("_isHighlighted").toBool());
        save(QStringLiteral("continue-hover"));
    }
};

ZENTU_GUI_TEST_MAIN(TestNavigationScreenshots)
#include "tst_NavigationScreenshots.moc"
