/*
 * Draws lines, boxes, circles, dots, text and pictures onto a QImage from coordinates in a scale
 * the caller chooses. setScale has to succeed first: until then devicePoint refuses each point and
 * nothing but clear leaves a mark. A shape's points go through devicePoint to pixels, are snapped
 * to whole pixels when smoothing is off, and are cut to the neighbourhood of the picture before
 * QPainter sees them. Pen, font and text position are state kept between calls, and text is
 * written from the position that setPixel or the text before it left.
 */
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

#include "drawing/DrawingCanvas.h"

#include "drawing/StylePictures.h"

namespace {

// At 96 dots per inch one pixel is 1440 / 96 = 15 twips.
constexpr double kTwipsPerInch = 1440;
constexpr double kScreenDpi = 96;
// Device coordinates beyond this are never handed to QPainter.
constexpr double kLargestDevice = 1e6;
// A circle wider than this many device pixels is drawn as the arc that crosses the picture.
constexpr double kLargestCircle = 1e5;
// An image pixel stretched wider than this many device pixels is filled as a cell of its own.
constexpr double kLargestCell = 16;
// A text's layout places its glyphs on a grid of 64ths of a pixel.
constexpr int kSubpixels = 64;

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

// The painter stays open on the image for the canvas's whole life, so the image must outlive it.
// For a null image, or one the painter cannot open, the painter stays inactive and setScale keeps
// refusing.
DrawingCanvas::DrawingCanvas(QImage& image, bool antialiased) : m_image(image), m_antialiased(antialiased) {
    m_size = image.size();
    // Whole dots per inch: an image's dots per metre are a rounded figure (3780 for 96 dpi).
    const double dpi = std::round(image.dotsPerMeterX() * 0.0254);
    // An image that states no resolution would give 0 here and a division by zero in widthTwips,
    // so the screen's 96 is used.
    m_dpi = dpi >= 1 ? dpi : kScreenDpi;
    // Pen widths are given in pixels of a 96 dpi screen; at 300 dpi the factor is 3.125, so a pen
    // keeps its width on paper.
    m_pixelScale = m_dpi / kScreenDpi;
    if (!image.isNull() && m_painter.begin(&image)) {
        m_painter.setRenderHint(QPainter::Antialiasing, antialiased);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, antialiased);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    setFont(font);
}

DrawingCanvas::~DrawingCanvas() {
    if (m_painter.isActive())
        m_painter.end();
}

double DrawingCanvas::widthTwips() const { return m_size.width() * kTwipsPerInch / m_dpi; }
double DrawingCanvas::heightTwips() const { return m_size.height() * kTwipsPerInch / m_dpi; }

// Works in pixels, so it needs no scale set.
void DrawingCanvas::clear() {
    if (m_painter.isActive())
        m_painter.fillRect(QRect(QPoint(0, 0), m_size), Qt::white);
}

// Sets which user coordinates fall on the picture's edges. The scale is marked unusable first, so
// a refused call switches drawing off instead of leaving the former scale in force. Edges may run
// either way: with a height of 600, top 300 and bottom 0, m_sy is -2, so y = 300 lands on row 0
// and y = 0 on row 600.
bool DrawingCanvas::setScale(double left, double top, double right, double bottom) {
    m_usable = false;
    if (!m_painter.isActive() || m_size.isEmpty())
        return false;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return false;
    const double sx = m_size.width() / (right - left);
    const double sy = m_size.height() / (bottom - top);
    // Equal edges divide by zero and give an infinite factor; edges so far apart that their
    // difference overflows give 0. Neither can be mapped, and the text code divides by both
    // factors.
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0)
        return false;
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    m_sx = sx;
    m_sy = sy;
    m_usable = true;
    return true;
}

QPointF DrawingCanvas::toDevice(QPointF p) const { return {(p.x() - m_left) * m_sx, (p.y() - m_top) * m_sy}; }

// The gate from user coordinates to pixels. The result is tested again, because a finite point
// times a large factor can overflow to infinity.
bool DrawingCanvas::devicePoint(QPointF p, QPointF& device) const {
    if (!m_usable || !finite(p))
        return false;
    device = toDevice(p);
    return finite(device);
}

