/*
 * Links a player to the renderer that draws it and passes news both ways. The renderer reads the
 * core and relay from here, and whether its context could be made goes on to the player as ready
 * or failed. The first drawn frame sets m_hasFrame, which stays set until the player changes.
 */
#include "MpvVideoItem.h"

#include "MpvFrameRelay.h"
#include "MpvPlayer.h"
#include "MpvRenderer.h"

namespace zentu {

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    , m_relay(std::make_shared<MpvFrameRelay>(this)) {}

MpvVideoItem::~MpvVideoItem() {
    // The renderer shares the relay and can outlive this item, so the relay is detached before the
    // item goes.
    m_relay->detach();
    if (m_player)
        m_player->detachVideoOutput();
}

// The scene graph takes ownership of the returned renderer.
QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const {
    return new MpvRenderer();
}

void MpvVideoItem::setPlayer(MpvPlayer *player) {
    if (player == m_player)
        return;
    if (m_player) {
        m_player->detachVideoOutput();
        disconnect(m_player, nullptr, this, nullptr);
    }
    m_player = player;
    if (m_player) {
        m_player->attachVideoOutput();
        m_player->setCoverFit(m_cover);
        // A disposed player lets go of its core; the renderer must too, soon.
        connect(m_player, &MpvPlayer::disposed, this, &MpvVideoItem::update);
    }
    // The new player's core has drawn nothing yet.
    if (m_hasFrame) {
        m_hasFrame = false;
        emit hasFrameChanged();
    }
    emit playerChanged();
    update();
}

void MpvVideoItem::setCover(bool cover) {
    if (cover == m_cover)
        return;
    m_cover = cover;
    if (m_player)
        m_player->setCoverFit(cover);
    emit coverChanged();
}

std::shared_ptr<MpvHandle> MpvVideoItem::core() const {
    return m_player ? m_player->core() : nullptr;
}

void MpvVideoItem::onRenderContextReady() {
    if (m_player)
        m_player->videoOutputReady();
}

void MpvVideoItem::onRenderContextFailed(const QString &reason) {
    if (m_player)
        m_player->videoOutputFailed(reason);
}

void MpvVideoItem::onFrameDrawn() {
    if (m_hasFrame)
        return;
    m_hasFrame = true;
    emit hasFrameChanged();
}

} // namespace zentu
