#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPointF>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "support/CaptionsOnPicture.h"
#include "support/TextsOnPicture.h"

// The contours' captions read off a picture of a drawing (a printed picture, the viewer's) beside
// the same picture with the contours' keys empty: the ink of the captions' colour the first adds
// is the captions' letters and their leaders. Each caption is judged against the plots as the
// engineer typed them: inside its own plot, or outside every plot with a leader that starts inside
// its plot and runs over no other plot. Header only: the print's and the viewer's tests share it.
namespace captions_read {

using captions_on_picture::Контур;

// The font set-up of a test that reads texts off a picture: the DejaVu faces the README's commands
// install, added from their files and asked for by name, so that another machine's faces of the
// same name or its fallbacks cannot change the picture. Empty when they are there; else why not.
inline QString шрифтыDejaVu() {
    static const QString почему = [] {
        for (const char* файл : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf"}) {
            const QString путь = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QString::fromLatin1(файл);
            if (QFontDatabase::addApplicationFont(путь) < 0)
                return QStringLiteral("no DejaVu face at ") + путь + QStringLiteral(" (scripts/deps installs them)");
        }
        const QFontInfo найден(QFont(QStringLiteral("DejaVu Sans"), 9));
        if (найден.family() != QStringLiteral("DejaVu Sans"))
            return QStringLiteral("DejaVu Sans resolves to ") + найден.family();
        return QString();
    }();
    return почему;
}

// The application's font DejaVu Sans in `точек` points while it lives (the viewer draws its
// labels in its picture's font), the font before it given back after.
class ШрифтDejaVu {
public:
    explicit ШрифтDejaVu(double точек) : m_было(QGuiApplication::font()) {
        QFont шрифт(QStringLiteral("DejaVu Sans"));
        шрифт.setPointSizeF(точек);
        QGuiApplication::setFont(шрифт);
    }
    ~ШрифтDejaVu() { QGuiApplication::setFont(m_было); }
    ШрифтDejaVu(const ШрифтDejaVu&) = delete;
    ШрифтDejaVu& operator=(const ШрифтDejaVu&) = delete;

private:
    QFont m_было;
};

// What is read of one plot's caption.
struct Прочитано {
    QString ключ;
    std::optional<QRectF> подпись;  // its letters' box on the ground
    bool внутри = false;            // inside its own plot
    bool выноска = false;           // outside every plot, a leader from inside its plot to it
    QStringList ошибки;             // what is wrong with it
};

// Reads the captions off `с` (the drawing) beside `без` (its keys empty): the pixels `свой` takes
// for the captions' colour that `без` has not are letters where they form pieces no more than
// `буква` pixels across and down (but a stroke no thicker than `штрих` pixels and four times as
// long), joined into words `слитно` pixels apart, a word at least `слово` pixels wide; the rest
// are leaders. `наЗемлю` takes a pixel's middle to the ground. Each plot of
// `контуры` gets one word: inside it, or outside all with a leader (the leaders' ink followed from
// within `досягает` pixels of the word across gaps as wide, that has ink inside the plot) none of whose ink
// lies inside another plot farther than `допуск` ground units from its sides. A word inside no plot
// and with no leader, or in another's, is an error of every plot without its caption.
inline std::vector<Прочитано> прочитать(const QImage& с, const QImage& без, const std::vector<Контур>& контуры,
                                        const std::function<bool(QRgb)>& свой,
                                        const std::function<QPointF(QPointF)>& наЗемлю, int буква, int слитно,
                                        int слово, int штрих, int досягает, double допуск) {
    std::vector<Прочитано> итог;
    for (const Контур& к : контуры)
        итог.push_back({к.ключ, std::nullopt, false, false, {}});
    if (с.size() != без.size()) {
        for (Прочитано& п : итог)
            п.ошибки << QStringLiteral("the pictures differ in size");
        return итог;
    }
    const auto чернила = [&](int x, int y) {
        return свой(с.pixel(x, y)) && texts_on_picture::разные(с.pixel(x, y), без.pixel(x, y), 60);
    };
    // A leader's short stroke (no thicker than `штрих` pixels, four times as long) is no letter.
    const auto буквой = [штрих](const QRect& р) {
        const int тоньше = std::min(р.width(), р.height()), длиннее = std::max(р.width(), р.height());
        return тоньше > штрих || длиннее < 4 * тоньше;
    };
    std::vector<QRect> слова = captions_on_picture::слова(с, с.rect(), слитно, буква, чернила, буквой);
    std::erase_if(слова, [слово](const QRect& р) { return р.width() < слово; });
    const auto вСлове = [&слова](int x, int y, int поле) {
        for (const QRect& р : слова)
            if (р.adjusted(-поле, -поле, поле, поле).contains(x, y))
                return true;
        return false;
    };
    // The leaders' ink: outside the words. A leader is drawn under the lines it crosses (its own
    // plot's side, hatching), which break it: a leader's pixels are followed across gaps of up to
    // `досягает` pixels.
    const int w = с.width(), h = с.height();
    std::vector<char> выноски(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            выноски[static_cast<size_t>(y) * w + x] = чернила(x, y) && !вСлове(x, y, 1);
    // The pixels of the leader that comes within `досягает` of a word's box.
    const auto выноскаК = [&](const QRect& слово_) {
        std::vector<QPoint> пиксели;
        std::vector<char> видна(выноски.size(), 0);
        const QRect около = слово_.adjusted(-досягает, -досягает, досягает, досягает).intersected(с.rect());
        for (int y = около.top(); y <= около.bottom(); ++y)
            for (int x = около.left(); x <= около.right(); ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (выноски[i] && !видна[i]) {
                    видна[i] = 1;
                    пиксели.push_back({x, y});
                }
            }
        for (size_t k = 0; k < пиксели.size(); ++k) {
            const QPoint p = пиксели[k];
            for (int dy = -досягает; dy <= досягает; ++dy)
                for (int dx = -досягает; dx <= досягает; ++dx) {
                    const int x = p.x() + dx, y = p.y() + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h)
                        continue;
                    const size_t i = static_cast<size_t>(y) * w + x;
                    if (выноски[i] && !видна[i]) {
                        видна[i] = 1;
                        пиксели.push_back({x, y});
                    }
                }
        }
        return пиксели;
    };
    const auto наЗемлюР = [&](const QRect& р) {
        return QRectF(наЗемлю(QPointF(р.left(), р.top())), наЗемлю(QPointF(р.right() + 1, р.bottom() + 1))).normalized();
    };
    // How far inside a polygon a point lies: its distance to the nearest side, 0 outside.
    const auto вглубь = [](const std::vector<QPointF>& углы, QPointF p) {
        if (!captions_on_picture::внутри(углы, p))
            return 0.0;
        double d = 1e300;
        for (size_t i = 0; i < углы.size(); ++i) {
            const QPointF a = углы[i], b = углы[(i + 1) % углы.size()], ab = b - a;
            const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
            const QPointF н = a + ab * t;
            d = std::min(d, std::hypot(p.x() - н.x(), p.y() - н.y()));
        }
        return d;
    };
    std::vector<bool> взято(слова.size(), false);
    // Words inside a plot first.
    for (size_t j = 0; j < контуры.size(); ++j)
        for (size_t w = 0; w < слова.size(); ++w)
            if (!взято[w] && captions_on_picture::рамкаВнутри(контуры[j].углы, наЗемлюР(слова[w]))) {
                if (итог[j].подпись) {
                    итог[j].ошибки << QStringLiteral("two words inside");
                    continue;
                }
                взято[w] = true;
                итог[j].подпись = наЗемлюР(слова[w]);
                итог[j].внутри = true;
            }
    // The others by their leaders: each piece of leader ink, the pixels of it, read once.
    for (size_t j = 0; j < контуры.size(); ++j) {
        if (итог[j].подпись)
            continue;
        for (size_t w = 0; w < слова.size() && !итог[j].подпись; ++w) {
            if (взято[w])
                continue;
            const QRectF земля = наЗемлюР(слова[w]);
            const std::vector<QPoint> выноска = выноскаК(слова[w]);
            // The leader's pixels: inside its plot, over another plot.
            bool изСвоего = false;
            QString чужой;
            for (const QPoint px : выноска) {
                const QPointF p = наЗемлю(QPointF(px.x() + 0.5, px.y() + 0.5));
                изСвоего = изСвоего || вглубь(контуры[j].углы, p) > допуск;
                for (size_t k = 0; k < контуры.size(); ++k)
                    if (k != j && вглубь(контуры[k].углы, p) > допуск)
                        чужой = контуры[k].ключ;
            }
            if (!изСвоего)
                continue;
            взято[w] = true;
            итог[j].подпись = земля;
            итог[j].выноска = true;
            if (!чужой.isEmpty())
                итог[j].ошибки << QStringLiteral("the leader runs over ") + чужой;
            for (const Контур& к : контуры)
                if (captions_on_picture::заходит(к.углы, земля))
                    итог[j].ошибки << QStringLiteral("beside, yet in ") + к.ключ;
        }
        if (!итог[j].подпись)
            итог[j].ошибки << QStringLiteral("neither inside its plot nor beside it with a leader");
    }
    for (size_t w = 0; w < слова.size(); ++w)
        if (!взято[w])
            for (Прочитано& п : итог)
                if (!п.подпись)
                    п.ошибки << QStringLiteral("a word of no plot at %1, %2").arg(наЗемлюР(слова[w]).x()).arg(наЗемлюР(слова[w]).y());
    return итог;
}

}  // namespace captions_read