// Hard pixels: a user point belongs to the pixel it falls in, and is drawn at that pixel's centre.
QPointF DrawingCanvas::snap(QPointF device) const {
    if (m_antialiased)
        return device;
    return {std::floor(device.x()) + 0.5, std::floor(device.y()) + 0.5};
}

// Liang-Barsky against the picture widened by a margin for the pen. The coordinate of the edge
// a clipped end lies on is set exactly, and both ends are kept within the widened picture, so
// the far ends of a line given in coordinates of any size come out exact where the line is
// level or plumb and within the picture otherwise.
bool DrawingCanvas::clipLine(QPointF& a, QPointF& b) const {
    // Room for the pen's thickness, so that the cut end of a wide line stays out of sight: a pen
    // of 3 at 96 dpi gives a margin of 10.
    const double margin = 4 + 2 * m_penWidth * m_pixelScale;
    const double edges[4] = {-margin, m_size.width() + margin, -margin, m_size.height() + margin};
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // Two finite ends can still lie so far apart that their difference overflows.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - edges[0], edges[1] - a.x(), a.y() - edges[2], edges[3] - a.y()};
    // Each edge narrows the visible share t0..t1 of the line. A negative p means the line enters
    // across that edge and can raise t0; a positive one means it leaves and can lower t1. With p =
    // 0 it runs along the edge and is either wholly beyond it or not limited by it.
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t0) {
                t0 = t;
                edge0 = i;
            }
        } else if (t < t1) {
            t1 = t;
            edge1 = i;
        }
        if (t0 > t1)
            return false;
    }
    // For a level line from x = -1000 to 50 with a margin of 6, t0 is 994 / 1050; x computed from
    // it could be off by a rounding error, so it is set to -6 outright.
    auto place = [&](double t, int edge) {
        QPointF point(a.x() + dx * t, a.y() + dy * t);
        if (edge == 0 || edge == 1)
            point.setX(edges[edge]);
        else if (edge == 2 || edge == 3)
            point.setY(edges[edge]);
        point.setX(std::clamp(point.x(), edges[0], edges[1]));
        point.setY(std::clamp(point.y(), edges[2], edges[3]));
        return point;
    };
    // Both ends are worked out before either is stored, because place reads a through its
    // reference.
    const QPointF start = edge0 >= 0 ? place(t0, edge0) : a;
    const QPointF end = edge1 >= 0 ? place(t1, edge1) : b;
    a = start;
    b = end;
    return finite(a) && finite(b);
}

// Width 0 is Qt's cosmetic pen, one pixel wide at any scale, used for thin lines without
// smoothing. Wide or thin is decided by the width before scaling, so a pen of 1 keeps its dashes
// at a high resolution, while one above 1 is solid whatever the style set.
void DrawingCanvas::applyPen(int colour) {
    QPen pen(ЦветИзЗначения(colour));
    const double width = m_penWidth * m_pixelScale;
    const bool wide = m_penWidth > 1;
    pen.setWidthF(!wide && !m_antialiased ? 0.0 : width);
    if (wide) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setStyle(Qt::SolidLine);
    } else {
        // A printed hairline ends where the line ends.
        if (m_antialiased)
            pen.setCapStyle(Qt::FlatCap);
        switch (m_penStyle) {
        case PenStyle::Solid: pen.setStyle(Qt::SolidLine); break;
        case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
        case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
        case PenStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
        case PenStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
        }
    }
    m_painter.setPen(pen);
}

void DrawingCanvas::line(QPointF a, QPointF b, int colour) {
    QPointF da, db;
    if (!devicePoint(a, da) || !devicePoint(b, db))
        return;
    // Snapping comes before clipping: moving a cut end to a pixel centre afterwards would change
    // the line's slope.
    da = snap(da);
    db = snap(db);
    if (!clipLine(da, db))
        return;
    applyPen(colour);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLine(QLineF(da, db));
}

