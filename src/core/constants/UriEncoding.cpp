#include "UriEncoding.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace zentu {

QString UriEncoding::component(const QString &value) {
    // toPercentEncoding keeps the RFC 3986 unreserved set; encodeURIComponent also keeps
    // these five, and the service (like browsers) expects that form.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

QString UriEncoding::pathSegment(const QString &value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

bool UriEncoding::hasDotSegment(const QString &path) {
    // Qt normalises "." and ".." (even as %2E) before sending, so encoding cannot keep
    // them in place; such a path has to be refused instead.
    const QStringList segments = path.split(u'/');
    return std::any_of(segments.cbegin(), segments.cend(), [](const QString &segment) {
        const QByteArray decoded = QByteArray::fromPercentEncoding(segment.toLatin1());
        return decoded == "." || decoded == "..";
    });
}

} // namespace zentu
