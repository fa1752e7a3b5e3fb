#pragma once

#include "Episode.h"
#include "EpisodeListModel.h"
#include "MediaItem.h"
#include "Season.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zentu {

// The logic of a title's page: the seasons, qualities and the list of episodes or parts
// (refined as the service answers), the watchlist state, and the play actions that open the
// player. DetailScreenView draws it; everything here runs without a window.
//
// Which list is on view is decided by the viewer's last choice: every season or quality
// pick that replaces the list starts a new generation, and an answer that belongs to an
// older generation (the opening's own load included) is dropped. Every asynchronous step
// also drops its result when the page closed meanwhile.
class DetailScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Set by the opener before open(), never changed afterwards.
    Q_PROPERTY(QVariant item READ itemValue WRITE setItem NOTIFY itemChanged)

    // What the title is.
    Q_PROPERTY(QString title READ title NOTIFY itemChanged)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY itemChanged)
    Q_PROPERTY(QString year READ year NOTIFY itemChanged)
    Q_PROPERTY(QString ratingText READ ratingText NOTIFY itemChanged)
    Q_PROPERTY(QStringList genres READ genres NOTIFY itemChanged)
    Q_PROPERTY(QString synopsis READ synopsis NOTIFY itemChanged)
    Q_PROPERTY(QString headerImageUrl READ headerImageUrl NOTIFY itemChanged)
    Q_PROPERTY(bool isSeriesLike READ isSeriesLike NOTIFY itemChanged)

    // The list and how it is loaded.
    Q_PROPERTY(bool isLoadingEpisodes READ isLoadingEpisodes NOTIFY episodesChanged)
    Q_PROPERTY(bool showEpisodeList READ showEpisodeList NOTIFY episodesChanged)
    // The cards' rows, updated in place.
    Q_PROPERTY(zentu::EpisodeListModel *episodeModel READ episodeModel CONSTANT)
    Q_PROPERTY(int episodeCount READ episodeCount NOTIFY episodesChanged)
    Q_PROPERTY(QString episodesHeading READ episodesHeading NOTIFY episodesChanged)
    Q_PROPERTY(QString episodeCountText READ episodeCountText NOTIFY episodesChanged)
    // Loading is over and there is nothing to list: a note and "Reintentar" instead (the
    // service's answers cannot tell an empty season from an unreachable service).
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY episodesChanged)
    Q_PROPERTY(QString emptyStateText READ emptyStateText NOTIFY itemChanged)

    // Seasons: maps with "title" and "chip" (the episode total, or empty).
    Q_PROPERTY(QVariantList seasonEntries READ seasonEntries NOTIFY seasonsChanged)
    Q_PROPERTY(int selectedSeasonIndex READ selectedSeasonIndex NOTIFY seasonsChanged)
    Q_PROPERTY(bool showSeasonSelector READ showSeasonSelector NOTIFY seasonsChanged)
    // Qualities.
    Q_PROPERTY(QStringList qualities READ qualities NOTIFY qualitiesChanged)
    // The same as maps with "title", for the selector.
    Q_PROPERTY(QVariantList qualityEntries READ qualityEntries NOTIFY qualitiesChanged)
    Q_PROPERTY(QString selectedQuality READ selectedQuality NOTIFY qualitiesChanged)
    Q_PROPERTY(int qualitySelectorIndex READ qualitySelectorIndex NOTIFY qualitiesChanged)
    Q_PROPERTY(bool showQualitySelector READ showQualitySelector NOTIFY qualitiesChanged)

    Q_PROPERTY(bool isInWatchlist READ isInWatchlist NOTIFY watchlistChanged)
    Q_PROPERTY(QString watchlistLabel READ watchlistLabel NOTIFY watchlistChanged)
    Q_PROPERTY(QString watchlistIcon READ watchlistIcon NOTIFY watchlistChanged)

