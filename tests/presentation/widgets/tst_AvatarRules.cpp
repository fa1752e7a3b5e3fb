/*
 * Checks the rules that choose a profile picture, using plain values and no window. One half
 * covers the preset table and its lookup by id, the other how a name becomes an initial and a
 * photo string becomes inline data, a network address or a fallback to initials. Slots ending in
 * _data supply rows, and Qt Test runs the slot of the same base name once per row. The tests share
 * no state, so they can run in any order.
 */
#include "ProfileAvatarPreset.h"
#include "UserAvatarSource.h"

#include <QTest>

using zentu::ProfileAvatarPreset;
using zentu::UserAvatarSource;

class TestAvatarRules : public QObject {
    Q_OBJECT

private slots:
    void presetTable_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QRgb>>("colors");
        QTest::addColumn<bool>("isKids");
        // The id also names the row, so a failure shows which preset broke. Names hold accented
        // letters and are read as UTF-8; the ids are plain ASCII.
        const auto row = [](int i, const char *id, const char *name, QRgb a, QRgb b, QRgb c,
                            bool kids) {
            QTest::newRow(id) << i << QString::fromLatin1(id) << QString::fromUtf8(name)
                              << QList<QRgb>{a, b, c} << kids;
        };
        // The colours are 0xAARRGGBB with full alpha, the layout QColor::rgba() returns, so the
        // comparison covers alpha too.
        row(0, "horus_gold", "Horus Dorado", 0xFFFFE066, 0xFFD4AF37, 0xFF8C6D15, false);
        row(1, "amun_cyan", "Amun Neón", 0xFF00E5FF, 0xFF007AFF, 0xFF0044B2, false);
        row(2, "anubis_purple", "Anubis Púrpura", 0xFFD080FF, 0xFF8E2DE2, 0xFF4A00E0, false);
        row(3, "bastet_pink", "Bastet Carmín", 0xFFFF6584, 0xFFFF2A6D, 0xFFB5074B, false);
        row(4, "osiris_emerald", "Osiris Esmeralda", 0xFF00F2FE, 0xFF4FACFE, 0xFF0072B2, false);
        row(5, "ra_solar", "Ra Solar", 0xFFFFB347, 0xFFFF7E40, 0xFFFF3366, false);
        row(6, "kids_sparkle", "Mundo Niños", 0xFFFF6FD8, 0xFF3813C2, 0xFF10E7FF, true);
    }

    void presetTable() {
        QFETCH(int, index);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QList<QRgb>, colors);
        QFETCH(bool, isKids);
        // Checked before at(index), which asserts when the index is out of range. The rows also
        // fix the order: index 0 has to be horus_gold.
        QCOMPARE(ProfileAvatarPreset::all().size(), 7);
        const ProfileAvatarPreset &p = ProfileAvatarPreset::all().at(index);
        QCOMPARE(p.id, id);
        QCOMPARE(p.name, name);
        QCOMPARE(p.colors.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(p.colors.at(i).rgba(), colors.at(i));
        }
        QCOMPARE(p.isKids, isKids);
        QVERIFY(!p.icon.isEmpty());
        // Looking up the id must lead back to an equal preset, which also fails if two presets
        // share an id.
        QCOMPARE(ProfileAvatarPreset::getPresetById(id), p);
    }

    void unknownIdsFallBackToTheFirstPreset_data() {
        QTest::addColumn<QString>("id");
        // The same letters in lower case are a valid id, so this row shows that the lookup is
        // case-sensitive.
        QTest::newRow("upper case") << "AMUN_CYAN";
        QTest::newRow("empty") << "";
        // A null QString, as opposed to the empty one in the row above.
        QTest::newRow("absent") << QString();
        QTest::newRow("unknown") << "zeus_blue";
    }

    void unknownIdsFallBackToTheFirstPreset() {
        QFETCH(QString, id);
        QCOMPARE(ProfileAvatarPreset::getPresetById(id).id, QStringLiteral("horus_gold"));
    }

    void initial_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("plain") << "maria"
                               << "M";
        QTest::newRow("leading spaces") << "   ana"
                                        << "A";
        // Upper-casing has to work on Unicode letters; in UTF-8 the "é" takes two bytes.
        QTest::newRow("accented") << "élia"
                                  << "É";
        QTest::newRow("empty") << ""
                               << "U";
        // Spaces and tabs count as no name, so the result is the same "U" as for an empty one.
        QTest::newRow("blank") << " \t "
                               << "U";
    }

    void initial() {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(UserAvatarSource::initialOf(name), initial);
    }

    void photoKind_data() {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<UserAvatarSource::Kind>("kind");
        // The payload is no real image: choosing the kind depends on Base64 decoding, not on a
        // readable picture.
        const QString png = QString::fromLatin1(QByteArray("\x89PNG fake").toBase64());
        QTest::newRow("empty") << "" << UserAvatarSource::Kind::Initials;
        QTest::newRow("data with media type")
            << "data:image/png;base64," + png << UserAvatarSource::Kind::Inline;
        // '@' is outside the Base64 alphabet, so decoding fails and the initials are used.
        QTest::newRow("broken base64")
            << "data:image/png;base64,@@@not base64@@@" << UserAvatarSource::Kind::Initials;
        QTest::newRow("https") << "https://cdn.example/a.jpg" << UserAvatarSource::Kind::Network;
        QTest::newRow("http") << "http://127.0.0.1/a.jpg" << UserAvatarSource::Kind::Network;
        QTest::newRow("other scheme") << "ftp://host/a.jpg" << UserAvatarSource::Kind::Initials;
        QTest::newRow("relative") << "/media/a.jpg" << UserAvatarSource::Kind::Initials;
        // The scheme is matched case-sensitively, so "HTTPS" is treated like an unsupported
        // scheme.
        QTest::newRow("capital scheme") << "HTTPS://cdn/a.jpg" << UserAvatarSource::Kind::Initials;
    }

    void photoKind() {
        QFETCH(QString, photo);
        QFETCH(UserAvatarSource::Kind, kind);
        UserAvatarSource source;
        source.setPhoto(photo);
        QCOMPARE(source.kind(), kind);
        // Comparing two booleans checks both directions: initials leave the URL empty, and the
        // other kinds must provide one.
        QCOMPARE(source.imageUrl().isEmpty(), kind == UserAvatarSource::Kind::Initials);
    }

    void inlineBytesTakeTheTextAfterTheFirstComma() {
        const QByteArray bytes("hello, avatar");
        const QString b64 = QString::fromLatin1(bytes.toBase64());
        QCOMPARE(UserAvatarSource::inlineBytes("data:image/png;base64," + b64), bytes);
        // The media type and the ";base64" marker are not required; the comma alone marks where
        // the data starts.
        QCOMPARE(UserAvatarSource::inlineBytes("data:," + b64), bytes);
        QVERIFY(UserAvatarSource::inlineBytes("data:" + b64).isEmpty()); // ':' is not Base64
        // Valid Base64 without a comma still yields nothing.
        QVERIFY(UserAvatarSource::inlineBytes(b64).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAvatarRules)
#include "tst_AvatarRules.moc"