// Goes round the corners through line, so each side is clipped on its own and a box much larger
// than the picture still shows the sides that cross it.
void DrawingCanvas::box(QPointF a, QPointF b, int colour) {
    line(a, QPointF(b.x(), a.y()), colour);
    line(QPointF(b.x(), a.y()), b, colour);
    line(b, QPointF(a.x(), b.y()), colour);
    line(QPointF(a.x(), b.y()), a, colour);
}

// Without smoothing, edges at 2.3 and 5.7 become 2 and 6 and fill pixels 2 to 5, and two equal
// corners fill one pixel. With smoothing the edges stay where they fall, and a box of no width
// draws nothing.
void DrawingCanvas::filledBox(QPointF a, QPointF b, int colour) {
    QPointF da, db;
    if (!devicePoint(a, da) || !devicePoint(b, db))
        return;
    double x0 = std::min(da.x(), db.x()), x1 = std::max(da.x(), db.x());
    double y0 = std::min(da.y(), db.y()), y1 = std::max(da.y(), db.y());
    if (!m_antialiased) {
        // Both corner pixels belong to the box.
        x0 = std::floor(x0);
        y0 = std::floor(y0);
        x1 = std::floor(x1) + 1;
        y1 = std::floor(y1) + 1;
    }
    // Keeps huge coordinates from the painter. A box off the picture comes out inverted and is
    // dropped below: in a picture 800 wide, one from 900 to 950 ends at 801.
    x0 = std::max(x0, -1.0);
    y0 = std::max(y0, -1.0);
    x1 = std::min(x1, m_size.width() + 1.0);
    y1 = std::min(y1, m_size.height() + 1.0);
    if (x1 <= x0 || y1 <= y0)
        return;
    m_painter.fillRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)), ЦветИзЗначения(colour));
}

void DrawingCanvas::circle(QPointF centre, double radius, int colour) {
    QPointF c;
    if (!devicePoint(centre, c) || !std::isfinite(radius))
        return;
    // The horizontal factor alone sets the radius, so the circle stays round where the two factors
    // differ; abs takes care of a mirrored scale or a negative radius.
    const double r = std::abs(radius * m_sx);
    if (!std::isfinite(r))
        return;
    c = snap(c);
    const double pen = 2 + m_penWidth * m_pixelScale;
    // Left out when it misses the picture, or when its outline passes around it.
    const double nearestX = std::clamp(c.x(), 0.0, double(m_size.width()));
    const double nearestY = std::clamp(c.y(), 0.0, double(m_size.height()));
    if (std::hypot(c.x() - nearestX, c.y() - nearestY) > r + pen)
        return;
    // The distance to the picture's farthest corner. If even that lies inside the circle by more
    // than the pen, no outline can be seen, and the fill, if there is one, covers the whole
    // picture.
    const double farX = std::max(std::abs(c.x()), std::abs(c.x() - m_size.width()));
    const double farY = std::max(std::abs(c.y()), std::abs(c.y() - m_size.height()));
    const bool covers = std::hypot(farX, farY) < r - pen;
    if (covers) {
        if (m_fillSolid)
            m_painter.fillRect(QRect(QPoint(0, 0), m_size), ЦветИзЗначения(m_fillColour));
        return;
    }
    if (r > kLargestCircle) {
        hugeCircle(c, r, colour);
        return;
    }
    applyPen(colour);
    if (m_fillSolid)
        m_painter.setBrush(ЦветИзЗначения(m_fillColour));
    else
        m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(c, r, r);
    // Takes the fill off the painter again, so that it does not carry over to a later shape.
    m_painter.setBrush(Qt::NoBrush);
}

