#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <source_location>
#include <string>

// The pages of a PDF as poppler renders and reads them, for tests that look at what the
// office suite put on paper. Nothing when poppler's tools are not installed.
namespace rendered_pdf {

inline bool available() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// How long a run of poppler's tools may take: a few seconds on an idle machine for the largest
// page (an A2 sheet whose picture is scaled for the resolution asked), minutes on one whose every
// core is busy; this leaves room for one ten times slower still.
constexpr int kPopplerRunMs = 1'800'000;

// Runs one of poppler's tools; false, saying which run failed and why (a test failure at the line
// that asked), when it did not end well within kPopplerRunMs. Its output in `output`.
inline bool run(const QString& tool, const QStringList& arguments, QByteArray* output = nullptr,
                const std::source_location where = std::source_location::current()) {
    QProcess p;
    p.start(tool, arguments);
    const std::string command = (tool + u' ' + arguments.join(u' ')).toStdString();
    if (!p.waitForFinished(kPopplerRunMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "gave up after " << kPopplerRunMs / 1000 << " s waiting for " << command;
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << command << " failed: " << QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
        return false;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

// Every page as an image at the resolution (dots per inch), in page order.
inline QList<QImage> pages(const QString& pdf, int dpi, const std::source_location where = std::source_location::current()) {
    QList<QImage> result;
    QTemporaryDir dir;
    if (!dir.isValid())
        return result;
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))},
             nullptr, where))
        return result;
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files);
    // page-1.png ... or page-01.png ...: the same width for all, so the names sort in page order.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const QString& f : files)
        result.append(QImage(dir.filePath(f)).convertToFormat(QImage::Format_RGB32));
    return result;
}

// The pixels of `box` (points from the page's top left corner) at the resolution, on a page
// rendered at it: the same pixels poppler renders of that part alone.
inline QRect pixelsOf(const QRectF& box, int dpi) {
    const auto px = [dpi](double points) { return static_cast<int>(std::lround(points / 72.0 * dpi)); };
    return QRect(px(box.x()), px(box.y()), px(box.width()), px(box.height()));
}

// A part of one page (0-based) at the resolution, `box` in points from the page's top left
// corner: a page too large to render whole at a fine resolution (an A2 sheet at 600 dpi) is
// looked at piece by piece. A null image, saying why, when poppler fails.
inline QImage region(const QString& pdf, int page, int dpi, const QRectF& box,
                     const std::source_location where = std::source_location::current()) {
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QRect pixels = pixelsOf(box, dpi);
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page + 1),
              QStringLiteral("-l"), QString::number(page + 1), QStringLiteral("-x"), QString::number(pixels.x()),
              QStringLiteral("-y"), QString::number(pixels.y()), QStringLiteral("-W"), QString::number(pixels.width()),
              QStringLiteral("-H"), QString::number(pixels.height()), QStringLiteral("-singlefile"), QStringLiteral("-png"),
              pdf, dir.filePath(QStringLiteral("region"))},
             nullptr, where))
        return {};
    return QImage(dir.filePath(QStringLiteral("region.png"))).convertToFormat(QImage::Format_RGB32);
}

// The most pixels one run of poppler renders for regions(): a band of a page at 600 dpi as wide
// as an A2 sheet and a fifth of it down (its image well within what Qt reads).
constexpr qint64 kBandPixels = 24'000'000;

// Several parts of one page at the resolution, in the order of `boxes`, from as few runs of
// poppler as they fit in: the parts, taken from the top down, share a run while the band that
// holds them stays within kBandPixels (each run scales the page's whole picture to the resolution,
// which costs as much for a small part as for a large one: on an A2 sheet at 600 dpi a third of a
// gigabyte and seconds). Null images, saying why, where poppler fails.
inline QList<QImage> regions(const QString& pdf, int page, int dpi, const QList<QRectF>& boxes,
                             const std::source_location where = std::source_location::current()) {
    QList<qsizetype> order;
    for (qsizetype i = 0; i < boxes.size(); ++i)
        order << i;
    std::sort(order.begin(), order.end(), [&boxes](qsizetype a, qsizetype b) { return boxes[a].top() < boxes[b].top(); });
    QList<QImage> result(boxes.size());
    const auto area = [dpi](const QRectF& box) {
        const QRect pixels = pixelsOf(box, dpi);
        return qint64(pixels.width()) * pixels.height();
    };
    const auto render = [&](const QList<qsizetype>& band, const QRectF& held) {
        const QImage whole = region(pdf, page, dpi, held, where);
        const QPoint origin = pixelsOf(held, dpi).topLeft();
        for (const qsizetype i : band)
            result[i] = whole.isNull() ? QImage() : whole.copy(pixelsOf(boxes[i], dpi).translated(-origin) & whole.rect());
    };
    QList<qsizetype> band;
    QRectF held;
    for (const qsizetype i : order) {
        if (!band.isEmpty() && area(held | boxes[i]) > kBandPixels) {
            render(band, held);
            band.clear();
            held = QRectF();
        }
        band << i;
        held |= boxes[i];
    }
    if (!band.isEmpty())
        render(band, held);
    return result;
}

// One page (0-based) at the resolution, the other pages not rendered. A null image, saying why,
// when poppler fails.
inline QImage page(const QString& pdf, int page, int dpi, const std::source_location where = std::source_location::current()) {
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page + 1),
              QStringLiteral("-l"), QString::number(page + 1), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf,
              dir.filePath(QStringLiteral("page"))},
             nullptr, where))
        return {};
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

// The text of every page, in page order.
inline QStringList texts(const QString& pdf, const std::source_location where = std::source_location::current()) {
    QByteArray output;
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")},
             &output, where))
        return {};
    QStringList result = QString::fromUtf8(output).split(u'\f');
    if (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

// A word on a page and its box, in points from the page's top left corner.
struct Слово {
    int page = 0;
    QString text;
    QRectF box;
};

// Every word of the PDF with its place, as pdftotext -bbox gives them.
inline QList<Слово> words(const QString& pdf, const std::source_location where = std::source_location::current()) {
    QList<Слово> result;
    QByteArray output;
    if (!run(QStringLiteral("pdftotext"),
             {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}, &output,
             where))
        return result;
    const QString html = QString::fromUtf8(output);
    static const QRegularExpression pageOrWord(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = -1;
    for (QRegularExpressionMatchIterator it = pageOrWord.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        result.append({page, m.captured(5), QRectF(a, b)});
    }
    return result;
}

// The PDF saved beside a printed document.
inline QString pdfBeside(const QString& document) {
    const QFileInfo info(document);
    return info.path() + QStringLiteral("/") + info.completeBaseName() + QStringLiteral(".pdf");
}

// The bounding box of the pixels whose colour passes the test.
template <class Test>
QRect inkBox(const QImage& image, Test test) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (test(line[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace rendered_pdf
