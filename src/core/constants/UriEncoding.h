#pragma once

#include <QString>

namespace zentu {

// The two ways a value from outside enters a service address.
class UriEncoding {
public:
    UriEncoding() = delete;

    // A free-text query value, encoded like ECMAScript's encodeURIComponent: everything but
    // letters, digits and - _ . ! ~ * ' ( ) is percent-encoded (UTF-8).
    static QString component(const QString &value);

    // An identifier placed in a path as exactly one segment: "/", "?", "#", "%" and every
    // other reserved character are encoded, so the identifier cannot split the path or
    // start a query. "." and ".." cannot be expressed this way; see hasDotSegment.
    static QString pathSegment(const QString &value);

    // Whether an encoded path holds a "." or ".." segment (literal or percent-encoded),
    // which would move the request to another endpoint.
    static bool hasDotSegment(const QString &path);
};

} // namespace zentu