// The part of a very large circle that can cross the picture: every point of the picture lies
// within d of its centre, so the arc within d of it spans at most 2 asin(d / r) either way of
// the direction from the circle's centre to the picture's centre.
void DrawingCanvas::hugeCircle(QPointF c, double r, int colour) {
    const QPointF middle(m_size.width() / 2.0, m_size.height() / 2.0);
    const double d = std::hypot(m_size.width(), m_size.height()) / 2 + 8;
    const double toward = std::atan2(middle.y() - c.y(), middle.x() - c.x());
    // The ratio is held to 1, as asin gives NaN above it, which a picture larger than the circle
    // would cause.
    const double span = 2 * std::asin(std::min(1.0, d / r));
    // The arc is 2 * span * r pixels long and is cut into chords of about 2 pixels. For a picture
    // of 800 by 600, d is 508; with r = 1e6 that makes about 1016 chords.
    const int segments = static_cast<int>(std::clamp(std::ceil(2 * span * r / 2), 8.0, 20000.0));
    applyPen(colour);
    m_painter.setBrush(Qt::NoBrush);
    QPointF previous;
    for (int i = 0; i <= segments; ++i) {
        const double angle = toward - span + 2 * span * i / segments;
        const QPointF point(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        if (i > 0) {
            // Copies are clipped, so that the next chord still starts from the true point on the
            // circle.
            QPointF a = previous, b = point;
            if (clipLine(a, b))
                m_painter.drawLine(QLineF(a, b));
        }
        previous = point;
    }
}

void DrawingCanvas::setPixel(QPointF p, int colour) {
    // Set before any check, so text written next starts here even when the dot itself falls
    // outside the picture.
    m_textPosition = p;
    QPointF d;
    if (!devicePoint(p, d))
        return;
    const double size = std::max(1.0, m_penWidth * m_pixelScale);
    if (d.x() < -size || d.y() < -size || d.x() > m_size.width() + size || d.y() > m_size.height() + size)
        return;
    QRectF dot;
    if (m_antialiased)
        dot = QRectF(d.x() - size / 2, d.y() - size / 2, size, size);
    else {
        // The dot is centred on its pixel, with an even size reaching one pixel farther right and
        // down: at column 10, size 3 covers 9 to 11 and size 2 covers 10 and 11.
        const double whole = std::round(size);
        const double x0 = std::floor(d.x()) - std::floor((whole - 1) / 2);
        const double y0 = std::floor(d.y()) - std::floor((whole - 1) / 2);
        dot = QRectF(x0, y0, whole, whole);
    }
    m_painter.fillRect(dot, ЦветИзЗначения(colour));
}

// Finds the measurements of the current font, adding them on first use. The reference points into
// m_fonts, so it must not be kept across a change of font: a later call may clear the vector or
// make it grow.
const DrawingCanvas::FontEntry& DrawingCanvas::currentFont() {
    if (m_fontIndex >= 0)
        return m_fonts[static_cast<size_t>(m_fontIndex)];
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].font == m_font) {
            m_fontIndex = static_cast<int>(i);
            return m_fonts[i];
        }
    // At 16 fonts the list starts afresh, which bounds both its memory and the search above.
    if (m_fonts.size() >= 16)
        m_fonts.clear();
    QFontMetricsF metrics(m_font, &m_image);
    const double blank = metrics.horizontalAdvance(QLatin1Char(' '));
    // The key carries everything here that alters a halo's pixels: font, resolution, halo width
    // and smoothing. Without one of them, a halo kept for one setting could be painted for
    // another.
    const QString haloKey =
        m_font.toString() + QStringLiteral("@%1/%2%3|").arg(m_dpi).arg(haloPixels()).arg(m_antialiased ? QStringLiteral("~") : QString());
    m_fonts.push_back({m_font, metrics, blank, haloKey, ShapedTexts::fontKey(m_font, m_image)});
    m_fontIndex = static_cast<int>(m_fonts.size()) - 1;
    return m_fonts.back();
}

// Only marks the entry as unknown; the measuring waits until currentFont is next called, so
// several changes in a row cost one lookup.
void DrawingCanvas::setFont(const QFont& font) {
    if (font == m_font)
        return;
    m_font = font;
    m_fontIndex = -1;
}

void DrawingCanvas::setItalic(bool on) {
    if (m_font.italic() == on)
        return;
    m_font.setItalic(on);
    m_fontIndex = -1;
}

void DrawingCanvas::setUnderline(bool on) {
    if (m_font.underline() == on)
        return;
    m_font.setUnderline(on);
    m_fontIndex = -1;
}

