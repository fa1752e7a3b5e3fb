#pragma once

#include <QList>

namespace zentu::test {

// One field of every record in a list, in order, e.g. fieldOf(items, &MediaItem::id) for
// the identifiers; a QString field gives a QStringList to compare against.
template <typename Record, typename Field>
QList<Field> fieldOf(const QList<Record> &records, Field Record::*field) {
    QList<Field> values;
    values.reserve(records.size());
    for (const Record &record : records)
        values.append(record.*field);
    return values;
}

} // namespace zentu::test
