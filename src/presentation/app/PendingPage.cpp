/*
 * Holds one page's record and passes its result to listeners by emitting finished().
 */
#include "PendingPage.h"

namespace zentu {

PendingPage::PendingPage(int id, QString page, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_page(std::move(page)) {}

void PendingPage::finish(const QVariant &result) {
    emit finished(result);
}

} // namespace zentu
