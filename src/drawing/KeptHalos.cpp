#include <QFontMetricsF>
#include <QGlyphRun>
#include <QMutexLocker>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTransform>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "drawing/KeptHalos.h"

#include "drawing/ShapedTexts.h"

namespace {

// Device coordinates beyond this are never handed to QPainter.
constexpr double kLargestDevice = 1e6;
// A text's layout places its glyphs on a grid of 64ths of a pixel.
constexpr int kSubpixels = 64;
// Past so many faces the store of letters starts anew.
constexpr size_t kFaces = 1024;
// A halo's image is kept only up to so many pixels.
constexpr qint64 kLargestHalo = 4'000'000;

// The halo around the letters' shapes: their outline stroked in white as wide as the halo on
// either side, and the shapes filled: a map's halo, never a box.
QPen haloPen(double width) { return QPen(Qt::white, 2 * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Halos' covers added up byte by byte, each byte no more than full: a white halo's pixel has its
// cover in all four of its premultiplied channels.
void addCovers(uchar* into, const uchar* from, int bytes) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 16 <= bytes; i += 16) {
        const __m128i sum = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(into + i)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + i), sum);
    }
#endif
    for (; i < bytes; ++i) {
        const unsigned sum = unsigned(into[i]) + from[i];
        into[i] = static_cast<uchar>(sum > 255 ? 255 : sum);
    }
}

// Whether two outlines are the same element for element, but for a millionth of a pixel.
bool sameOutline(const QPainterPath& a, const QPainterPath& b) {
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i), q = b.elementAt(i);
        if (p.type != q.type || std::abs(p.x - q.x) >= 1e-6 || std::abs(p.y - q.y) >= 1e-6)
            return false;
    }
    return true;
}

// Whether every pixel of a halo's image is white or clear, none between (0xffffffff or 0 in
// premultiplied 32-bit pixels).
bool hardPixels(const QImage& image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != 0 && line[x] != 0xffffffff)
                return false;
    }
    return true;
}

// A screen halo laid over the picture the painter paints, its top left corner at `at`. One of hard
// pixels (each white or clear) laid on a picture of 32-bit pixels the painter paints as it is (no
// transform, clip or other composition, the picture not shared) sets its white pixels there, as
// the painter's drawing of it would, without the painter's work for each image; any other halo is
// drawn by the painter.
void layHalo(QPainter& painter, QPoint at, const KeptHalos::Halo& halo) {
    QPaintDevice* device = painter.device();
    QImage* picture = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    const bool straight = halo.hard && picture && picture->isDetached() &&
                          (picture->format() == QImage::Format_RGB32 || picture->format() == QImage::Format_ARGB32 ||
                           picture->format() == QImage::Format_ARGB32_Premultiplied) &&
                          halo.image.format() == QImage::Format_ARGB32_Premultiplied && painter.transform().isIdentity() &&
                          !painter.hasClipping() && painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                          painter.opacity() == 1;
    if (!straight) {
        painter.drawImage(at, halo.image);
        return;
    }
    const QRect area = QRect(at, halo.image.size()).intersected(picture->rect());
    if (area.isEmpty())
        return;
    uchar* const bits = picture->bits();
    const qsizetype stride = picture->bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(halo.image.constScanLine(y - at.y())) + (area.left() - at.x());
        QRgb* into = reinterpret_cast<QRgb*>(bits + y * stride) + area.left();
        // White over any pixel is white, clear over it leaves it: the halo's pixel or'ed in.
        for (int x = 0; x < area.width(); ++x)
            into[x] |= from[x];
    }
}

// An image painted once and kept: its pixels kept without the paint engine its painting left with
// them (two kilobytes and more an image, a fifth of the store's memory on a large drawing).
void keepWithoutEngine(QImage& image) { image = image.copy(); }

