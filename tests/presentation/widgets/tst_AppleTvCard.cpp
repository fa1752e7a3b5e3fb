// The poster card in a real window: pointer and keyboard focus share the highlight, a
// press shrinks it, and Enter, Return, Space or Select activate it once per key press.
#include "AppStartup.h"
#include "GuiTestMain.h"
#include "MediaItem.h"

#include "ZentuQmlModule.h"
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// Needed before the engine can load the `import Zentu` in the test scene.
ZENTU_IMPORT_QML_MODULE

using namespace Qt::StringLiterals;

// One window with two cards serves every test but the mask one, which opens its own. Focus,
// pointer position and item data therefore carry over from one test to the next, so each test
// first puts the pointer or the focus where it needs it.
class TestAppleTvCard : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    // Declared after the engine, so it is destroyed before it: objects created from QML must not
    // outlive their engine.
    std::unique_ptr<QQuickWindow> m_window;
    // Both card pointers are borrowed from m_window, which owns the items; they dangle once
    // cleanupTestCase has reset the window.
    QQuickItem *m_first = nullptr;
    QQuickItem *m_second = nullptr;

    // Builds the events by hand because QTest::keyClick cannot set the auto-repeat flag. sendEvent
    // delivers them before it returns, so the caller can count signals at once, without waiting.
    void sendKey(Qt::Key key, bool autoRepeat) {
        const QString text = key == Qt::Key_Space ? u" "_s : QString();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(m_window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(m_window.get(), &release);
    }

    // Scene coordinates are what the QTest mouse functions take as window positions. An item 150
    // wide at scene x 40 gives x 115.
    static QPoint centreOf(const QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // Two cards 150 wide side by side, named "first" and "second", over `background`.
    std::unique_ptr<QQuickWindow> openTwoCards(const QString &background) {
        QQmlComponent component(&m_engine);
        component.setData(QStringLiteral(R"(
            import QtQuick
            import Zentu
            Window {
                width: 600; height: 400; visible: true; color: "%1"
                Row {
                    x: 40; y: 40; spacing: 40
                    AppleTvCard { objectName: "first"; cardWidth: 150 }
                    AppleTvCard { objectName: "second"; cardWidth: 150 }
                }
            })")
                              .arg(background)
                              .toUtf8(),
                          QUrl());
        // create() hands the object to the caller, hence the unique_ptr. On a QML error the result
        // is null; the message is printed here and the caller's QVERIFY ends the test.
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            qWarning().noquote() << component.errorString();
        }
        return window;
    }

private slots:
    // A failed check here makes Qt Test skip all the test functions, so they can use the window
    // and both cards without null checks. The engine has to be prepared before the scene that
    // imports the module is loaded.
    void initTestCase() {
        zentu::AppStartup::prepareEngine(m_engine);
        m_window = openTwoCards(u"black"_s);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_first = m_window->findChild<QQuickItem *>(u"first"_s);
        m_second = m_window->findChild<QQuickItem *>(u"second"_s);
        QVERIFY(m_first && m_second);
        zentu::MediaItem item;
        item.id = u"m1"_s;
        item.title = u"Órbita cero"_s;
        m_first->setProperty("item", QVariant::fromValue(item));
        m_second->setProperty("item", QVariant::fromValue(item));
    }

    void cleanupTestCase() { m_window.reset(); }

    void pointerAndFocusShareTheHighlight() {
        // The row starts at (40, 40), so (5, 5) is outside both cards and gives a known start
        // without highlight.
        QTest::mouseMove(m_window.get(), QPoint(5, 5));
        QTRY_VERIFY(!m_first->property("_isHighlighted").toBool());
        QTest::mouseMove(m_window.get(), centreOf(m_first));
        QTRY_VERIFY(m_first->property("_isHighlighted").toBool());
        QTest::mouseMove(m_window.get(), QPoint(5, 5));
        QTRY_VERIFY(!m_first->property("_isHighlighted").toBool());

        // Tab moves focus from card to card, and the focused card is highlighted.
        m_first->forceActiveFocus(Qt::TabFocusReason);
        // Checked at once, since forceActiveFocus takes effect before it returns; the hover checks
        // above have to wait for the event loop.
        QVERIFY(m_first->property("_isHighlighted").toBool());
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QTRY_VERIFY(m_second->hasActiveFocus());
        QVERIFY(m_second->property("_isHighlighted").toBool());
        // The pointer is still parked at (5, 5), so a highlight left on the first card could not
        // come from hovering.
        QVERIFY(!m_first->property("_isHighlighted").toBool());
    }

    void pressShrinksTheCard() {
        const QPoint centre = centreOf(m_first);
        QTest::mousePress(m_window.get(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(m_first->property("_isPressed").toBool());
        // Releasing at the same point also leaves no button held down for the tests that follow.
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(!m_first->property("_isPressed").toBool());
    }

    void keysActivateOncePerPress_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Return") << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        QTest::newRow("Select") << int(Qt::Key_Select) << 1;
        // Rows expecting 0 are keys the card must not treat as activation.
        QTest::newRow("Escape passes on") << int(Qt::Key_Escape) << 0;
        QTest::newRow("a letter passes on") << int(Qt::Key_A) << 0;
    }

    // Each row sends one real press and two repeats. A card that reacted to repeats would report 3
    // taps where 1 is expected.
    void keysActivateOncePerPress() {
        QFETCH(int, key);
        QFETCH(int, expected);
        m_first->forceActiveFocus(Qt::TabFocusReason);
        // The string form of the signal is needed because the card is known here only as a
        // QQuickItem, whose C++ class has no tapped signal.
        QSignalSpy tapped(m_first, SIGNAL(tapped()));
        sendKey(Qt::Key(key), false);
        // Holding the key down: the repeats that follow do nothing.
        sendKey(Qt::Key(key), true);
        sendKey(Qt::Key(key), true);
        QCOMPARE(tapped.count(), expected);
    }

    // The corners are cut, the card itself is drawn, and cards of one size share one mask.
    void cornersAreCutByOneSharedMask() {
        // Magenta behind the cards makes a cut corner easy to tell from drawn card pixels.
        const std::unique_ptr<QQuickWindow> window = openTwoCards(u"#ff00ff"_s);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // Each card's mask effect samples the same picture itself: no layer of its own.
        QList<QQuickItem *> items{window->contentItem()};
        // The list grows while it is walked, which visits the whole item tree breadth first. Size
        // and index are read anew each round; iterators would be invalidated by the append.
        for (qsizetype i = 0; i < items.size(); ++i) {
            items += items.at(i)->childItems();
        }
        QStringList masks;
        for (QQuickItem *item : std::as_const(items)) {
            // Items without a maskSource give an invalid variant, hence a null mask and an empty
            // source that fails the prefix test below.
            auto *mask = item->property("maskSource").value<QObject *>();
            const QString source = mask ? mask->property("source").toString() : QString();
            // Compared by class name because QQuickShaderEffect is a private Qt class.
            if (item->inherits("QQuickShaderEffect") &&
                source.startsWith(u"image://zenturoundedmask/"_s)) {
                masks += source;
            }
        }
        // One effect per card. This check comes first because constFirst and constLast need a list
        // that is not empty.
        QCOMPARE(masks.size(), 2);
        QCOMPARE(masks.constLast(), masks.constFirst());

        // Pure #ff00ff gives 255 - 0 = 255, well over 60, while greys, black and white give 0.
        const auto magenta = [](QColor c) { return c.red() - c.green() > 60; };
        for (const char *name : {"first", "second"}) {
            auto *card = window->findChild<QQuickItem *>(QString::fromLatin1(name));
            QVERIFY(card);
            // QRect::right() is left + width - 1: a box at x 40 and 150 wide ends at 189, so
            // right() - 1 samples column 188, still inside the card.
            const QRect box = card->mapRectToScene(card->boundingRect()).toRect();
            // The macro evaluates the whole expression again on each try, so the lambda grabs a
            // new frame every time until the picture is right or 5 seconds have passed.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const QImage frame = window->grabWindow();
                    // Just inside each corner the background shows through; inside the
                    // card's left and right edges, half way down, the card is drawn.
                    return magenta(frame.pixelColor(box.left() + 1, box.top() + 1)) &&
                           magenta(frame.pixelColor(box.right() - 1, box.bottom() - 1)) &&
                           !magenta(frame.pixelColor(box.left() + 4, box.center().y())) &&
                           !magenta(frame.pixelColor(box.right() - 4, box.center().y()));
                }(),
                5000);
        }
    }
};

ZENTU_GUI_TEST_MAIN(TestAppleTvCard)
#include "tst_AppleTvCard.moc"