public:
    // The result a player page hands back to ask for another episode.
    static inline const QString kNextResult = QStringLiteral("next");
    static inline const QString kPreviousResult = QStringLiteral("previous");

    explicit DetailScreen(QObject *parent = nullptr);
    ~DetailScreen() override;

    [[nodiscard]] const MediaItem &item() const { return _item; }
    void setItem(const MediaItem &item);
    void setItem(const QVariant &item);

    [[nodiscard]] QString title() const { return _item.title; }
    [[nodiscard]] QString typeLabel() const { return _item.type.toUpper(); }
    [[nodiscard]] QString year() const { return _item.yearText(); }
    [[nodiscard]] QString ratingText() const;
    [[nodiscard]] QStringList genres() const { return _item.genres; }
    [[nodiscard]] QString synopsis() const { return _item.synopsisText(); }
    [[nodiscard]] QString headerImageUrl() const;
    [[nodiscard]] bool isSeriesLike() const { return _item.isSeriesLike(); }

    [[nodiscard]] const QList<Episode> &episodes() const { return _episodes; }
    [[nodiscard]] const QList<Season> &seasons() const { return _seasons; }
    [[nodiscard]] bool isLoadingEpisodes() const { return _isLoadingEpisodes; }
    [[nodiscard]] bool showEpisodeList() const {
        return !_isLoadingEpisodes && !_episodes.isEmpty();
    }
    [[nodiscard]] EpisodeListModel *episodeModel() const { return _episodeModel; }
    [[nodiscard]] int episodeCount() const { return static_cast<int>(_episodes.size()); }
    [[nodiscard]] QString episodesHeading() const;
    [[nodiscard]] QString episodeCountText() const;
    [[nodiscard]] bool showEmptyState() const {
        return _wasOpened && !_isLoadingEpisodes && _episodes.isEmpty();
    }
    [[nodiscard]] QString emptyStateText() const;

    [[nodiscard]] QVariantList seasonEntries() const;
    // The season on view, kept inside the list for the selector.
    [[nodiscard]] int selectedSeasonIndex() const;
    [[nodiscard]] int rawSelectedSeasonIndex() const { return _selectedSeasonIndex; }
    [[nodiscard]] bool showSeasonSelector() const { return _seasons.size() > 1; }
    [[nodiscard]] QStringList qualities() const { return _qualities; }
    [[nodiscard]] QVariantList qualityEntries() const;
    [[nodiscard]] QString selectedQuality() const { return _selectedQuality.value_or(QString()); }
    // The selector's value: the chosen quality when it is one of them, else the first.
    [[nodiscard]] int qualitySelectorIndex() const;
    [[nodiscard]] bool showQualitySelector() const { return _qualities.size() > 1; }

    [[nodiscard]] bool isInWatchlist() const { return _isInWatchlist; }
    [[nodiscard]] QString watchlistLabel() const;
    [[nodiscard]] QString watchlistIcon() const;

    // Opening: the list from the title's parts (or the loading state), the watchlist state,
    // then seasons and episodes from the service without waiting.
    Q_INVOKABLE void open();
    // Closing: answers still on their way are dropped.
    Q_INVOKABLE void close();
    [[nodiscard]] bool isOpen() const { return _isOpen; }

    // "Reproducir".
    Q_INVOKABLE void play();
    // An episode card (an Episode value).
    Q_INVOKABLE void playEpisode(const QVariant &episode);
    // The watchlist button.
    Q_INVOKABLE void toggleWatchlist();
    // The selectors; a choice equal to the current one does nothing.
    Q_INVOKABLE void selectSeason(int index);
    Q_INVOKABLE void selectQuality(const QString &name);
    // "Reintentar" of the empty list: asks the service again for the list on view.
    Q_INVOKABLE void reloadEpisodes();

    // True from a play press until its player page has closed (or the action gave up);
    // further presses are ignored meanwhile, so a double click opens one player.
    [[nodiscard]] bool isPlayActionRunning() const { return _playActionRunning; }

signals:
    void itemChanged();
    void episodesChanged();
    void seasonsChanged();
    void qualitiesChanged();
    void watchlistChanged();
    // The opening's loads have all finished (results taken or dropped).
    void initFinished();
    // A season or quality choice (or a retry) has finished all of its loads.
    void selectionSettled();

private:
    QCoro::Task<void> _initSeasonsAndEpisodes();
    QCoro::Task<void> _loadOrResolveEpisodes(quint64 generation);
    QCoro::Task<void> _selectSeason(int index);
    // The answers a season without parts of its own needs (its detail, when askDetail, and
    // its episodes), then its empty list when nothing came.
    QCoro::Task<void> _loadSeasonEpisodes(Season season, quint64 generation, bool askDetail);
    QCoro::Task<void> _reloadEpisodes();
    void _selectQuality(const QString &name);
    void _checkWatchlist();
    QCoro::Task<bool> _ensureAuthenticated();
    QCoro::Task<void> _playMovie();
    QCoro::Task<void> _playEpisode(Episode episode);
    // The address an entry plays from: its own, else (for a film only) the title's first
    // part. A series never borrows the title's parts: that would be another episode.
    [[nodiscard]] std::optional<QString> _playableAddress(const Episode &episode) const;
    // Runs one play action with the double-press guard around it.
    QCoro::Task<void> _guardedPlay(std::optional<Episode> episode);
    // Waits until the list on view has finished loading (or the page closed).
    QCoro::Task<void> _waitForEpisodes();

    void _setEpisodes(QList<Episode> episodes);
    void _setLoading(bool loading);
    [[nodiscard]] QList<Episode> _buildEpisodes(const QStringList &partes, bool isSeries) const;
    [[nodiscard]] QVariantMap _playerProperties() const;
    [[nodiscard]] QVariant itemValue() const { return QVariant::fromValue(_item); }

    MediaItem _item;

    QList<Episode> _episodes;
    EpisodeListModel *_episodeModel;
    QList<Season> _seasons;
    int _selectedSeasonIndex = 0;
    // The season the page opened on: the one whose parts are the title's own.
    int _openedSeasonIndex = 0;
    bool _isLoadingEpisodes = false;
    bool _isInWatchlist = false;
    QStringList _qualities;
    std::optional<QString> _selectedQuality;
    // The running _initSeasonsAndEpisodes, and the running load of the newest season pick
    // or retry.
    std::optional<QCoro::Task<void>> _initTask;
    std::optional<QCoro::Task<void>> _choiceTask;

    // Bumped by every viewer choice that replaces the list; see the class comment.
    quint64 _listGeneration = 0;
    bool _isOpen = false;
    bool _wasOpened = false;
    bool _playActionRunning = false;
    QList<QMetaObject::Connection> _connections;
};

} // namespace zentu
