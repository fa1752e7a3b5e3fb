/*
 * Paints posters, banners, thumbnails and avatars as in-memory images from a few strings. For all
 * but the avatar, the seed text is hashed, and the hash picks palette, glow position and motif, so
 * the same seed gives the same background each time. The background is painted first and any text
 * goes on top, with titles passing through a routine that wraps and shrinks them to their box. The
 * only thing the functions share is the constant palette table.
 */
#include "ArtworkPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>

namespace zentu::devserver {

namespace {
// The first two colours are the ends of the diagonal gradient; the third tints the light spot and,
// lightened, the kicker text.
struct Palette {
    QColor top;
    QColor bottom;
    QColor glow;
};

// Hand-picked so that white type reads well on every one of them.
const Palette kPalettes[] = {
    {QColor(0x0f, 0x20, 0x27), QColor(0x2c, 0x53, 0x64), QColor(0x64, 0xd2, 0xff)},
    {QColor(0x3a, 0x1c, 0x71), QColor(0xd7, 0x6d, 0x77), QColor(0xff, 0xaf, 0x7b)},
    {QColor(0x13, 0x4e, 0x5e), QColor(0x71, 0xb2, 0x80), QColor(0xe8, 0xf5, 0xc8)},
    {QColor(0x42, 0x27, 0x5a), QColor(0x73, 0x4b, 0x6d), QColor(0xff, 0x6f, 0xd8)},
    {QColor(0x14, 0x1e, 0x30), QColor(0x24, 0x3b, 0x55), QColor(0xff, 0xb3, 0x47)},
    {QColor(0x5a, 0x0e, 0x24), QColor(0xa4, 0x1d, 0x3a), QColor(0xff, 0xd1, 0x66)},
    {QColor(0x0b, 0x48, 0x6b), QColor(0xf5, 0x6b, 0x2a), QColor(0xff, 0xe0, 0x66)},
    {QColor(0x1d, 0x2b, 0x64), QColor(0x68, 0x43, 0x8f), QColor(0x00, 0xe5, 0xff)},
    {QColor(0x23, 0x07, 0x4d), QColor(0xcc, 0x53, 0x33), QColor(0xff, 0x8a, 0x5b)},
    {QColor(0x00, 0x46, 0x7f), QColor(0x00, 0x9a, 0x8e), QColor(0xa5, 0xff, 0xd6)},
    {QColor(0x2b, 0x2b, 0x2b), QColor(0x5c, 0x25, 0x8d), QColor(0xd0, 0x80, 0xff)},
    {QColor(0x3e, 0x1f, 0x0d), QColor(0x9a, 0x5b, 0x13), QColor(0xff, 0xe0, 0x9a)},
};

// Murmur3's finaliser: spreads nearby seeds over all bits.
quint32 mix(quint32 value) {
    // The multiplications wrap modulo 2^32 by design, and unsigned arithmetic makes that well
    // defined.
    value ^= value >> 16;
    value *= 0x85ebca6bu;
    value ^= value >> 13;
    value *= 0xc2b2ae35u;
    value ^= value >> 16;
    return value;
}

quint32 hashOf(const QString &text) {
    quint32 hash = 2166136261u; // FNV-1a
    for (const char c : text.toUtf8()) {
        // Plain char may be signed; without the cast, a byte from 0x80 up would be sign-extended
        // and change the upper bits, giving another hash for accented text.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

QFont interFont(qreal pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("Inter"));
    // Qt rejects a pixel size of 0, so very small requests are raised to 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintBackground(QPainter &painter, const QRectF &area, quint32 hash) {
    // Adding, removing or reordering palettes changes the look of existing titles, since the index
    // is the hash modulo the table's size.
    const Palette &palette = kPalettes[hash % std::size(kPalettes)];
    QLinearGradient base(area.topLeft(), area.bottomRight());
    base.setColorAt(0, palette.top);
    base.setColorAt(1, palette.bottom);
    painter.fillRect(area, base);

    const qreal w = area.width(), h = area.height();
    // Other bits of the hash place the glow: a remainder of 50 puts it at 0.2 + 0.6 * 0.5, half
    // the width. Positions here and below are measured from the origin, so the area has to start
    // at (0, 0), as image.rect() does.
    const QPointF glowCentre(w * (0.2 + 0.6 * ((hash >> 8) % 100) / 100.0),
                             h * (0.15 + 0.4 * ((hash >> 16) % 100) / 100.0));
    QRadialGradient glow(glowCentre, qMax(w, h) * 0.6);
    QColor glowColour = palette.glow;
    glowColour.setAlphaF(0.55f);
    glow.setColorAt(0, glowColour);
    // The outer stop keeps the hue and only drops the alpha to 0, so the glow fades out without
    // turning darker.
    glowColour.setAlphaF(0);
    glow.setColorAt(1, glowColour);
    painter.fillRect(area, glow);

    // One of three motifs gives titles of the same palette different faces.
    painter.setPen(Qt::NoPen);
    QColor motif = Qt::white;
    switch ((hash >> 4) % 3) {
    case 0:
        for (int i = 0; i < 4; ++i) {
            motif.setAlphaF(0.05f + 0.03f * float(i));
            painter.setBrush(motif);
            // Circles around one centre shrink from 0.55 to 0.25 of the longer side while their
            // alpha rises from 0.05 to 0.14, so the overlap brightens towards the middle.
            const qreal r = qMax(w, h) * (0.55 - 0.1 * i);
            painter.drawEllipse(QPointF(w * 0.85, h * 0.2), r, r);
        }
        break;
    case 1:
        for (int i = 0; i < 6; ++i) {
            motif.setAlphaF(0.06f);
            painter.setBrush(motif);
            QPainterPath band;
            // Each slanted band is 0.12 of the width across and leans right by half the width: the
            // first runs from -0.4 at the bottom edge to 0.1 at the top.
            const qreal x = w * (i * 0.3 - 0.4);
            band.addPolygon(QPolygonF({QPointF(x, h), QPointF(x + w * 0.12, h),
                                       QPointF(x + w * 0.62, 0), QPointF(x + w * 0.5, 0)}));
            painter.drawPath(band);
        }
        break;
    default:
        for (int i = 0; i < 18; ++i) {
            // Mixing the index into the hash gives each dot its own bits, and separate shifts take
            // alpha, radius and position from them. The centres stay in the upper 60 % of the
            // height.
            const quint32 dot = mix(hash + quint32(i) * 0x9e3779b9u);
            motif.setAlphaF(0.04f + 0.08f * float(dot % 7) / 7.0f);
            painter.setBrush(motif);
            const qreal r = qMin(w, h) * (0.02 + 0.08 * ((dot >> 5) % 10) / 10.0);
            painter.drawEllipse(
                QPointF(w * ((dot >> 9) % 100) / 100.0, h * 0.6 * ((dot >> 17) % 100) / 100.0), r,
                r);
        }
        break;
    }

    // Darken the lower part so the type always stands out.
    QLinearGradient shade(QPointF(0, h * 0.35), QPointF(0, h));
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 200));
    painter.fillRect(area, shade);
}

// Lays out `text` in at most `maxLines` lines of `width`, shrinking the font until it fits,
// and returns the laid-out lines' total height.
qreal drawWrapped(QPainter &painter, const QString &text, QFont font, const QRectF &box,
                  int maxLines, Qt::Alignment vertical) {
    QTextLayout layout(text, font);
    for (;;) {
        layout.setFont(font);
        layout.beginLayout();
        qreal height = 0;
        int lines = 0;
        bool overflow = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            line.setPosition(QPointF(0, height));
            // Advances by slightly less than the full line height, which sets the lines closer
            // together.
            height += line.height() * 0.92;
            // There are two ways not to fit: too many lines, or a single word wider than the box,
            // which wrapping cannot break. The box's height is not tested; it serves only to place
            // the text.
            if (++lines > maxLines || line.naturalTextWidth() > box.width() + 1)
                overflow = true;
        }
        layout.endLayout();
        // At 12 px or less the text is drawn even if it overflows, which guarantees that the loop
        // ends.
        if (!overflow || font.pixelSize() <= 12) {
            qreal top = box.top();
            if (vertical == Qt::AlignBottom)
                top = box.bottom() - height;
            else if (vertical == Qt::AlignVCenter)
                top = box.top() + (box.height() - height) / 2;
            layout.draw(&painter, QPointF(box.left(), top));
            return height;
        }
        // Rounding down makes each pass strictly smaller: 46, 41, 36, 32 and so on.
        font.setPixelSize(int(font.pixelSize() * 0.9));
    }
}

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void drawBrand(QPainter &painter, qreal x, qreal y, qreal size) {
    painter.setPen(QColor(255, 255, 255, 200));
    QFont font = interFont(size, QFont::Black);
    font.setLetterSpacing(QFont::PercentageSpacing, 130);
    painter.setFont(font);
    // drawText takes the baseline, so the size is added to make y the top of the word.
    painter.drawText(QPointF(x, y + size), QStringLiteral("ZENTU"));
}

