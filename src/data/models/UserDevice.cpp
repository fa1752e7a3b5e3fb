/*
 * Reads a signed-in device from JSON and turns it into text and icon names for display. The type
 * is put in lower case on reading, and the label and icon lookups rely on that because they
 * compare exactly. The time text steps from moments to minutes, hours, days and finally a date.
 * Display strings pass through one translation helper, so they follow the translator installed at
 * the time of the call.
 */
#include "UserDevice.h"

#include "JsonFields.h"

#include <QCoreApplication>

namespace zentu {

UserDevice UserDevice::fromJson(const nlohmann::ordered_json &json) {
    UserDevice d;
    d.deviceId = JsonFields::textOf(json, "device_id").value_or(QString());
    d.deviceName =
        JsonFields::textOf(json, "device_name").value_or(QStringLiteral("Dispositivo ZENTU"));
    // "TV" from the service becomes "tv" here; without the lowering it would fall through to the
    // generic label and icon.
    d.deviceType =
        JsonFields::textOf(json, "device_type").value_or(QStringLiteral("other")).toLower();
    // For anything but an object the iterator is set to end, so a missing field and a wrong JSON
    // type both reach parseDate as a null pointer.
    const auto lastActive = json.is_object() ? json.find("last_active") : json.end();
    d.lastActive = JsonFields::parseDate(lastActive != json.end() ? &*lastActive : nullptr);
    d.isCurrent = JsonFields::isTrue(json, "is_current");
    return d;
}

namespace {

// The context must stay equal to the one in the QT_TRANSLATE_NOOP marks at the callers: the marks
// let the translation tools find the literals, and this call looks them up.
QString translated(const char *text) {
    return QCoreApplication::translate("UserDevice", text);
}

} // namespace

QString UserDevice::typeLabel() const {
    if (deviceType == u"tv")
        return translated(QT_TRANSLATE_NOOP("UserDevice", "Smart TV"));
    if (deviceType == u"tablet")
        return translated(QT_TRANSLATE_NOOP("UserDevice", "Tablet"));
    if (deviceType == u"mobile")
        return translated(QT_TRANSLATE_NOOP("UserDevice", "Teléfono Móvil"));
    if (deviceType == u"desktop")
        return translated(QT_TRANSLATE_NOOP("UserDevice", "Computadora"));
    if (deviceType == u"web")
        return translated(QT_TRANSLATE_NOOP("UserDevice", "Navegador Web"));
    return translated(QT_TRANSLATE_NOOP("UserDevice", "Dispositivo"));
}

QString UserDevice::typeIcon() const {
    if (deviceType == u"tv")
        return QStringLiteral("tv");
    if (deviceType == u"tablet")
        return QStringLiteral("tablet");
    if (deviceType == u"mobile")
        return QStringLiteral("smartphone");
    if (deviceType == u"desktop")
        return QStringLiteral("laptop");
    if (deviceType == u"web")
        return QStringLiteral("globe");
    return QStringLiteral("monitor");
}

QString UserDevice::linkLabel(const QString &type) {
    // Borrows typeLabel through a temporary device so that both share the same wording. "web" is
    // left out on purpose of the rule: here it gives "Computadora", whereas typeLabel gives
    // "Navegador Web".
    if (type == u"tv" || type == u"tablet" || type == u"mobile") {
        UserDevice device;
        device.deviceType = type;
        return device.typeLabel();
    }
    return translated(QT_TRANSLATE_NOOP("UserDevice", "Computadora"));
}

QString UserDevice::formattedLastActive() const {
    return formattedLastActive(QDateTime::currentDateTime());
}

QString UserDevice::formattedLastActive(const QDateTime &now) const {
    // Tested first, so the stored time has no influence on the device in use.
    if (isCurrent)
        return translated(QT_TRANSLATE_NOOP("UserDevice", "En uso ahora"));
    // Whole units, rounded towards zero; a time in the future counts as just now.
    const qint64 seconds = lastActive.secsTo(now);
    // The limit is two minutes, which is why no singular minute text is needed: 119 seconds still
    // counts as moments ago, and 120 gives "2 minutos".
    if (seconds < 120)
        return translated(QT_TRANSLATE_NOOP("UserDevice", "Activo hace unos instantes"));
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return translated(QT_TRANSLATE_NOOP("UserDevice", "Activo hace %1 minutos")).arg(minutes);
    const qint64 hours = minutes / 60;
    // Rounding down makes 119 minutes 1 hour, so the singular form covers that whole second hour.
    if (hours < 24)
        return hours == 1
                   ? translated(QT_TRANSLATE_NOOP("UserDevice", "Activo hace 1 hora"))
                   : translated(QT_TRANSLATE_NOOP("UserDevice", "Activo hace %1 horas")).arg(hours);
    const qint64 days = hours / 24;
    // 47 hours give 1 day and 167 hours give 6; from 168 hours, seven full days, the date is shown
    // instead.
    if (days < 7)
        return days == 1
                   ? translated(QT_TRANSLATE_NOOP("UserDevice", "Activo hace 1 día"))
                   : translated(QT_TRANSLATE_NOOP("UserDevice", "Activo hace %1 días")).arg(days);
    return translated(QT_TRANSLATE_NOOP("UserDevice", "Última actividad: %1"))
        .arg(lastActive.date().toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace zentu
