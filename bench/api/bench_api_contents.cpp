// How much a contents answer costs us beyond parsing it: decode (UTF-8 check, nesting
// scan, ordered JSON), read every title, and fold series seasons together. Reported as a
// ratio to nlohmann's plain parse of the same bytes, plus how grouping scales, which must
// stay close to linear.
//
// Run: bench_api_contents [titles]   (default 10000)

#include "CatalogGrouping.h"
#include "CatalogReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <vector>

using namespace zentu;

namespace {

// A realistic mix: two thirds movies, the rest series and anime with 1 to 5 season entries
// each, as the service lists them.
QByteArray makeContents(int titles) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    int show = 0;
    while (static_cast<int>(items.size()) < titles) {
        const int n = static_cast<int>(items.size());
        if (n % 3 != 2) {
            items.push_back({{"_id", "m" + std::to_string(n)},
                             {"title", "Película número " + std::to_string(n)},
                             {"year", std::to_string(1980 + n % 45)},
                             {"rating", "7.4"},
                             {"synopsis", "Una historia de prueba con algo de texto para leer."},
                             {"genres", {"Drama", "Acción"}},
                             {"type", "movie"},
                             {"poster", "/img/m" + std::to_string(n) + ".jpg"},
                             {"banner_url", "https://cdn.example/b.jpg"},
                             {"partes", {"https://t.me/c/1/" + std::to_string(n)}}});
            continue;
        }
        const int seasons = 1 + show % 5;
        for (int s = 0; s < seasons && static_cast<int>(items.size()) < titles; ++s) {
            items.push_back({{"_id", "s" + std::to_string(show) + "_" + std::to_string(s)},
                             {"title", "Serie " + std::to_string(show)},
                             {"year", std::to_string(2000 + s)},
                             {"type", show % 2 ? "anime" : "Serie"},
                             {"temporada", "T" + std::to_string(s + 1)},
                             {"genre", "Drama, Misterio"},
                             {"image_url", "img/s.jpg"},
                             {"episodesTotal", 10},
                             {"partes", {"https://t.me/c/2/1", "https://t.me/c/2/2"}}});
        }
        ++show;
    }
    return QByteArray::fromStdString(nlohmann::ordered_json{{"items", items}}.dump());
}

// Median of several runs, in milliseconds.
double medianMs(const std::function<void()> &work, int runs = 9) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int titles = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10000;
    QTextStream out(stdout);

    const QByteArray body = makeContents(titles);
    std::size_t sink = 0;

    const double plain = medianMs([&] {
        const auto parsed = nlohmann::json::parse(body.cbegin(), body.cend());
        sink += parsed.size();
    });
    const double ours = medianMs([&] {
        const auto items = CatalogReader::readContents(body);
        const QList<MediaItem> grouped = CatalogGrouping::groupSeriesAndAnime(*items);
        sink += static_cast<std::size_t>(grouped.size());
    });

    // Grouping alone, at n and 4n titles: linear work grows about 4x, quadratic 16x.
    const auto small = *CatalogReader::readContents(makeContents(titles));
    const auto large = *CatalogReader::readContents(makeContents(titles * 4));
    const double groupSmall = medianMs([&] {
        sink += static_cast<std::size_t>(CatalogGrouping::groupSeriesAndAnime(small).size());
    });
    const double groupLarge = medianMs([&] {
        sink += static_cast<std::size_t>(CatalogGrouping::groupSeriesAndAnime(large).size());
    });

    out << "titles: " << titles << ", body: " << body.size() / 1024 << " KiB\n";
    out << "plain nlohmann parse:          " << plain << " ms\n";
    out << "decode + read + group (ours):  " << ours << " ms\n";
    out << "ratio ours / plain parse:      " << ours / plain << "\n";
    out << "grouping " << titles << " titles: " << groupSmall << " ms; " << titles * 4
        << " titles: " << groupLarge << " ms; growth x" << groupLarge / groupSmall
        << " for 4x the titles\n";
    out << "(checksum " << sink << ")\n";
    return 0;
}