// A halo painted into an image of its own (smoothed or not, as the picture it is laid on), white
// where it is, clear elsewhere: around the outline `outlineAt(origin)` gives, its bounds `bounds`
// moved by `origin`, the image's point where the outline's own origin falls. None where the image
// would be too large to keep.
// With `stroke`, the outline's stroke made before (where it is not moved: a stroke moved is the
// stroke of the outline moved) is filled instead of stroking the outline again.
template <class Outline>
std::unique_ptr<KeptHalos::Halo> haloImage(const QRectF& bounds, double width, Outline&& outlineAt, bool smooth = false,
                                           const QPainterPath* stroke = nullptr, QPointF strokeAt = QPointF()) {
    const int margin = static_cast<int>(std::ceil(width)) + 2;
    const QPoint origin(margin - static_cast<int>(std::floor(bounds.left())),
                        margin - static_cast<int>(std::floor(bounds.top())));
    const QSize size(static_cast<int>(std::ceil(bounds.right())) + origin.x() + margin,
                     static_cast<int>(std::ceil(bounds.bottom())) + origin.y() + margin);
    if (size.width() <= 0 || size.height() <= 0 || qint64(size.width()) * size.height() > kLargestHalo)
        return nullptr;
    auto halo = std::make_unique<KeptHalos::Halo>();
    halo->image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    halo->image.fill(Qt::transparent);
    halo->origin = origin;
    QPainter painter(&halo->image);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    if (stroke) {
        painter.fillPath(stroke->translated(strokeAt).translated(origin), Qt::white);
        painter.fillPath(outlineAt(origin), Qt::white);
    } else {
        paintHalo(painter, outlineAt(origin), width);
    }
    painter.end();
    keepWithoutEngine(halo->image);
    halo->hard = !smooth && hardPixels(halo->image);
    return halo;
}

// A screen text's halo painted once into an image of its own (white where the halo is, clear
// elsewhere), kept in `halos` under its font, resolution and width: painted without smoothing,
// its pixels are those the stroke gives on the picture, moved by whole pixels. Nothing where the
// image would be too large to keep.
const KeptHalos::Halo* screenHalo(QCache<QString, KeptHalos::Halo>& halos, const QFont& font,
                                  const QFontMetricsF& deviceMetrics, const QString& key, const QString& text,
                                  double width) {
    const double ascent = deviceMetrics.ascent();
    const QRectF bounds = letterShapes(font, deviceMetrics, text, QPointF(0, ascent)).boundingRect();
    std::unique_ptr<KeptHalos::Halo> halo = haloImage(bounds, width, [&](QPoint origin) {
        return letterShapes(font, deviceMetrics, text, QPointF(origin.x(), origin.y() + ascent));
    });
    if (!halo)
        return nullptr;
    const qsizetype cost = halo->image.sizeInBytes();
    const KeptHalos::Halo* kept = halo.get();
    // An image dearer than the whole store is dropped by the insertion itself.
    return halos.insert(key, halo.release(), cost) ? kept : nullptr;
}

}  // namespace

QPainterPath letterShapes(const QFont& font, const QFontMetricsF& deviceMetrics, const QString& text, QPointF baseline) {
    QPainterPath shapes;
    shapes.addText(QPointF(0, 0), font, text);
    const double onScreen = QFontMetricsF(font).horizontalAdvance(text);
    const double k = onScreen > 0 ? deviceMetrics.horizontalAdvance(text) / onScreen : 1;
    return QTransform::fromTranslate(baseline.x(), baseline.y()).scale(k, k).map(shapes);
}

void paintHalo(QPainter& painter, const QPainterPath& shapes, double width) {
    painter.strokePath(shapes, haloPen(width));
    painter.fillPath(shapes, Qt::white);
}

KeptHalos::KeptHalos() : m_halos(kBytes), m_texts(kTextBytes), m_letters(kLetterBytes) {}

KeptHalos::~KeptHalos() = default;

void KeptHalos::forget() {
    m_texts.clear();
    m_letters.clear();
    m_faces.clear();
    m_lastFace = -1;
}

