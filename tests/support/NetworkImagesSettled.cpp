/*
 * Decides whether the visible artwork has finished by walking the window's item tree, pairing each
 * image request with its item, and checking the state of those that overlap the window. It is a
 * snapshot without waiting, so callers poll it.
 */
#include "NetworkImagesSettled.h"

#include "NetworkImageRequest.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace zentu::test {

namespace {

// Every NetworkImageRequest below an item that is shown, with the item that draws it.
void collect(QQuickItem *item, QList<QPair<QQuickItem *, NetworkImageRequest *>> &out) {
    // Stops the whole branch: a child keeps its own opacity of 1 under a fully transparent parent.
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    for (QObject *child : item->children()) {
        if (auto *request = qobject_cast<NetworkImageRequest *>(child))
            out.append({item, request});
    }
    for (QQuickItem *child : item->childItems())
        collect(child, out);
}

} // namespace

bool networkImagesSettled(QQuickWindow *window) {
    QList<QPair<QQuickItem *, NetworkImageRequest *>> images;
    collect(window->contentItem(), images);
    const QRectF inWindow(QPointF(0, 0), window->size());
    int inView = 0;
    for (const auto &[item, request] : images) {
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // Items without a size, or scrolled out of the window, neither hold up the result nor
        // count as in view.
        if (box.isEmpty() || !box.intersects(inWindow))
            continue;
        ++inView;
        if (request->status() == NetworkImageRequest::Status::Loading ||
            request->status() == NetworkImageRequest::Status::Decoding)
            return false;
    }
    return inView > 0;
}

} // namespace zentu::test
