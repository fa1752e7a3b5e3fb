// Lists follow the app's scroll behaviour: a mouse drag scrolls them and no scrollbar is
// drawn anywhere.
#include "AppStartup.h"
#include "GuiTestMain.h"

#include "ZentuQmlModule.h"
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// Builds a 400 by 300 window from QML text held in a string, drives it with synthetic mouse
// events, and judges the outcome from the list's contentY and its child objects.
ZENTU_IMPORT_QML_MODULE

class TestScrollBehavior : public QObject {
    Q_OBJECT

    static constexpr const char *kScene = R"(
        import QtQuick
        import Zentu
        Window {
            width: 400; height: 300; visible: true
            ZentuListView {
                objectName: "list"
                anchors.fill: parent
                model: 100
                delegate: Rectangle {
                    width: ListView.view.width; height: 40
                    color: index % 2 ? "#222" : "#444"
                    MouseArea { anchors.fill: parent }
                }
            }
        }
    )";

private slots:
    void mouseDragScrollsAList() {
        QQmlEngine engine;
        // The engine is prepared before the component compiles the scene, so the list is created
        // under the app's own engine setup.
        zentu::AppStartup::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(kScene, QUrl(QStringLiteral("qrc:/scroll-test.qml")));
        // Declared after the engine and the component, so the window is destroyed before either of
        // them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *list = window->findChild<QQuickItem *>(QStringLiteral("list"));
        QVERIFY(list);
        QCOMPARE(list->property("contentY").toReal(), 0.0);

        // Press on a delegate (it has its own MouseArea) and drag upwards.
        QPoint p(200, 250);
        QTest::mousePress(window, Qt::LeftButton, {}, p);
        // Twelve steps of 15 px take y from 250 to 70, inside the window throughout; the 100 rows
        // of 40 px leave ample content to scroll.
        for (int i = 0; i < 12; ++i) {
            p.ry() -= 15;
            QTest::mouseMove(window, p, 16);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, p, 16);
        // The bound sits well below the 180 px dragged, because movement spent on recognising the
        // drag need not scroll the list.
        QTRY_VERIFY(list->property("contentY").toReal() > 50);

        // No scrollbar attached or drawn.
        const auto children = list->findChildren<QQuickItem *>();
        // The search is recursive, and matching part of the class name also catches QML types with
        // generated suffixes.
        for (QQuickItem *child : children) {
            QVERIFY2(!QString::fromLatin1(child->metaObject()->className())
                          .contains(QLatin1String("ScrollBar")),
                     child->metaObject()->className());
        }
    }
};

ZENTU_GUI_TEST_MAIN(TestScrollBehavior)
#include "tst_ScrollBehavior.moc"