int KeptHalos::faceOf(const QString& fontKey, const QRawFont& raw, double width, bool smooth) {
    if (!raw.isValid())
        return -1;
    const QString family = raw.familyName(), style = raw.styleName();
    const double pixelSize = raw.pixelSize();
    const int weight = raw.weight(), slant = static_cast<int>(raw.style());
    const auto same = [&](const Face& face) {
        return face.pixelSize == pixelSize && face.weight == weight && face.slant == slant && face.width == width &&
               face.smooth == smooth && face.family == family && face.style == style && face.fontKey == fontKey;
    };
    // A text's glyphs are mostly of one face: the last one is looked at first.
    if (m_lastFace >= 0 && same(m_faces[static_cast<size_t>(m_lastFace)]))
        return m_lastFace;
    const auto found = std::find_if(m_faces.begin(), m_faces.end(), same);
    if (found != m_faces.end())
        return m_lastFace = static_cast<int>(found - m_faces.begin());
    if (m_faces.size() >= kFaces)
        return -1;
    m_faces.push_back({fontKey, family, style, pixelSize, weight, slant, width, smooth, true, {}, {}});
    return m_lastFace = static_cast<int>(m_faces.size()) - 1;
}

QPainterPath KeptHalos::outlineAt(const Letter& letter) {
    const Face& face = m_faces[static_cast<size_t>(letter.face)];
    return face.outlines.value(letter.glyph).translated(double(letter.x64) / kSubpixels, double(letter.y64) / kSubpixels);
}

bool KeptHalos::layOutLetters(const QList<QGlyphRun>& runs, double ascent, const QString& fontKey, double width,
                              bool smooth, std::vector<Letter>& letters) {
    if (runs.isEmpty())
        return false;
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        const int face = run.isRightToLeft() ? -1 : faceOf(fontKey, raw, width, smooth);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (face < 0 || !m_faces[static_cast<size_t>(face)].exact || glyphs.size() != positions.size())
            return false;
        // The outlines of glyphs met for the first time, while their font is at hand.
        QHash<quint32, QPainterPath>& outlines = m_faces[static_cast<size_t>(face)].outlines;
        for (quint32 glyph : glyphs)
            if (!outlines.contains(glyph))
                outlines.insert(glyph, raw.pathForGlyph(glyph));
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // The glyph's origin from the text's top left corner, the baseline an ascent below it.
            const QPointF at(positions[i].x(), positions[i].y() + ascent);
            const double x = std::floor(at.x()), y = std::floor(at.y());
            const double x64 = (at.x() - x) * kSubpixels, y64 = (at.y() - y) * kSubpixels;
            if (x64 != std::floor(x64) || y64 != std::floor(y64) || std::abs(x) >= kLargestDevice ||
                std::abs(y) >= kLargestDevice)
                return false;
            letters.push_back({face, glyphs[i], QPoint(static_cast<int>(x), static_cast<int>(y)), static_cast<int>(x64),
                               static_cast<int>(y64)});
        }
    }
    return true;
}

KeptHalos::Letters* KeptHalos::lettersOf(const QFont& font, const QFontMetricsF& deviceMetrics, bool smooth,
                                         const QString& fontKey, const QString& key, const QString& text,
                                         const QList<QGlyphRun>& runs, double width) {
    if (Letters* found = m_texts.object(key))
        return found;
    if (m_faces.size() >= kFaces)
        forget();
    auto letters = std::make_unique<Letters>();
    // The letters' outlines are those of the text's outline only where the outline is the glyphs'
    // alone: no line under, over or through it, no tab, left to right.
    const bool plain = ShapedTexts::plain(font, text);
    const double ascent = deviceMetrics.ascent();
    if (plain && smooth) {
        // A smoothed picture's letters lie as its text is laid out on it.
        letters->split = layOutLetters(runs, ascent, fontKey, width, true, letters->letters);
    } else if (plain && deviceMetrics.fontDpi() == QFontMetricsF(font).fontDpi()) {
        // The screen's halos are those of the text's outline laid out as the screen does (at the
        // same resolution: one engine, letterShapes scales by nothing).
        const size_t knownFaces = m_faces.size();
        bool split = layOutLetters(runs, ascent, fontKey, width, false, letters->letters);
        if (split && m_faces.size() > knownFaces) {
            // A face met for the first time: its letters put together must give the text's outline
            // but for the rounding of their curves' control points (an engine whose glyphs'
            // outlines differ from its text's, a bitmap font, is never split).
            QPainterPath together;
            for (const Letter& letter : letters->letters)
                together.addPath(outlineAt(letter).translated(letter.whole));
            const bool same = sameOutline(together, letterShapes(font, deviceMetrics, text, QPointF(0, ascent)));
            for (size_t face = knownFaces; face < m_faces.size(); ++face)
                m_faces[face].exact = same;
            split = same;
        }
        letters->split = split;
    }
    if (!letters->split)
        letters->letters.clear();
    const qsizetype cost = qsizetype(sizeof(Letters) + letters->letters.size() * sizeof(Letter)) + key.size() * 2;
    Letters* kept = letters.get();
    return m_texts.insert(key, letters.release(), cost) ? kept : nullptr;
}

