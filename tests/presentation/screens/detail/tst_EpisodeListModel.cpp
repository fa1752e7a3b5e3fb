// The cards' rows: a new list updates them in place, so cards on screen are kept.
#include "EpisodeListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using zentu::Episode;
using zentu::EpisodeListModel;
using namespace Qt::StringLiterals;

namespace {

// The URL is built from the title, so two calls with the same arguments give equal episodes. The
// comparison with the EpisodeRole value further down relies on that, and a new title always brings
// a new URL with it.
Episode episode(const QString &title, const QString &thumbnail,
                const std::optional<QString> &caption = std::nullopt) {
    Episode value;
    value.title = title;
    value.caption = caption;
    value.thumbnail = thumbnail;
    value.rawUrl = u"https://media.example/"_s + title;
    return value;
}

} // namespace

class TestEpisodeListModel : public QObject {
    Q_OBJECT

private slots:
    void cardTitleIsTheCaptionWhenThereIsOne() {
        QCOMPARE(EpisodeListModel::cardTitle(episode(u"Episodio 1"_s, {})), u"Episodio 1"_s);
        // The caption comes back exactly as stored: the spaces around "Piloto" are neither trimmed
        // nor counted as a reason to use the title.
        QCOMPARE(EpisodeListModel::cardTitle(episode(u"Piloto"_s, {}, u"  Piloto "_s)),
                 u"  Piloto "_s);
        // A caption that is set but holds a null string counts as no caption, so the card falls
        // back to the title instead of showing a blank.
        QCOMPARE(EpisodeListModel::cardTitle(episode(u"Episodio 1"_s, {}, QString())),
                 u"Episodio 1"_s);
    }

    void aNewListUpdatesRowsInPlace() {
        EpisodeListModel model;
        // The tester listens from before the first fill, so it checks the consistency of every
        // later row change and reports a broken one as a test failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setEpisodes({episode(u"Parte 1"_s, u"t1"_s), episode(u"Parte 2"_s, u"t2"_s),
                           episode(u"Parte 3"_s, u"t3"_s)});
        QCOMPARE(model.count(), 3);

        // The spies start after the first fill, whose own signals would otherwise spoil the counts
        // below.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The service's list: the same thumbnails, captions for the last two.
        model.setEpisodes({episode(u"Parte 1"_s, u"t1"_s),
                           episode(u"Parte 2"_s, u"t2"_s, u"La otra orilla"_s),
                           episode(u"Parte 3"_s, u"t3"_s, u"Viejas cuentas"_s)});
        QCOMPARE(reset.count() + inserted.count() + removed.count(), 0);
        // Rows 1 and 2 gained captions and row 0 is equal to what it was, so one signal spans 1 to
        // 2 and leaves row 0 out.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
        QCOMPARE(model.data(model.index(2), EpisodeListModel::TitleRole).toString(),
                 u"Viejas cuentas"_s);
        QCOMPARE(model.data(model.index(2), EpisodeListModel::ThumbnailRole).toString(), u"t3"_s);
        QCOMPARE(model.data(model.index(0), EpisodeListModel::EpisodeRole).value<Episode>(),
                 episode(u"Parte 1"_s, u"t1"_s));

        // Shorter, then longer: only the difference comes and goes.
        model.setEpisodes({episode(u"E1"_s, u"a"_s)});
        // Going from three rows to one is a single removal of two rows, not one signal per row.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.count(), 1);
        model.setEpisodes({episode(u"E1"_s, u"a"_s), episode(u"E2"_s, u"b"_s)});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.count(), 2);
        // The spy has been counting since the first fill, so zero here covers the caption update,
        // the shrinking and the growing alike.
        QCOMPARE(reset.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestEpisodeListModel)
#include "tst_EpisodeListModel.moc"
