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

#include <algorithm>
#include <cmath>

// The pages of a PDF as poppler renders and reads them, for tests that look at what the
// office suite put on paper. Nothing when poppler's tools are not installed.
namespace rendered_pdf {

inline bool available() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Every page as an image at the resolution (dots per inch), in page order.
inline QList<QImage> pages(const QString& pdf, int dpi) {
    QList<QImage> result;
    QTemporaryDir dir;
    if (!dir.isValid())
        return result;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                                         dir.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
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

// A part of one page (0-based) at the resolution, `box` in points from the page's top left
// corner: a page too large to render whole at a fine resolution (an A2 sheet at 600 dpi) is
// looked at piece by piece. A null image when poppler fails.
inline QImage region(const QString& pdf, int page, int dpi, const QRectF& box) {
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const auto px = [dpi](double points) { return QString::number(std::lround(points / 72.0 * dpi)); };
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page + 1),
             QStringLiteral("-l"), QString::number(page + 1), QStringLiteral("-x"), px(box.x()), QStringLiteral("-y"),
             px(box.y()), QStringLiteral("-W"), px(box.width()), QStringLiteral("-H"), px(box.height()),
             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("region"))});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    return QImage(dir.filePath(QStringLiteral("region.png"))).convertToFormat(QImage::Format_RGB32);
}

// The text of every page, in page order.
inline QStringList texts(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    QStringList result = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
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
inline QList<Слово> words(const QString& pdf) {
    QList<Слово> result;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return result;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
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