QSizeF DrawingCanvas::textSize(const QString& text) {
    if (!m_usable)
        return {};
    return inUserUnits(textPixels(text));
}

// Makes a store of the canvas's own on first use when m_shapes is not set; m_ownShapes owns it and
// m_shapes merely points to it.
ShapedTexts& DrawingCanvas::shapedTexts() {
    if (!m_shapes) {
        if (!m_ownShapes)
            m_ownShapes = std::make_unique<ShapedTexts>();
        m_shapes = m_ownShapes.get();
    }
    return *m_shapes;
}

// The height is the font's line spacing, whatever letters the text has. A single space takes the
// width measured with the font and needs no shaping.
QSizeF DrawingCanvas::textPixels(const QString& text) {
    const FontEntry& entry = currentFont();
    const double advance =
        text == QStringLiteral(" ") ? entry.blankWidth : shapedTexts().advance(entry.shapeKey, entry.font, m_image, text);
    return {advance, entry.metrics.lineSpacing()};
}

void DrawingCanvas::drawInk(const ShapedTexts::Shape& shape, QPointF baseline, const QString& text) {
    // A shape without glyph runs is left to drawText, which lays the text out itself.
    if (shape.runs.isEmpty()) {
        m_painter.drawText(baseline, text);
        return;
    }
    // drawText takes its start to the 64th of a pixel at or before it (toward zero), and each
    // glyph lies its layout's whole 64ths from there.
    // The sums are exact: whole 64ths of a pixel well within a double's digits.
    const QPointF start(static_cast<int>(baseline.x() * kSubpixels) / double(kSubpixels),
                        static_cast<int>(baseline.y() * kSubpixels) / double(kSubpixels));
    for (const QGlyphRun& run : shape.runs)
        m_painter.drawGlyphRun(start, run);
}

void DrawingCanvas::printText(const QString& text, bool stayOnLine) { writeText(text, stayOnLine, false); }

// Always ends the line, so the next text starts below at the left edge.
void DrawingCanvas::printTextWithHalo(const QString& text) { writeText(text, false, true); }


// Writes the text line by line from m_textPosition, the top left corner of the first line, and
// moves that position on whether or not anything was visible.
void DrawingCanvas::writeText(const QString& text, bool stayOnLine, bool halo) {
    if (!m_usable)
        return;
    const FontEntry& entry = currentFont();
    // An empty text still makes one empty line, so printing it moves the position down.
    const QStringList lines =
        text.contains(u'\n') ? QString(text).remove(u'\r').split(u'\n') : QStringList{text};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& part = lines[i];
        QPointF d;
        // Text starting beyond the right or bottom edge cannot reach the picture and is left out;
        // text starting left of it or above it still may.
        if (!part.isEmpty() && devicePoint(m_textPosition, d) && std::abs(d.x()) < kLargestDevice &&
            std::abs(d.y()) < kLargestDevice && d.x() < m_size.width() && d.y() < m_size.height()) {
            // Spaces leave no ink unless they are underlined.
            const bool blank = part.trimmed().isEmpty() && !m_font.underline();
            if (!blank) {
                if (!m_antialiased)
                    d = QPointF(std::floor(d.x()), std::floor(d.y()));
                m_painter.setFont(entry.font);
                m_painter.setPen(ЦветИзЗначения(m_textColour));
                // The painter places text by its baseline, while the position kept is the top of
                // the line, hence the ascent.
                const QPointF baseline(d.x(), d.y() + entry.metrics.ascent());
                const ShapedTexts::Shape shape = shapedTexts().shape(entry.shapeKey, entry.font, m_image, part);
                if (halo) {
                    // From the store of the canvas's owner, else its own.
                    if (!m_halos) {
                        if (!m_ownHalos)
                            m_ownHalos = std::make_unique<KeptHalos>();
                        m_halos = m_ownHalos.get();
                    }
                    const double width = haloPixels();
                    const bool kept =
                        m_antialiased
                            ? m_halos->paintSmoothText(m_painter, entry.font, entry.metrics, entry.haloKey, part,
                                                       shape.runs, width, d)
                            : m_halos->paintText(m_painter, entry.font, entry.metrics, entry.haloKey, part, shape.runs,
                                                 width, QPoint(static_cast<int>(d.x()), static_cast<int>(d.y())));
                    // When the store reports that it painted nothing, the halo is made directly
                    // from the letters' outlines. Either way it comes before drawInk, so the
                    // letters lie on top of it.
                    if (!kept)
                        paintHalo(m_painter, letterShapes(entry.font, entry.metrics, part, baseline), width);
                }
                drawInk(shape, baseline, part);
            }
        }
        const bool last = i == lines.size() - 1;
        // Just the last line can stay open; each one before it ended in a line break. Dividing by
        // the signed factors turns pixels into user units in the right direction: with m_sy = -2,
        // a spacing of 16 pixels lowers y by 8, which is down on the picture.
        if (last && stayOnLine) {
            const double advance =
                part == QStringLiteral(" ") ? entry.blankWidth
                                            : shapedTexts().advance(entry.shapeKey, entry.font, m_image, part);
            m_textPosition.rx() += advance / m_sx;
        } else {
            m_textPosition = QPointF(m_left, m_textPosition.y() + entry.metrics.lineSpacing() / m_sy);
        }
    }
}