const KeptHalos::Halo* KeptHalos::letterHalo(const Letter& letter) {
    const quint64 key = quint64(letter.face) << 44 | quint64(letter.y64) << 38 | quint64(letter.x64) << 32 | letter.glyph;
    if (const Halo* found = m_letters.object(key))
        return found;
    const QPainterPath outline = outlineAt(letter);
    std::unique_ptr<Halo> halo = std::make_unique<Halo>();
    if (!outline.isEmpty()) {
        // The glyph's stroke made once, for each fraction of a pixel its halo is painted at.
        Face& face = m_faces[static_cast<size_t>(letter.face)];
        auto stroke = face.strokes.constFind(letter.glyph);
        if (stroke == face.strokes.constEnd())
            stroke = face.strokes.insert(letter.glyph, QPainterPathStroker(haloPen(face.width)).createStroke(face.outlines.value(letter.glyph)));
        halo = haloImage(outline.boundingRect(), face.width, [&outline](QPoint origin) { return outline.translated(origin); },
                         face.smooth, &*stroke, QPointF(double(letter.x64) / kSubpixels, double(letter.y64) / kSubpixels));
        if (!halo)
            return nullptr;
    }
    const qsizetype cost = std::max<qsizetype>(halo->image.sizeInBytes(), 1) + qsizetype(sizeof(Halo));
    const Halo* kept = halo.get();
    return m_letters.insert(key, halo.release(), cost) ? kept : nullptr;
}

bool KeptHalos::paintText(QPainter& painter, const QFont& font, const QFontMetricsF& deviceMetrics,
                          const QString& fontKey, const QString& text, const QList<QGlyphRun>& runs, double width,
                          QPoint at) {
    const QMutexLocker lock(&m_lock);
    const QString key = fontKey + text;
    const Halo* whole = m_halos.object(key);
    if (!whole) {
        Letters* letters = lettersOf(font, deviceMetrics, false, fontKey, key, text, runs, width);
        if (!letters || !letters->split) {
            whole = screenHalo(m_halos, font, deviceMetrics, key, text, width);
        } else {
            // The letters' images and where they lie from the text's corner; none where one is too
            // large to keep.
            QRect bounds;
            bool kept = true;
            for (const Letter& letter : letters->letters)
                if (const Halo* halo = letterHalo(letter)) {
                    if (!halo->image.isNull())
                        bounds |= QRect(letter.whole - halo->origin, halo->image.size());
                } else {
                    kept = false;
                }
            const qsizetype cost = qint64(bounds.width()) * bounds.height() * 4 + qsizetype(sizeof(Halo));
            if (kept && ++letters->uses >= 2 && !bounds.isEmpty() &&
                qint64(bounds.width()) * bounds.height() <= kLargestHalo && m_halos.totalCost() + cost <= m_halos.maxCost()) {
                auto halo = std::make_unique<Halo>();
                halo->image = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
                halo->image.fill(Qt::transparent);
                halo->origin = -bounds.topLeft();
                halo->hard = true;
                {
                    QPainter into(&halo->image);
                    for (const Letter& letter : letters->letters)
                        if (const Halo* part = letterHalo(letter); part && !part->image.isNull()) {
                            into.drawImage(letter.whole - part->origin + halo->origin, part->image);
                            halo->hard = halo->hard && part->hard;
                        }
                }
                keepWithoutEngine(halo->image);
                const Halo* made = halo.get();
                const qsizetype bytes = halo->image.sizeInBytes();
                whole = m_halos.insert(key, halo.release(), bytes) ? made : nullptr;
            }
            if (!whole) {
                for (const Letter& letter : letters->letters) {
                    if (const Halo* halo = letterHalo(letter)) {
                        if (!halo->image.isNull())
                            layHalo(painter, at + letter.whole - halo->origin, *halo);
                    } else {
                        // Too large to keep: stroked where it stands.
                        paintHalo(painter, outlineAt(letter).translated(at + letter.whole), width);
                    }
                }
                return true;
            }
        }
    }
    if (!whole)
        return false;
    layHalo(painter, at - whole->origin, *whole);
    return true;
}