QImage titled(int width, int height, const ArtworkPainter::Text &text, qreal titleSize,
              qreal margin, qreal titleWidthShare, int maxLines) {
    QImage image = canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const quint32 hash = hashOf(text.seedText);
    paintBackground(painter, image.rect(), hash);
    drawBrand(painter, margin, margin, titleSize * 0.32);

    const qreal footerSize = titleSize * 0.34;
    // The layout grows upwards from here: footer, then title, then kicker, each placed by what
    // lies below it.
    qreal bottom = height - margin;
    if (!text.footer.isEmpty()) {
        painter.setPen(QColor(255, 255, 255, 190));
        painter.setFont(interFont(footerSize, QFont::Medium));
        painter.drawText(QPointF(margin, bottom), text.footer);
        // Only a footer that is present takes space; without one the title moves down to the
        // margin.
        bottom -= footerSize * 1.8;
    }
    painter.setPen(Qt::white);
    // For a 480 px thumbnail with margin 22 and share 0.9 the box is 436 * 0.9 = 392.4 px wide.
    const QRectF titleBox(margin, margin * 2, (width - 2 * margin) * titleWidthShare,
                          bottom - margin * 2);
    const qreal titleHeight = drawWrapped(painter, text.title, interFont(titleSize, QFont::Black),
                                          titleBox, maxLines, Qt::AlignBottom);
    if (!text.kicker.isEmpty()) {
        QFont kicker = interFont(footerSize * 0.9, QFont::Bold);
        kicker.setLetterSpacing(QFont::PercentageSpacing, 115);
        painter.setFont(kicker);
        // Uses the same palette index as paintBackground, so the kicker matches the glow behind
        // it.
        painter.setPen(kPalettes[hash % std::size(kPalettes)].glow.lighter(130));
        // Needs the height returned by drawWrapped, because the title may have wrapped or shrunk;
        // the kicker's baseline sits just above its first line.
        painter.drawText(QPointF(margin, bottom - titleHeight - footerSize * 0.6),
                         text.kicker.toUpper());
    }
    return image;
}
} // namespace

