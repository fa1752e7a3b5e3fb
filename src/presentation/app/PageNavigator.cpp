#include "PageNavigator.h"

#include "PendingPage.h"

#include <QCoroSignal>
#include <QDirIterator>
#include <QPointer>
#include <QQmlEngine>

namespace zentu {

PageNavigator *PageNavigator::instance() {
    static auto *const s_instance = new PageNavigator();
    return s_instance;
}

PageNavigator *PageNavigator::create(QQmlEngine *, QJSEngine *) {
    auto *self = instance();
    QQmlEngine::setObjectOwnership(self, QQmlEngine::CppOwnership);
    return self;
}

QUrl PageNavigator::pageUrl(const QString &page) {
    static QHash<QString, QUrl> s_cache;
    if (page.isEmpty()) {
        return {};
    }
    if (const auto it = s_cache.constFind(page); it != s_cache.constEnd()) {
        return it.value();
    }
    const QString fileName = page + QStringLiteral(".qml");
    QDirIterator it(QStringLiteral(":/qt/qml/Zentu/presentation"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName() == fileName) {
            QUrl url(QStringLiteral("qrc") + it.filePath());
            s_cache.insert(page, url);
            return url;
        }
    }
    return {};
}

PendingPage *PageNavigator::pushPending(const QString &page, const QVariantMap &properties) {
    auto *pending = new PendingPage(m_nextId++, page, this);
    m_stack.append(pending);
    emit pushRequested(pending->id(), pageUrl(page), properties);
    emit depthChanged();
    return pending;
}

QCoro::Task<QVariant> PageNavigator::push(const QString &page, const QVariantMap &properties) {
    PendingPage *pending = pushPending(page, properties);
    pending->setAwaited();
    const QPointer<PendingPage> record(pending);
    // The result comes by a queued call to the record. Deleted before that call ran (a
    // deleteLater is carried out early by anything that flushes deferred deletions, as
    // nested event loops do), the record would take the call with it and the wait would
    // never end: an awaited record is deleted here, once the result has arrived. (The
    // awaitable is held in a local: GCC 12 mishandles co_await on a temporary task.)
    auto finished = qCoro(pending, &PendingPage::finished);
    QVariant result = co_await finished;
    if (record)
        record->deleteLater();
    co_return result;
}

void PageNavigator::open(const QString &page, const QVariantMap &properties) {
    pushPending(page, properties);
}

void PageNavigator::pop(const QVariant &result) {
    if (m_stack.isEmpty()) {
        return;
    }
    PendingPage *top = m_stack.takeLast();
    emit popRequested(top->id());
    emit depthChanged();
    top->finish(result);
    if (!top->isAwaited())
        top->deleteLater();
}

void PageNavigator::popToHome() {
    while (!m_stack.isEmpty()) {
        pop();
    }
}

QString PageNavigator::topPage() const {
    return m_stack.isEmpty() ? QString() : m_stack.last()->page();
}

} // namespace zentu
