#pragma once

#include "MediaItemListModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The logic of the search page (SearchScreenView): a free-text query searched 300 ms after
// the viewer stops typing, type chips that search at once, a kids variant that keeps only
// animated titles, and which of the results views shows. Runs without a window.
//
// Only the newest search may store its answer: one that completes after the query or the
// type changed is dropped, so the page never shows results for something no longer asked.
// A search that could not reach the service says so (with "Reintentar") instead of
// claiming that nothing matched.
class SearchScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY queryChanged)
    Q_PROPERTY(QString selectedType READ selectedType NOTIFY selectedTypeChanged)
    // The type chips in order: {label, value} maps.
    Q_PROPERTY(QVariantList types READ typeValues CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY resultsChanged)
    Q_PROPERTY(bool searchFailed READ searchFailed NOTIFY resultsChanged)
    Q_PROPERTY(zentu::MediaItemListModel *results READ results CONSTANT)
    Q_PROPERTY(zentu::SearchScreen::ResultsView resultsView READ resultsView NOTIFY resultsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY resultsChanged)
    Q_PROPERTY(QString noResultsText READ noResultsText NOTIFY resultsChanged)
    Q_PROPERTY(bool isKids READ isKids NOTIFY kidsChanged)
    Q_PROPERTY(QString placeholderText READ placeholderText NOTIFY kidsChanged)
    Q_PROPERTY(QString noResultsHint READ noResultsHint NOTIFY kidsChanged)
    Q_PROPERTY(QString emptyQueryText READ emptyQueryText NOTIFY kidsChanged)
    Q_PROPERTY(QString emptyQueryIcon READ emptyQueryIcon NOTIFY kidsChanged)
    Q_PROPERTY(QString failureText READ failureText CONSTANT)
    Q_PROPERTY(QString failureHint READ failureHint CONSTANT)

public:
    // The results area, first matching case.
    enum class ResultsView { Loading, Results, NoResults, Failed, EmptyQuery };
    Q_ENUM(ResultsView)

    static constexpr int kDebounceMs = 300;

    explicit SearchScreen(QObject *parent = nullptr);
    ~SearchScreen() override;

    [[nodiscard]] const QString &query() const { return _query; }
    [[nodiscard]] bool hasQuery() const { return !_query.isEmpty(); }
    [[nodiscard]] const QString &selectedType() const { return _selectedType; }
    [[nodiscard]] bool isLoading() const { return _isLoading; }
    [[nodiscard]] bool searchFailed() const { return _searchFailed; }
    [[nodiscard]] MediaItemListModel *results() const { return _results; }
    [[nodiscard]] ResultsView resultsView() const;
    [[nodiscard]] bool isKids() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString noResultsText() const;
    [[nodiscard]] QString placeholderText() const;
    [[nodiscard]] QString noResultsHint() const;
    [[nodiscard]] QString emptyQueryText() const;
    [[nodiscard]] QString emptyQueryIcon() const;
    [[nodiscard]] static QString failureText();
    [[nodiscard]] static QString failureHint();
    [[nodiscard]] bool isDebouncing() const { return _debounce.isActive(); }

    Q_INVOKABLE void open();
    // Closing cancels a pending search; answers still on their way are dropped.
    Q_INVOKABLE void close();
    [[nodiscard]] bool isOpen() const { return _isOpen; }

    // Every change of the field's text.
    Q_INVOKABLE void queryEdited(const QString &text);
    // A type chip was chosen, by its value ("" for every type).
    Q_INVOKABLE void selectType(const QString &value);
    // The clear button: empties the query (the results go after the usual pause).
    Q_INVOKABLE void clearQuery();
    // "Reintentar" after a failed search.
    Q_INVOKABLE void retry();

signals:
    void queryChanged();
    void selectedTypeChanged();
    void resultsChanged();
    void kidsChanged();
    // A search's answer (titles or failure) was taken; dropped answers do not count.
    void searchFinished();

private:
    void _onQueryChanged(const QString &text);
    QCoro::Task<void> _performSearch();
    void _onTypeSelected(const QString &value);
    void _onProfileChanged();
    [[nodiscard]] QVariantList typeValues() const;

    QTimer _debounce;
    QString _query;
    QString _selectedType;
    bool _isLoading = false;
    bool _searchFailed = false;
    MediaItemListModel *_results = nullptr;
    // The trimmed query whose answer is shown.
    QString _resultsQuery;

    bool _isOpen = false;
    // The newest search; answers of older ones are dropped.
    quint64 _generation = 0;
    QMetaObject::Connection _profileConnection;
};

} // namespace zentu
