/*
 * Declares the value that holds one season, with its JSON conversion and read-only properties for
 * QML. The part list is optional, and the accessors flatten it for QML, which has no view of
 * std::optional.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace zentu {

// One season of a series or anime. A value: a change is a new record (copyWith).
class Season {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString season MEMBER season CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int episodesTotal MEMBER episodesTotal CONSTANT)
    Q_PROPERTY(QStringList partes READ partesOrEmpty CONSTANT)
    Q_PROPERTY(bool hasPartes READ hasPartes CONSTANT)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent CONSTANT)

public:
    QString id;
    // Label such as "T1".
    QString season;
    QString title = QStringLiteral("Temporada");
    int episodesTotal = 0;
    // No value means no part list is known, which differs from an empty list; episodesTotal is
    // kept separately and may not match its size.
    std::optional<QStringList> partes;
    bool isCurrent = false;

    static Season fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    Season copyWith(int newEpisodesTotal, const std::optional<QStringList> &newPartes) const;

    QStringList partesOrEmpty() const { return partes.value_or(QStringList()); }
    // Tells an absent list from an empty one, since partesOrEmpty returns an empty list for both.
    bool hasPartes() const { return partes.has_value(); }

    // Compares every field, so an absent part list and an empty one make two seasons unequal.
    friend bool operator==(const Season &, const Season &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::Season)