void DrawingCanvas::setPenStyle(PenStyle style) { m_penStyle = style; }

// A width that is zero, negative or not finite is ignored and the former one stays.
void DrawingCanvas::setPenWidth(double pixels) {
    if (std::isfinite(pixels) && pixels > 0)
        m_penWidth = pixels;
}

void DrawingCanvas::paintPicture(const QImage& image, double left, double top, double width, double height) {
    if (image.isNull())
        return;
    QPointF a, b;
    if (!devicePoint(QPointF(left, top), a) || !devicePoint(QPointF(left + width, top + height), b))
        return;
    // Ordered corners mean that a mirrored scale moves the picture but does not flip it.
    const QRectF target(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                        QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    if (!(target.width() > 0) || !(target.height() > 0))
        return;
    const QRectF visible = target.intersected(QRectF(QPointF(0, 0), QSizeF(m_size)));
    if (visible.isEmpty())
        return;
    // Image pixels per device pixel: an image 100 wide over 800 device pixels gives 0.125 and goes
    // to drawImage, while over 3200 it gives 0.03125, cells 32 wide, and takes the loop below.
    const double kx = image.width() / target.width();
    const double ky = image.height() / target.height();
    if (kx * kLargestCell >= 1 && ky * kLargestCell >= 1) {
        const QRectF source((visible.left() - target.left()) * kx, (visible.top() - target.top()) * ky,
                            visible.width() * kx, visible.height() * ky);
        m_painter.drawImage(visible, image, source);
        return;
    }
    // Magnified so far that an image pixel covers many device pixels: each visible image pixel
    // is filled as its own cell, so no huge scale reaches the painter.
    const int firstColumn = std::clamp(static_cast<int>(std::floor((visible.left() - target.left()) * kx)), 0, image.width() - 1);
    // The right edge of the image falls on the column after the last, 100 in an image 100 wide,
    // and is clamped back to 99.
    const int lastColumn = std::clamp(static_cast<int>(std::floor((visible.right() - target.left()) * kx)), 0, image.width() - 1);
    const int firstRow = std::clamp(static_cast<int>(std::floor((visible.top() - target.top()) * ky)), 0, image.height() - 1);
    const int lastRow = std::clamp(static_cast<int>(std::floor((visible.bottom() - target.top()) * ky)), 0, image.height() - 1);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // A cell's right edge and its neighbour's left edge come from the same expression, so
            // no gap opens between them.
            const QRectF cell(QPointF(target.left() + column / kx, target.top() + row / ky),
                              QPointF(target.left() + (column + 1) / kx, target.top() + (row + 1) / ky));
            m_painter.fillRect(cell.intersected(visible), image.pixelColor(column, row));
        }
}