bool KeptHalos::paintSmoothText(QPainter& painter, const QFont& font, const QFontMetricsF& deviceMetrics,
                                const QString& fontKey, const QString& text, const QList<QGlyphRun>& runs,
                                double width, QPointF at) {
    const QMutexLocker lock(&m_lock);
    Letters* letters = lettersOf(font, deviceMetrics, true, fontKey, fontKey + text, text, runs, width);
    if (!letters || !letters->split)
        return false;
    // Each letter's halo at its origin on the picture, taken to the nearest step: the image kept
    // for that fraction, laid at the whole pixel.
    struct Placed {
        QPoint pixel;
        const Halo* halo;
    };
    std::vector<Placed> placed;
    placed.reserve(letters->letters.size());
    QRect bounds;
    for (const Letter& letter : letters->letters) {
        const double x = std::round((at.x() + letter.whole.x() + double(letter.x64) / kSubpixels) * kSmoothSteps);
        const double y = std::round((at.y() + letter.whole.y() + double(letter.y64) / kSubpixels) * kSmoothSteps);
        const double wholeX = std::floor(x / kSmoothSteps), wholeY = std::floor(y / kSmoothSteps);
        if (std::abs(wholeX) >= kLargestDevice || std::abs(wholeY) >= kLargestDevice)
            continue;
        const QPoint pixel(static_cast<int>(wholeX), static_cast<int>(wholeY));
        const Letter stepped{letter.face, letter.glyph, QPoint(),
                             static_cast<int>(x - wholeX * kSmoothSteps) * (kSubpixels / kSmoothSteps),
                             static_cast<int>(y - wholeY * kSmoothSteps) * (kSubpixels / kSmoothSteps)};
        const Halo* halo = letterHalo(stepped);
        if (!halo) {
            // Too large to keep: stroked where it stands.
            paintHalo(painter, outlineAt(stepped).translated(pixel), width);
            continue;
        }
        if (halo->image.isNull())
            continue;
        placed.push_back({pixel - halo->origin, halo});
        bounds |= QRect(pixel - halo->origin, halo->image.size());
    }
    if (placed.size() == 1) {
        painter.drawImage(placed.front().pixel, placed.front().halo->image);
        return true;
    }
    if (placed.empty())
        return true;
    if (qint64(bounds.width()) * bounds.height() > kLargestHalo)
        return false;
    // The letters' covers added up (as a stroke of all their outlines covers a pixel its parts
    // cover together) into the text's own, laid over the picture at once. A halo is white: each
    // pixel's four premultiplied channels are its cover.
    if (m_smooth.width() < bounds.width() || m_smooth.height() < bounds.height())
        m_smooth = QImage(std::max(m_smooth.width(), bounds.width()), std::max(m_smooth.height(), bounds.height()),
                          QImage::Format_ARGB32_Premultiplied);
    const qsizetype lineBytes = m_smooth.bytesPerLine();
    uchar* const rows = m_smooth.bits();
    for (int y = 0; y < bounds.height(); ++y)
        std::fill_n(rows + y * lineBytes, 4 * bounds.width(), uchar(0));
    for (const Placed& p : placed) {
        const QImage& image = p.halo->image;
        const QPoint at = p.pixel - bounds.topLeft();
        const int height = image.height(), bytes = 4 * image.width();
        for (int y = 0; y < height; ++y)
            addCovers(rows + (at.y() + y) * lineBytes + 4 * at.x(), image.constScanLine(y), bytes);
    }
    painter.drawImage(bounds.topLeft(), m_smooth, QRect(QPoint(0, 0), bounds.size()));
    return true;
}
