#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace zentu::test {

// Plain HTTP exchanges with a loopback server, outside ApiService: what a caller of the
// client fetches next (images, clips) and what a person does in a browser (web pages, forms).
// Await with waitForTask (TaskWaiting.h).
class LoopbackFetch {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Reply {
        int status = 0; // 0: no HTTP answer at all (see error)
        QByteArray body;
        Headers headers;
        QString error;

        // The first header of that name (case-insensitive); empty when there is none.
        QByteArray header(const QByteArray &name) const;
    };

    LoopbackFetch() = delete;

    // Gives up when no byte arrives for `stallMs`.
    static QCoro::Task<Reply> send(QByteArray method, QUrl url, Headers headers = {},
                                   QByteArray body = {}, int stallMs = 15000);
    static QCoro::Task<Reply> get(QUrl url, Headers headers = {});
    // An HTML form submitted as application/x-www-form-urlencoded.
    static QCoro::Task<Reply> postForm(QUrl url, QList<QPair<QString, QString>> fields);
};

} // namespace zentu::test