// The client lays its own title, badges and metadata over the lower part of posters and
// the left of banners, so the artwork keeps those places free of text: a poster carries its
// title in the upper half, a banner none at all.
QImage ArtworkPainter::poster(const Text &text) {
    constexpr int kWidth = 400;
    constexpr int kHeight = 600;
    constexpr qreal kMargin = 30;
    QImage image = canvas(kWidth, kHeight);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    paintBackground(painter, image.rect(), hashOf(text.seedText));
    painter.setPen(QColor(255, 255, 255, 235));
    // Runs from y = 84 to y = 300, so the title is centred within the upper half of the poster.
    const QRectF titleBox(kMargin, kHeight * 0.14, kWidth - 2 * kMargin, kHeight * 0.36);
    drawWrapped(painter, text.title, interFont(46, QFont::Black), titleBox, 4, Qt::AlignVCenter);
    return image;
}

QImage ArtworkPainter::banner(const Text &text) {
    QImage image = canvas(1280, 720);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paintBackground(painter, image.rect(), hashOf(text.seedText));
    return image;
}

QImage ArtworkPainter::thumbnail(const Text &text) {
    // A 40 px title with a 22 px margin, 90 % of the inner width and at most two lines.
    return titled(480, 270, text, 40, 22, 0.9, 2);
}

QImage ArtworkPainter::avatar(const Text &text) {
    // Unlike the other images this one has an alpha channel, because the corners outside the disc
    // stay transparent.
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 256, 256);
    fill.setColorAt(0, QColor(0x64, 0xd2, 0xff));
    fill.setColorAt(1, QColor(0x00, 0x7a, 0xff));
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0, 0, 256, 256));
    painter.setPen(Qt::white);
    painter.setFont(interFont(120, QFont::Bold));
    // Uses only the first character of the title; an empty title leaves the plain disc.
    painter.drawText(QRectF(0, 0, 256, 256), Qt::AlignCenter, text.title.left(1).toUpper());
    return image;
}

} // namespace zentu::devserver
