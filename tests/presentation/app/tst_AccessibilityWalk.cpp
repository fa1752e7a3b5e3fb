// Walks every screen of the app, in the states a viewer meets, against zentu-devserver: each
// control a viewer can reach (a button, a text field, anything that takes focus) must carry
// a name and a role a screen reader can say, and Tab must reach everything that takes focus
// by Tab. A finding names the control, its text and the file it comes from.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "CategoryCatalog.h"
#include "DetailScreen.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "LoginScreen.h"
#include "PageNavigator.h"
#include "PlayerScreen.h"
#include "ProfilePickerScreen.h"
#include "ProfileScreen.h"
#include "SearchScreen.h"
#include "TaskWaiting.h"
#include "WindowTyping.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQuickItem>
#include <QSet>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// More than any page holds: the home page's shelves make about a hundred cards.
constexpr int kMostTabPresses = 600;

bool inherits(const QObject *object, const char *className) {
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

// Shown to the viewer: visible, enabled and not faded out along the way up.
bool isShown(const QQuickItem *item) {
    if (!item->isVisible() || !item->isEnabled())
        return false;
    // A mouse area's "enabled" is its own property, apart from the item's.
    if (inherits(item, "QQuickMouseArea") && !item->property("enabled").toBool())
        return false;
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->opacity() <= 0.01)
            return false;
    }
    return true;
}

// What a viewer can act on: buttons of every kind, text fields, and whatever takes focus
// by Tab (our own cards and tiles).
bool isControl(const QQuickItem *item) {
    return item->activeFocusOnTab() || inherits(item, "QQuickAbstractButton") ||
           inherits(item, "QQuickTextInput") || inherits(item, "QQuickTextEdit");
}

// What answers the pointer like a button: a tap handler, or a mouse area with the pointing
// hand. It must be, or lie inside, a control that the keyboard reaches.
bool isClickable(const QQuickItem *item) {
    if (inherits(item, "QQuickMouseArea") && item->cursor().shape() == Qt::PointingHandCursor)
        return true;
    for (const QObject *child : item->children()) {
        if (inherits(child, "QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

QString describe(const QQuickItem *item) {
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        text += u" \""_s + item->objectName() + u'"';
    const QVariant label = item->property("text");
    if (label.isValid() && !label.toString().isEmpty())
        text += u" text=\""_s + label.toString() + u'"';
    if (const QQmlContext *context = qmlContext(item))
        text += u" in "_s + context->baseUrl().fileName();
    // The nearest named ancestor tells where on the page it is.
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->objectName().isEmpty()) {
            text += u" under \""_s + up->objectName() + u'"';
            break;
        }
    }
    return text;
}

QString accessibleName(const QQuickItem *item) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(
        const_cast<QQuickItem *>(item)); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

// Pointer forms of actions the keyboard reaches another way:
// - the window's own minimise, maximise and close buttons stay out of the Tab chain, as the
//   system's caption buttons do (the window manager's keys stand in for them); each must
//   still be a named button for screen readers;
// - the player is driven by its keys (arrows seek, any key shows the controls, F for full
//   screen): its progress bar and the tap on the video are their pointer forms.
bool hasAnotherKeyboardPath(const QQuickItem *item) {
    bool named = false;
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (!named && !accessibleName(up).isEmpty())
            named = true;
        if (up->objectName() == u"windowTitleBar")
            return named;
        if (up->objectName() == u"playerProgressBar" || up->objectName() == u"playerTapArea")
            return true;
    }
    return false;
}

bool isUnder(const QQuickItem *item, const QString &objectName) {
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->objectName() == objectName)
            return true;
    }
    return false;
}

struct ShownControls {
    QList<QQuickItem *> controls;
    // Clickable items with no control at or above them.
    QList<QQuickItem *> pointerOnly;
};

ShownControls shownControls(QQuickWindow *window) {
    ShownControls found;
    QList<QQuickItem *> queue{window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem *current = queue.takeFirst();
        if (!isShown(current))
            continue;
        if (isControl(current)) {
            found.controls.append(current);
        } else if (isClickable(current)) {
            const QQuickItem *up = current->parentItem();
            while (up && !isControl(up))
                up = up->parentItem();
            if (!up)
                found.pointerOnly.append(current);
        }
        queue += current->childItems();
    }
    return found;
}

} // namespace

class TestAccessibilityWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    QStringList m_findings;

    template <typename Screen>
    static Screen *screenOf(const AppWindowFixture &app, const QString &viewName) {
        QQuickItem *view = app.item(viewName);
        return view ? view->property("screen").template value<Screen *>() : nullptr;
    }

    static HomeScreen *homeOf(const AppWindowFixture &app) {
        return screenOf<HomeScreen>(app, u"homeScreenView"_s);
    }

    static MediaItem titleNamed(const QString &type, const QString &title) {
        const QList<MediaItem> items =
            waitForTask(ApiService::instance()->getContents(type, 100, false));
        for (const MediaItem &item : items) {
            if (item.title == title)
                return item;
        }
        return {};
    }

    static void settle(AppWindowFixture &app) {
        QQuickItem *stack = app.item(u"pageStack"_s);
        QVERIFY(stack);
        QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 10000);
        // Fades and sheets come to rest.
        QTest::qWait(400);
    }

    // Every control on view must be named, with a role; Tab must reach each control that
    // takes focus by Tab (inside `modal` while a dialog holds the keyboard). Findings
    // gather, so one run lists all of them.
    void walk(AppWindowFixture &app, const QString &state, const QString &modal = {}) {
        settle(app);
        const ShownControls shown = shownControls(app.window());
        const QList<QQuickItem *> &controls = shown.controls;
        QVERIFY2(!controls.isEmpty(), qPrintable(state));
        for (const QQuickItem *clickable : shown.pointerOnly) {
            if (hasAnotherKeyboardPath(clickable))
                continue;
            m_findings += state + u": only the pointer reaches: "_s + describe(clickable);
        }
        QSet<const QQuickItem *> tabbable;
        for (QQuickItem *control : controls) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            const QString name =
                accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
            const QAccessible::Role role = accessible ? accessible->role() : QAccessible::NoRole;
            if (name.isEmpty())
                m_findings += state + u": no name: "_s + describe(control);
            else if (role == QAccessible::NoRole || role == QAccessible::Client)
                m_findings +=
                    state + u": no role: "_s + describe(control) + u" name=\""_s + name + u'"';
            if (control->activeFocusOnTab() && (modal.isEmpty() || isUnder(control, modal)))
                tabbable.insert(control);
        }
        // Round the Tab chain once: whatever it reaches is crossed off. Moving along a list
        // may make more of its items, so the round ends when focus is back where it began.
        QSet<const QQuickItem *> reached;
        const QQuickItem *first = nullptr;
        for (int press = 0; press < kMostTabPresses && reached.size() < tabbable.size(); ++press) {
            QTest::keyClick(app.window(), Qt::Key_Tab);
            const QQuickItem *focus = app.window()->activeFocusItem();
            if (press > 0 && focus == first)
                break;
            if (press == 0)
                first = focus;
            if (!modal.isEmpty() && focus && !isUnder(focus, modal)) {
                m_findings += state + u": Tab leaves the dialog for: "_s + describe(focus);
                break;
            }
            for (; focus; focus = focus->parentItem()) {
                if (tabbable.contains(focus)) {
                    reached.insert(focus);
                    break;
                }
            }
        }
        for (const QQuickItem *control : std::as_const(tabbable)) {
            // Moving along may change what is on offer (the load-more pill turns into a
            // spinner when the last card comes into view).
            if (!reached.contains(control) && control->activeFocusOnTab() && isShown(control))
                m_findings += state + u": not reached by Tab: "_s + describe(control);
        }
    }

    void expectNoFindings() {
        const QStringList findings = std::exchange(m_findings, {});
        for (const QString &finding : findings)
            qWarning().noquote() << finding;
        QVERIFY2(findings.isEmpty(),
                 qPrintable(u"%1 findings, listed above"_s.arg(findings.size())));
    }

    static void resizeTo(AppWindowFixture &app, const QSize &size) {
        app.window()->setMinimumSize(QSize(320, 320));
        app.window()->resize(size);
        QTRY_COMPARE(app.window()->size(), size);
    }

    bool startHome(AppWindowFixture &app) {
        if (!app.start())
            return false;
        return QTest::qWaitFor([&] { return homeOf(app) && !homeOf(app)->isLoading(); }, 30000);
    }

