#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zentu {

class PendingPage;

// The stack of pages over the home page. A screen pushes a page by the name of its view
// (e.g. "LoginScreenView") and may await the result the page hands back when it pops:
//
//     const QVariant user = co_await PageNavigator::instance()->push("LoginScreenView");
//
// The QML StackView of ZentuApp follows pushRequested/popRequested; the navigator keeps
// the bookkeeping so that results reach the right opener.
class PageNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    static PageNavigator *instance();
    static PageNavigator *create(QQmlEngine *, QJSEngine *);

    // Pushes a page and completes with its result once it is popped.
    QCoro::Task<QVariant> push(const QString &page, const QVariantMap &properties = {});

    // From QML: push without waiting for the result.
    Q_INVOKABLE void open(const QString &page, const QVariantMap &properties = {});
    // Pops the top page (never the home page), handing result to whoever awaits it.
    Q_INVOKABLE void pop(const QVariant &result = {});
    // Pops every page above the home page.
    Q_INVOKABLE void popToHome();

    // Number of pages above the home page.
    [[nodiscard]] int depth() const { return static_cast<int>(m_stack.size()); }
    [[nodiscard]] QString topPage() const;

    // The address of a view of this module by its type name, or an empty URL.
    Q_INVOKABLE static QUrl pageUrl(const QString &page);

signals:
    void pushRequested(int pageId, const QUrl &url, const QVariantMap &properties);
    void popRequested(int pageId);
    void depthChanged();

private:
    PageNavigator() = default;
    PendingPage *pushPending(const QString &page, const QVariantMap &properties);

    QList<PendingPage *> m_stack;
    int m_nextId = 1;
};

} // namespace zentu