private slots:
    void initTestCase() {
        // As when a screen reader is running: controls then describe themselves.
        QAccessible::setActive(true);
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
        m_findings.clear();
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_env.reset();
    }

    // A guest: the home page and its tabs, search, sign-in in its three ways, the account
    // page, and a series' and a movie's page, wide and narrow.
    void guest_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1280, 720);
        QTest::newRow("narrow") << QSize(560, 800);
    }

    void guest() {
        QFETCH(QSize, size);
        AppWindowFixture app;
        QVERIFY(startHome(app));
        resizeTo(app, size);
        walk(app, u"home"_s);
        for (int tab = 1; tab <= 3; ++tab) {
            homeOf(app)->setSelectedTab(tab);
            QTRY_VERIFY_WITH_TIMEOUT(app.item(u"categoryCatalogView"_s), 10000);
            QTest::qWait(1500);
            walk(app, u"tab %1"_s.arg(tab));
        }
        homeOf(app)->setSelectedTab(0);

        homeOf(app)->openSearch();
        QTRY_VERIFY(screenOf<SearchScreen>(app, u"searchScreenView"_s));
        walk(app, u"search, empty"_s);
        auto *search = screenOf<SearchScreen>(app, u"searchScreenView"_s);
        QTRY_VERIFY(app.item(u"searchInput"_s)->hasActiveFocus());
        typeText(app.window(), u"mar"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!search->isDebouncing() && !search->isLoading(), 15000);
        walk(app, u"search, results"_s);
        PageNavigator::instance()->popToHome();

        homeOf(app)->openLogin();
        QTRY_VERIFY(screenOf<LoginScreen>(app, u"loginScreenView"_s));
        auto *login = screenOf<LoginScreen>(app, u"loginScreenView"_s);
        for (int method :
             {LoginScreen::kMethodQr, LoginScreen::kMethodCode, LoginScreen::kMethodToken}) {
            login->selectMethod(method);
            QTest::qWait(1500);
            walk(app, u"sign-in, way %1"_s.arg(method));
        }
        PageNavigator::instance()->popToHome();

        homeOf(app)->openProfile();
        QTRY_VERIFY_WITH_TIMEOUT(
            screenOf<ProfileScreen>(app, u"profileScreenView"_s) &&
                !screenOf<ProfileScreen>(app, u"profileScreenView"_s)->isLoading(),
            20000);
        walk(app, u"account, guest"_s);
        PageNavigator::instance()->popToHome();

        for (const auto &[type, title] : {std::pair(u"series"_s, u"Estación Polar"_s),
                                          std::pair(u"movie"_s, u"Los años del río"_s)}) {
            const MediaItem item = titleNamed(type, title);
            QVERIFY(!item.id.isEmpty());
            QTRY_VERIFY(homeOf(app));
            homeOf(app)->openDetail(QVariant::fromValue(item));
            QTRY_VERIFY(screenOf<DetailScreen>(app, u"detailScreenView"_s));
            auto *detail = screenOf<DetailScreen>(app, u"detailScreenView"_s);
            QTRY_VERIFY_WITH_TIMEOUT(detail->isOpen() && !detail->isLoadingEpisodes(), 15000);
            walk(app, u"title page, "_s + type);
            PageNavigator::instance()->popToHome();
        }
        expectNoFindings();
    }

    // Signed in: the account page's tabs, the profile picker with its sheets, and the
    // player with its controls and both sheets.
    void signedIn() {
        m_env->setToken(m_server->demoToken());
        AppWindowFixture app;
        QVERIFY(startHome(app));
        resizeTo(app, QSize(1280, 720));
        walk(app, u"home, signed in"_s);

        homeOf(app)->openProfile();
        QTRY_VERIFY_WITH_TIMEOUT(
            screenOf<ProfileScreen>(app, u"profileScreenView"_s) &&
                !screenOf<ProfileScreen>(app, u"profileScreenView"_s)->isLoading(),
            20000);
        auto *account = screenOf<ProfileScreen>(app, u"profileScreenView"_s);
        for (int section = 0; section < 4; ++section) {
            account->setSelectedSection(section);
            QTest::qWait(1000);
            walk(app, u"account, section %1"_s.arg(section));
        }
        account->requestClearHistory();
        walk(app, u"account, clear history dialog"_s, u"clearHistoryDialog"_s);
        account->dismissDialog();
        PageNavigator::instance()->popToHome();

        QTRY_VERIFY(homeOf(app));
        homeOf(app)->openProfilePicker();
        QTRY_VERIFY_WITH_TIMEOUT(
            screenOf<ProfilePickerScreen>(app, u"profilePickerScreenView"_s) &&
                !screenOf<ProfilePickerScreen>(app, u"profilePickerScreenView"_s)->isLoading(),
            20000);
        auto *picker = screenOf<ProfilePickerScreen>(app, u"profilePickerScreenView"_s);
        walk(app, u"profiles"_s);
        picker->toggleManaging();
        walk(app, u"profiles, managing"_s);
        picker->selectProfile(0);
        walk(app, u"profiles, edit sheet"_s);
        picker->cancelEditor();
        picker->toggleManaging();
        picker->openCreateProfile();
        walk(app, u"profiles, create sheet"_s);
        picker->cancelEditor();
        PageNavigator::instance()->popToHome();

        const MediaItem series = titleNamed(u"series"_s, u"Estación Polar"_s);
        QVERIFY(!series.id.isEmpty());
        QTRY_VERIFY(homeOf(app));
        homeOf(app)->openDetail(QVariant::fromValue(series));
        QTRY_VERIFY(screenOf<DetailScreen>(app, u"detailScreenView"_s));
        auto *detail = screenOf<DetailScreen>(app, u"detailScreenView"_s);
        QTRY_VERIFY_WITH_TIMEOUT(detail->isOpen() && !detail->isLoadingEpisodes(), 15000);
        walk(app, u"title page, signed in"_s);
        detail->play();
        QTRY_VERIFY_WITH_TIMEOUT(screenOf<PlayerScreen>(app, u"playerScreenView"_s), 15000);
        auto *player = screenOf<PlayerScreen>(app, u"playerScreenView"_s);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 30000);
        player->togglePlayPause();
        player->keepControlsShown();
        walk(app, u"player, controls"_s);
        player->openSpeedSheet();
        walk(app, u"player, speed sheet"_s);
        player->closeSpeedSheet();
        player->openTrackSheet();
        walk(app, u"player, track sheet"_s);
        player->closeTrackSheet();
        expectNoFindings();
    }

    // The service out of reach: each page says so and offers "Reintentar".
    void failures() {
        ApiConstantsTesting::setBaseUrl(ApiTestEnvironment::unreachableBaseUrl());
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(homeOf(app) && homeOf(app)->hasError(), 30000);
        walk(app, u"home, failed"_s);
        homeOf(app)->setSelectedTab(1);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(u"categoryCatalogView"_s), 10000);
        QTest::qWait(2000);
        walk(app, u"tab, failed"_s);
        homeOf(app)->setSelectedTab(0);
        homeOf(app)->openSearch();
        QTRY_VERIFY(screenOf<SearchScreen>(app, u"searchScreenView"_s));
        QTRY_VERIFY(app.item(u"searchInput"_s)->hasActiveFocus());
        typeText(app.window(), u"mar"_s);
        QTRY_VERIFY_WITH_TIMEOUT(screenOf<SearchScreen>(app, u"searchScreenView"_s)->searchFailed(),
                                 15000);
        walk(app, u"search, failed"_s);
        expectNoFindings();
    }
};

ZENTU_GUI_TEST_MAIN(TestAccessibilityWalk)
#include "tst_AccessibilityWalk.moc"
